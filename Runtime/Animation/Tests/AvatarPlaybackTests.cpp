// The animator's recorder: its ring and its unbounded list of snapshots,
// lookups by time, and recording refused without frame storage.
#include "Runtime/Animation/AvatarPlayback.h"
#include "Runtime/Base/Testing/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// A runtime memory whose avatar stands at x.
struct RecordedMemory
{
    dozivar::AvatarMemory memory;
    explicit RecordedMemory(float x) { memory.m_AvatarX.t.x = x; }
};

// Step i records x = i, so a snapshot's x tells which call made it. With the default step of 1 the
// frame's time is i as well.
void RecordSteps(AvatarPlayback& playback, int count, float step = 1.0f)
{
    for (int i = 0; i < count; ++i)
    {
        RecordedMemory source{float(i)};
        playback.RecordFrame(step, source.memory);
    }
}
} // namespace

TEST(AvatarPlayback, ARingOfThreeKeepsTheNewestThreeOfFive)
{
    // Five steps make times 0 to 4. Times 0, 1 and 2 fill slots 0, 1 and 2, then 3 overwrites slot
    // 0 and 4 overwrites slot 1. The oldest frame left is therefore in slot 2 and the newest in
    // slot 1.
    AvatarPlayback playback(kMemAnimation);
    ASSERT_TRUE(playback.AllocateFrames(3));
    RecordSteps(playback, 5);
    const DynamicArray<AvatarPlayback::Frame>& frames = playback.GetFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[2].time, 2.0f);
    EXPECT_EQ(frames[0].time, 3.0f);
    EXPECT_EQ(frames[1].time, 4.0f);
    EXPECT_EQ(playback.GetStartIndex(), 2);
    EXPECT_EQ(playback.GetLastIndex(), 1);
    // Each snapshot is a copy of what was recorded then.
    EXPECT_EQ(frames[2].snapshot->m_AvatarX.t.x, 2.0f);
    EXPECT_EQ(frames[1].snapshot->m_AvatarX.t.x, 4.0f);
    EXPECT_EQ(playback.GetLastTime(), 4.0f);
}

TEST(AvatarPlayback, FramesAreFoundByTime)
{
    struct Case
    {
        float time;
        float found;
    };
    // The ring holds times 2, 3 and 4. A time between two frames takes the earlier one (3.5 gives
    // 3), and a time outside the range takes the nearest end (0.5 gives 2, 9 gives 4).
    const Case cases[] = {{3.0f, 3.0f}, {3.5f, 3.0f}, {0.5f, 2.0f}, {9.0f, 4.0f}, {2.0f, 2.0f}};
    AvatarPlayback playback(kMemAnimation);
    ASSERT_TRUE(playback.AllocateFrames(3));
    RecordSteps(playback, 5);
    for (const Case& c : cases)
    {
        float frameTime = -1;
        const dozivar::AvatarMemory* snapshot = playback.FindFrame(c.time, frameTime);
        ASSERT_NE(snapshot, nullptr) << c.time;
        EXPECT_EQ(frameTime, c.found) << c.time;
        EXPECT_EQ(snapshot->m_AvatarX.t.x, c.found) << c.time;
        EXPECT_EQ(playback.GetCursorTime(), c.found) << c.time;
    }
    // Recording continues from the frame looked up.
    float frameTime = 0;
    // The lookup moves the cursor back to 2, so a step of 0.25 lands on 2.25. Continuing from the
    // newest frame would give 4.25.
    playback.FindFrame(2.5f, frameTime);
    RecordedMemory next(7);
    playback.RecordFrame(0.25f, next.memory);
    EXPECT_EQ(playback.GetCursorTime(), 2.25f);
}

TEST(AvatarPlayback, AnUnboundedListGrowsAndTheFirstFrameIsAtZero)
{
    AvatarPlayback playback(kMemAnimation);
    // A frame count of zero asks for the unbounded list, so no slot is reused and the start index
    // stays 0.
    ASSERT_TRUE(playback.AllocateFrames(0));
    RecordSteps(playback, 4, 0.5f);
    ASSERT_EQ(playback.GetFrames().size(), 4u);
    EXPECT_EQ(playback.GetFrames()[0].time, 0.0f);
    // The first recording does not advance time, so four steps of 0.5 end at 1.5 and not at 2.
    EXPECT_EQ(playback.GetFrames()[3].time, 1.5f);
    EXPECT_EQ(playback.GetStartIndex(), 0);
    EXPECT_EQ(playback.GetLastIndex(), 3);
}

TEST(AvatarPlayback, NothingRecordedAnswersMinusOneAndNoFrame)
{
    AvatarPlayback playback(kMemAnimation);
    EXPECT_EQ(playback.GetCursorTime(), -1.0f);
    EXPECT_EQ(playback.GetLastTime(), -1.0f);
    // The 5 is a marker: a lookup that finds no frame must leave the caller's time untouched.
    float frameTime = 5;
    EXPECT_EQ(playback.FindFrame(1.0f, frameTime), nullptr);
    EXPECT_EQ(frameTime, 5.0f);
}

TEST(AvatarPlayback, WithoutFrameStorageRecordingIsRefusedWithAWarning)
{
    LogCapture capture;
    AvatarPlayback playback(kMemAnimation);
    RecordedMemory source(1);
    playback.RecordFrame(1.0f, source.memory);
    EXPECT_TRUE(playback.GetFrames().empty());
    EXPECT_EQ(playback.GetLastTime(), -1.0f);
    bool warned = false;
    for (const CapturedPrint& print : capture.Prints())
        warned = warned || print.text.find("Could not record Animator. Frame allocation has failed.") != std::string::npos;
    EXPECT_TRUE(warned);

    // A cleared recorder waits for new storage instead of writing nowhere.
    ASSERT_TRUE(playback.AllocateFrames(2));
    RecordSteps(playback, 2);
    // Clear drops the storage along with the frames, so the next recording is refused until
    // AllocateFrames is called again.
    playback.Clear();
    playback.RecordFrame(1.0f, source.memory);
    EXPECT_TRUE(playback.GetFrames().empty());
}
