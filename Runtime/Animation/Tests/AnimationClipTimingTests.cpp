/*
 * Checks a clip's cached time range, the walk that calls back for the events between two times,
 * and the resize that trims curve lists. Small builders make events and curves of which only the
 * times matter, and three of the four tests run through a table of cases. The range needs an order
 * of calls: fill the clip, awaken it, then read. The event walk works on a bare vector of events
 * and needs no clip.
 */
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Testing/ClipBytes.h"

#include <gtest/gtest.h>

using namespace animation_testing;

namespace
{
AnimationEvent EventAt(float time)
{
    AnimationEvent event;
    event.time = time;
    return event;
}

void AddFloatCurve(AnimationClip& clip, float first, float last)
{
    FloatCurve curve;
    curve.curve.AddKey(Keyframe(first, 0));
    curve.curve.AddKey(Keyframe(last, 1));
    clip.GetFloatCurves().push_back(curve);
}

// The keys refer to no object, as only their times count here; an empty list adds a curve without
// keys.
void AddObjectCurve(AnimationClip& clip, std::initializer_list<float> times)
{
    PPtrCurve curve;
    for (float time : times)
        curve.curve.push_back(PPtrKeyframe{time, PPtr<Object>()});
    clip.GetPPtrCurves().push_back(curve);
}
} // namespace

TEST(AnimationClipRange, IsComputedFromCurvesObjectKeysAndEventsOnceAwake)
{
    struct Case
    {
        const char* what;
        void (*fill)(AnimationClip&);
        float start, stop;
    };
    const Case cases[] = {
        {"nothing", [](AnimationClip&) {}, 0, 1},
        {"object keys last a frame",
         [](AnimationClip& c) {
             // At 10 samples a second a frame is 0.1 long, so the last key at 2 ends at 2.1.
             c.SetSampleRate(10);
             AddObjectCurve(c, {0, 2});
         },
         0, 2.1f},
        {"an object curve without keys adds nothing", [](AnimationClip& c) { AddObjectCurve(c, {}); }, 0, 1},
        {"events widen the curves",
         [](AnimationClip& c) {
             AddFloatCurve(c, 0.5f, 3);
             c.GetEvents() = {EventAt(-1), EventAt(4)};
         },
         -1, 4},
        {"events inside the curves change nothing",
         [](AnimationClip& c) {
             AddFloatCurve(c, 0, 3);
             c.GetEvents() = {EventAt(1)};
         },
         0, 3},
        {"every curve list counts",
         [](AnimationClip& c) {
             c.GetScaleCurves().resize(1);
             c.GetScaleCurves()[0].curve.AddKey(KeyframeTpl<Vector3f>(-2, Vector3f()));
             c.GetRotationCurves().resize(1);
             c.GetRotationCurves()[0].curve.AddKey(KeyframeTpl<Quaternionf>(5, Quaternionf()));
         },
         -2, 5},
    };
    for (const Case& c : cases)
    {
        AnimationClip* clip = NewClip();
        c.fill(*clip);
        EXPECT_EQ(clip->GetTimeRange(), std::make_pair(0.0f, 0.0f)) << c.what << ": not yet awake";
        clip->AwakeFromLoad(kDefaultAwakeFromLoad);
        const auto range = clip->GetTimeRange();
        EXPECT_FLOAT_EQ(range.first, c.start) << c.what;
        EXPECT_FLOAT_EQ(range.second, c.stop) << c.what;
        // Cached: a later change shows only after the next awakening.
        AddFloatCurve(*clip, -10, 10);
        EXPECT_EQ(clip->GetTimeRange(), range) << c.what;
        clip->AwakeFromLoad(kDefaultAwakeFromLoad);
        // Every row starts above -10 and stops below 10, so the added curve alone sets both ends.
        EXPECT_EQ(clip->GetTimeRange(), std::make_pair(-10.0f, std::max(10.0f, c.stop))) << c.what;
    }
}

