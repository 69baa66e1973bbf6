/*
 * Exercises the touch table at two levels. The first tests store finished records with RecordTouch
 * and publish them with AdvanceFrame, to pin down stamping, slot reuse and the stable address of
 * the active list. The TouchTableSteps tests feed platform touches through UpdateTouches and then
 * call ProcessTouchesForFrame, which is where phases, deltas and screen positions are worked out.
 * In both, a change becomes visible to readers only after the frame has been advanced.
 */
#include "Platform/Application/TouchTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
TouchRecord FingerRecord(int32_t finger)
{
    TouchRecord touch;
    touch.fingerId = finger;
    return touch;
}
} // namespace

TEST(TouchTable, OnlyTouchesStampedInThePreviousFrameAreCurrent)
{
    TouchTable table;
    table.RecordTouch(FingerRecord(1));
    EXPECT_EQ(table.GetActiveTouchCount(), 0);  // not before the frame starts
    table.AdvanceFrame();
    table.RecordTouch(FingerRecord(2));
    table.AdvanceFrame();
    // Finger 1 was never released and still holds its entry, but its stamp is one frame too old to
    // be listed.
    ASSERT_EQ(table.GetActiveTouchCount(), 1);
    TouchRecord touch;
    ASSERT_TRUE(table.GetActiveTouch(0, touch));
    EXPECT_EQ(touch.fingerId, 2);
    EXPECT_FALSE(table.GetActiveTouch(1, touch));
    EXPECT_FALSE(table.GetActiveTouch(-1, touch));
}

// Readers keep a view of the list: it is relisted in place when the table
// publishes or resets, never moved, and touches recorded since the last
// frame stay out of it.
TEST(TouchTable, TheActiveListFollowsFramesAndResetsInPlace)
{
    TouchTable table;
    const TouchTable::ActiveTouchList& list = table.GetActiveTouches();
    table.RecordTouch(FingerRecord(4));
    table.RecordTouch(FingerRecord(9));
    table.AdvanceFrame();
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.touches[0].fingerId, 4);
    EXPECT_EQ(list.touches[1].fingerId, 9);

    TouchRecord moved = FingerRecord(9);
    moved.positionX = 7;
    table.RecordTouch(moved);
    EXPECT_EQ(list.touches[1].positionX, 0);  // unpublished
    table.AdvanceFrame();
    // Only finger 9 was recorded again during the last frame, so finger 4 drops out and 9 moves
    // from index 1 to index 0.
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(list.touches[0].positionX, 7);

    // The platform services' stop assigns a fresh table over the process's one.
    const std::function<void()> resets[] = {[&] { table.ResetTouches(); }, [&] { table.InitInput(); },
                                            [&] { table = TouchTable(); }};
    for (const std::function<void()>& reset : resets)
    {
        table.RecordTouch(FingerRecord(1));
        table.AdvanceFrame();
        ASSERT_EQ(list.count, 1);
        reset();
        EXPECT_EQ(list.count, 0);
        // A reader's reference must survive even the assignment of a new table, which holds
        // because the list is part of the table object.
        EXPECT_EQ(&table.GetActiveTouches(), &list);
    }
}

TEST(TouchTable, AFingerKeepsItsEntryAndAFullTableRefuses)
{
    TouchTable table;
    for (int32_t finger = 0; finger < TouchTable::kMaxTouches; ++finger)
        ASSERT_TRUE(table.RecordTouch(FingerRecord(finger)));
    // Fingers 0 to kMaxTouches - 1 hold the entries, so a new finger finds no room, while finger 5
    // below is matched by its id and still gets through.
    EXPECT_FALSE(table.RecordTouch(FingerRecord(1000)));
    TouchRecord moved = FingerRecord(5);
    moved.phase = 1;
    EXPECT_TRUE(table.RecordTouch(moved));
    EXPECT_EQ(table.GetEntries()[5].touch.phase, 1);

    table.ReleaseTouch(3);
    EXPECT_TRUE(table.RecordTouch(FingerRecord(1000)));
    // The newcomer takes the entry that was freed, so an entry's index says nothing lasting about
    // which finger is in it.
    EXPECT_EQ(table.GetEntries()[3].touch.fingerId, 1000);
}

