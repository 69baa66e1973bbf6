#include "Platform/Application/TouchTable.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(table.GetActiveTouchCount(), 1);
    TouchRecord touch;
    ASSERT_TRUE(table.GetActiveTouch(0, touch));
    EXPECT_EQ(touch.fingerId, 2);
    EXPECT_FALSE(table.GetActiveTouch(1, touch));
    EXPECT_FALSE(table.GetActiveTouch(-1, touch));
}

TEST(TouchTable, AFingerKeepsItsEntryAndAFullTableRefuses)
{
    TouchTable table;
    for (int32_t finger = 0; finger < TouchTable::kMaxTouches; ++finger)
        ASSERT_TRUE(table.RecordTouch(FingerRecord(finger)));
    EXPECT_FALSE(table.RecordTouch(FingerRecord(1000)));
    TouchRecord moved = FingerRecord(5);
    moved.phase = 1;
    EXPECT_TRUE(table.RecordTouch(moved));
    EXPECT_EQ(table.GetEntries()[5].touch.phase, 1);

    table.ReleaseTouch(3);
    EXPECT_TRUE(table.RecordTouch(FingerRecord(1000)));
    EXPECT_EQ(table.GetEntries()[3].touch.fingerId, 1000);
}
