// The player's calendar: its start from the device profile, else the host's
// clock, and its moving on with the frame clock.
#include <gtest/gtest.h>

#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/PlayerCalendar.h"
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/DateTime.h"

namespace
{
// Calendar times are compared in integer ticks, so the checks can be exact.
constexpr int64_t kSecond = System::DateTime::kTicksPerSecond;

// Freezes the frame clock at 10 seconds, so the calendar moves just as far as a test advances it.
// The calendar clock, the manual clock and the device profile are process-wide and are reset after
// each test.
class PlayerCalendarTest : public testing::Test
{
protected:
    void SetUp() override { SetManualTimeSinceStartup(10.0); }
    void TearDown() override
    {
        ScriptRuntime::ClearCalendarClock();
        ClearManualTimeSinceStartup();
        SetDeviceProfile(DeviceProfile());
    }
    // Sets the profile alone; the calendar does not read it until StartPlayerCalendar is called.
    static void StartAt(const std::string& calendarTime)
    {
        DeviceProfile profile;
        profile.calendarTime = calendarTime;
        SetDeviceProfile(profile);
    }
};

TEST_F(PlayerCalendarTest, TheProfilesTimeStartsTheCalendarAndTheFrameClockMovesIt)
{
    StartAt("2026-03-01T09:00:00Z");
    std::string error;
    ASSERT_TRUE(StartPlayerCalendar(error)) << error;
    const int64_t start = System::DateTime::New(2026, 3, 1, 9, 0, 0).Ticks();
    EXPECT_EQ(ScriptRuntime::CalendarUtcTicks(), start);
    // 3600.5 seconds must arrive as 3600 whole seconds plus half a second of ticks, so fractions
    // are not cut off.
    AdvanceManualTimeSinceStartup(3600.5);
    EXPECT_EQ(ScriptRuntime::CalendarUtcTicks(), start + 3600 * kSecond + kSecond / 2);
}

TEST_F(PlayerCalendarTest, WithoutATimeTheHostsClockStartsItAndABadTimeSaysSo)
{
    // The empty text is the one case that succeeds without an error. The others have a space for
    // the T, a 30th of February and a character after the Z; they return false with an error, yet
    // the calendar still runs.
    for (const char* text : {"", "2026-03-01 09:00:00", "2026-02-30T09:00:00Z", "2026-03-01T09:00:00Z+"})
    {
        StartAt(text);
        std::string error;
        EXPECT_EQ(StartPlayerCalendar(error), std::string(text).empty()) << text;
        EXPECT_EQ(error.empty(), std::string(text).empty()) << text;
        const int64_t started = ScriptRuntime::CalendarUtcTicks();
        EXPECT_GT(started, System::DateTime::New(2020, 1, 1).Ticks()) << text;
        // The frame clock is not reset between passes, so started is read anew in each one and the
        // difference is what counts.
        AdvanceManualTimeSinceStartup(2.0);
        EXPECT_EQ(ScriptRuntime::CalendarUtcTicks(), started + 2 * kSecond) << text;
    }
}

TEST(PlayerCalendarText, OnlyTheFullUtcFormReads)
{
    int64_t ticks = 0;
    // The first moment of year 1 is tick zero, the lower end of the range.
    EXPECT_TRUE(ParseCalendarTime("0001-01-01T00:00:00Z", ticks));
    EXPECT_EQ(ticks, 0);
    // 2000 is divisible by 400 and so a leap year. 23:59:59 is the last second taken; 24:00:00
    // below is refused, as are a missing Z and a one-digit month.
    EXPECT_TRUE(ParseCalendarTime("2000-02-29T23:59:59Z", ticks));
    EXPECT_EQ(ticks, System::DateTime::New(2000, 2, 29, 23, 59, 59).Ticks());
    for (const char* bad : {"2000-02-29T23:59:59", "2000-2-29T23:59:59Z", "2000-02-29T24:00:00Z", "x"})
        EXPECT_FALSE(ParseCalendarTime(bad, ticks)) << bad;
}
} // namespace