namespace
{
// The 1 added keeps touch 0 from having a null identity, the value the table gives a freed slot.
const void* TouchIdentity(int n) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(n) + 1); }
// A pointer holding its own address gives a unique non-null identity without a real view; the
// table only compares these pointers.
const void* const kOwnView = &kOwnView;
const void* const kToolbarView = &kToolbarView;

// A touch in a 100 x 50 point view.
PlatformTouch PlatformAt(int n, int32_t phase, float x, float y, double time, float previousX, float previousY)
{
    PlatformTouch touch;
    touch.identity = TouchIdentity(n);
    touch.view = kOwnView;
    touch.phase = phase;
    touch.tapCount = 1;
    touch.timestamp = time;
    touch.viewWidth = 100;
    touch.viewHeight = 50;
    touch.x = x;
    touch.y = y;
    touch.previousX = previousX;
    touch.previousY = previousY;
    return touch;
}

// Feeds the table as the platform would. The screen is 200 x 100 and the default view 100 x 50, so
// one view point becomes two screen units on both axes.
class TouchTableSteps : public testing::Test
{
protected:
    void SetUp() override
    {
        table.InitInput();
        table.SetScreenSize(200, 100);
        table.logError = [](const char* message) { gTouchErrors.push_back(message); };
        gTouchErrors.clear();
    }
    // The second list names the fingers the platform still knows of, not just the changed ones; a
    // finger left out of it gets canceled. The spans point into the caller's initializer lists and
    // are good only for this call.
    void Event(std::initializer_list<PlatformTouch> touches, std::initializer_list<const void*> all)
    {
        table.UpdateTouches(std::span<const PlatformTouch>(touches.begin(), touches.size()),
                            std::span<const void* const>(all.begin(), all.size()));
    }
    TouchRecord Current(int index)
    {
        TouchRecord touch;
        EXPECT_TRUE(table.GetActiveTouch(index, touch));
        return touch;
    }
    // Static so that the logError lambda can reach it without a capture. It is shared between the
    // tests, hence the clear in SetUp.
    static inline std::vector<std::string> gTouchErrors;
    TouchTable table;
};

TEST_F(TouchTableSteps, ATapBetweenTwoFramesIsSeenAsBeganThenEnded)
{
    Event({PlatformAt(0, 0, 25, 10, 1.0, 25, 10)}, {TouchIdentity(0)});
    // The finger ends in the frame it began in, so the end is held back and the first frame still
    // reports phase 0.
    Event({PlatformAt(0, 3, 25, 10, 1.05, 25, 10)}, {TouchIdentity(0)});
    table.ProcessTouchesForFrame();
    ASSERT_EQ(table.GetActiveTouchCount(), 1);
    EXPECT_EQ(Current(0).phase, 0);
    // 25 / 100 * 200 = 50 across, and (1 - 10 / 50) * 100 = 80 up, as screen y grows upwards.
    EXPECT_FLOAT_EQ(Current(0).positionX, 50);
    EXPECT_FLOAT_EQ(Current(0).positionY, 80);
    EXPECT_EQ(table.CountActiveTouches(), 1);
    table.ProcessTouchesForFrame();
    ASSERT_EQ(table.GetActiveTouchCount(), 1);
    EXPECT_EQ(Current(0).phase, 3);
    // The ended touch is still listed for this one frame but no longer counts as a finger that is
    // down.
    EXPECT_EQ(table.CountActiveTouches(), 0);
    table.ProcessTouchesForFrame();
    EXPECT_EQ(table.GetActiveTouchCount(), 0);
}

TEST_F(TouchTableSteps, AStillFingerIsStationaryWithNoDeltaAndTimeNeverRunsBackwards)
{
    Event({PlatformAt(0, 0, 10, 10, 2.0, 10, 10)}, {TouchIdentity(0)});
    table.ProcessTouchesForFrame();
    // The smaller timestamp still becomes the new reference time, so the next step is measured
    // from 1.5 and not from 2.0.
    Event({PlatformAt(0, 1, 20, 10, 1.5, 10, 10)}, {TouchIdentity(0)});  // a clock going back
    Event({PlatformAt(0, 1, 30, 10, 2.5, 20, 10)}, {TouchIdentity(0)});
    table.ProcessTouchesForFrame();
    TouchRecord moved = Current(0);
    EXPECT_EQ(moved.phase, 1);
    EXPECT_FLOAT_EQ(moved.positionDeltaX, 40);  // two moves of 10 points add up
    EXPECT_GE(moved.timeDelta, 0.0f);
    EXPECT_FLOAT_EQ(moved.timeDelta, 1.0f);  // 0 for the backward step, then 2.5 - 1.5
    table.ProcessTouchesForFrame();
    EXPECT_EQ(Current(0).phase, 2);
    EXPECT_EQ(Current(0).positionDeltaX, 0.0f);
}

