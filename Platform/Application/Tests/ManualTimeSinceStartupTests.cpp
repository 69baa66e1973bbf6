/*
 * The tests replace the clock behind GetTimeSinceStartup with a settable one, move it forward and
 * hand control back to the system clock. The manual clock is process-wide, so each test clears it
 * before it ends.
 */
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/TimeSinceStartup.h"

#include <gtest/gtest.h>

TEST(ManualTimeSinceStartup, SetAdvanceAndClear)
{
    SetManualTimeSinceStartup(10.0);
    EXPECT_EQ(GetTimeSinceStartup(), 10.0);
    EXPECT_EQ(GetTimeSinceStartup(), 10.0);
    AdvanceManualTimeSinceStartup(2.5);
    EXPECT_EQ(GetTimeSinceStartup(), 12.5);
    AdvanceManualTimeSinceStartup(0.0);
    EXPECT_EQ(GetTimeSinceStartup(), 12.5);

    ClearManualTimeSinceStartup();
    // A value no clock would give: it shows that the failed getter leaves its argument untouched.
    double seconds = -1.0;
    EXPECT_FALSE(GetManualTimeSinceStartup(seconds));
    EXPECT_EQ(seconds, -1.0);
    EXPECT_LT(GetTimeSinceStartup(), 10.0);
}

TEST(ManualTimeSinceStartup, AdvanceWithoutASetClockStartsFromTheSystemClock)
{
    ClearManualTimeSinceStartup();
    double before = GetTimeSinceStartup();
    AdvanceManualTimeSinceStartup(100.0);
    double manual = GetTimeSinceStartup();
    EXPECT_GE(manual, before + 100.0);
    // The one second of room covers real time passing between reading before and the advance.
    EXPECT_LT(manual, before + 101.0);
    ClearManualTimeSinceStartup();
}