TEST(AnimationClipEvents, FireInWalkOrderAcrossForwardSpansAndWraps)
{
    struct Case
    {
        float from, to;
        std::vector<float> fired;
    };
    // A forward span leaves out its start and takes in its end: 1 to 2 fires only 2. A start at 0
    // is the exception, as 0 to 1 fires 0 too, while 0 to 0 fires nothing. An end before the start
    // is a wrap: 1.5 to 0.5 fires 2, then 0.
    const Case cases[] = {
        {0.5f, 0.5f, {}},     {0, 1, {0, 1}},       {0.2f, 1, {1}},   {1, 2, {2}},
        {1.5f, 0.5f, {2, 0}}, {2, 0, {}},           {0, 0, {}},       {-1, 0, {0}},
        {0, 2, {0, 1, 2}},    {2.5f, 0.1f, {0}},    {0.5f, 2.5f, {1, 2}},
    };
    std::vector<AnimationEvent> events = {EventAt(0), EventAt(1), EventAt(2)};
    // The pass by search below depends on events in time order.
    ASSERT_TRUE(EventsAreSorted(events));
    for (const Case& c : cases)
        for (bool sorted : {false, true})
        {
            std::vector<float> fired;
            ForEachEventBetween(events, c.from, c.to, [&](AnimationEvent& e) { fired.push_back(e.time); }, sorted);
            EXPECT_EQ(fired, c.fired) << c.from << " -> " << c.to << (sorted ? " by search" : " by scan");
        }
}

TEST(AnimationClipEvents, AListOutOfOrderIsWalkedWhole)
{
    std::vector<AnimationEvent> events = {EventAt(1), EventAt(0), EventAt(2), EventAt(0.5f)};
    EXPECT_FALSE(EventsAreSorted(events));
    std::vector<float> fired;
    ForEachEventBetween(events, 0.25f, 1.5f, [&](AnimationEvent& e) { fired.push_back(e.time); });
    EXPECT_EQ(fired, (std::vector<float>{1, 0.5f}));
    fired.clear();
    // The wrap goes through the list twice: past 1.5 it finds 2, then before 0.75 it finds 0 and
    // 0.5, in list order.
    ForEachEventBetween(events, 1.5f, 0.75f, [&](AnimationEvent& e) { fired.push_back(e.time); });
    EXPECT_EQ(fired, (std::vector<float>{2, 0, 0.5f}));
}

TEST(ClipCurveLists, ResizeTrimmedLeavesExactlyTheCountAsCapacity)
{
    struct Case
    {
        std::size_t size, capacity, count;
        std::size_t capacityAfter;
        bool sameStorage;
    };
    // 5 to 3 moves to a block of exactly 3, 3 to 5 fits the capacity of 5 and stays put, and an
    // unchanged count of 2 keeps its spare capacity of 8.
    const Case cases[] = {
        {5, 5, 3, 3, false}, {3, 5, 5, 5, true}, {3, 4, 5, 5, false}, {4, 4, 0, 0, false}, {2, 8, 2, 8, true},
    };
    for (const Case& c : cases)
    {
        std::vector<FloatCurve> list;
        list.reserve(c.capacity);
        list.resize(c.size);
        for (std::size_t i = 0; i < c.size; ++i)
            list[i].classID = int(i + 1);
        const FloatCurve* before = list.data();
        ResizeTrimmed(list, c.count);
        EXPECT_EQ(list.size(), c.count) << c.size << " -> " << c.count;
        EXPECT_EQ(list.capacity(), c.capacityAfter) << c.size << " -> " << c.count;
        EXPECT_EQ(list.data() == before, c.sameStorage) << c.size << " -> " << c.count;
        for (std::size_t i = 0; i < c.count; ++i)
        {
            // IDs count from 1, so a kept entry can't be mistaken for an added one, whose ID is 0.
            EXPECT_EQ(list[i].classID, i < c.size ? int(i + 1) : 0) << i;
            EXPECT_EQ(list[i].curve.GetPreInfinity(), kWrapClamp);
        }
    }
}