TEST_F(TouchTableSteps, A129thTouchIsIgnored)
{
    std::vector<PlatformTouch> touches;
    std::vector<const void*> all;
    // Runs to kMaxTouches inclusive, one touch more than there are slots.
    for (int n = 0; n <= TouchTable::kMaxTouches; ++n)
    {
        touches.push_back(PlatformAt(n, 0, 1, 1, 1.0, 1, 1));
        all.push_back(TouchIdentity(n));
    }
    table.UpdateTouches(touches, all);
    table.ProcessTouchesForFrame();
    EXPECT_EQ(table.GetActiveTouchCount(), TouchTable::kMaxTouches);
    // After InitInput a slot's finger id is its index, so the last slot reports kMaxTouches - 1.
    EXPECT_EQ(Current(TouchTable::kMaxTouches - 1).fingerId, TouchTable::kMaxTouches - 1);
    EXPECT_TRUE(gTouchErrors.empty());
}

TEST_F(TouchTableSteps, FilteredViewsAreIgnoredOrMeasuredInTheEngineView)
{
    table.SetTouchFilterView(kToolbarView, 0);
    PlatformTouch onToolbar = PlatformAt(0, 0, 5, 5, 1.0, 5, 5);
    onToolbar.view = kToolbarView;
    Event({onToolbar}, {TouchIdentity(0)});
    table.ProcessTouchesForFrame();
    EXPECT_EQ(table.GetActiveTouchCount(), 0);

    table.SetEngineViewSize(400, 200);
    // Setting a new mode replaces the old one: the toolbar view stops being ignored and is
    // measured in the engine view.
    table.SetTouchFilterView(kToolbarView, 1);
    PlatformTouch measured = PlatformAt(1, 0, 5, 5, 1.0, 5, 5);
    measured.view = kToolbarView;
    measured.engineX = measured.enginePreviousX = 100;
    measured.engineY = measured.enginePreviousY = 50;
    Event({measured}, {TouchIdentity(1)});
    table.ProcessTouchesForFrame();
    ASSERT_EQ(table.GetActiveTouchCount(), 1);
    EXPECT_FLOAT_EQ(Current(0).positionX, 50);   // 100 / 400 * 200
    EXPECT_FLOAT_EQ(Current(0).positionY, 75);   // (1 - 50 / 200) * 100
    // The raw position stays in engine view points, neither scaled nor flipped.
    EXPECT_FLOAT_EQ(Current(0).rawPositionX, 100);

    table.RemoveTouchFilterView(kToolbarView);
    Event({PlatformAt(1, 1, 10, 25, 1.1, 5, 5)}, {TouchIdentity(1)});
    table.ProcessTouchesForFrame();
    EXPECT_FLOAT_EQ(Current(0).positionX, 20);  // its own 100 x 50 view again
}

TEST_F(TouchTableSteps, ATouchThePlatformStopsReportingIsCanceled)
{
    Event({PlatformAt(0, 0, 1, 1, 1.0, 1, 1), PlatformAt(1, 0, 2, 2, 1.0, 2, 2)}, {TouchIdentity(0), TouchIdentity(1)});
    table.ProcessTouchesForFrame();
    // Touch 1 is missing from the second list, so it is canceled and logged, and stays listed for
    // one more frame with phase 4.
    Event({PlatformAt(0, 1, 3, 3, 1.1, 1, 1)}, {TouchIdentity(0)});
    EXPECT_EQ(gTouchErrors, std::vector<std::string>{"Stale touch detected!"});
    table.ProcessTouchesForFrame();
    ASSERT_EQ(table.GetActiveTouchCount(), 2);
    EXPECT_EQ(Current(0).phase, 1);
    EXPECT_EQ(Current(1).phase, 4);
}
} // namespace
