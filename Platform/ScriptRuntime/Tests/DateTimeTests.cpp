/*
 * Checks DateTime against literal tick values (100-nanosecond units counted from 1 January of year
 * 1), its range errors, and its conversions between local time and UTC. Because the expected ticks
 * are literals, a mistake shared by New and the calendar getters still shows. The zone tests
 * create a HostZone before converting, so their results rest on a stated rule and not on the
 * machine's own setting.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <ctime>
#include <string>
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Testing/HostZone.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"

using System::DateTime;
using System::DateTimeKind;

TEST(DateTime, TicksOfKnownDatesMatchTheCalendar)
{
    Fixture::TestImage();
    // The leap-day row shows the sum: 730178 whole days come before 29 February 2000, giving
    // 630873792000000000 ticks, and 12:30:15 is 45015 seconds, or 450150000000 ticks more.
    struct Case
    {
        int y, mo, d, h, mi, s;
        int64_t ticks;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 621355968000000000},
        {2001, 1, 1, 0, 0, 0, 631139040000000000},
        {2000, 2, 29, 12, 30, 15, 630874242150000000},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000},
    };
    for (const Case& c : cases)
    {
        DateTime t = DateTime::New(c.y, c.mo, c.d, c.h, c.mi, c.s, DateTimeKind::Utc);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.y;
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
    }
    EXPECT_EQ(DateTime::New(2001, 1, 1).ToString()->ToUTF8(), "01/01/2001 00:00:00");
    EXPECT_EQ(DateTime::New(2000, 2, 29, 12, 30, 15).ToString()->ToUTF8(), "02/29/2000 12:30:15");
}

TEST(DateTime, DatesOutsideTheCalendarRaise)
{
    Fixture::TestImage();
    // Years 0 and 10000 lie just outside the range at either end, 2001 is not a leap year, and
    // April has 30 days.
    const int bad[][3] = {{0, 1, 1}, {10000, 1, 1}, {2001, 2, 29}, {2001, 13, 1}, {2001, 4, 31}};
    for (const auto& d : bad)
        EXPECT_THROW(DateTime::New(d[0], d[1], d[2]), ScriptRuntime::ScriptException) << d[0] << "-" << d[1];
    EXPECT_THROW(DateTime::New(2001, 1, 1, 24, 0, 0), ScriptRuntime::ScriptException);
    EXPECT_THROW(DateTime::FromTicks(-1), ScriptRuntime::ScriptException);
    // One second more would be 3155378976000000000 ticks, the first instant of year 10000, so the
    // addition has to raise and not wrap or clamp.
    EXPECT_THROW(DateTime::New(9999, 12, 31, 23, 59, 59).AddSeconds(1), ScriptRuntime::ScriptException);
}

TEST(DateTime, LocalTimesConvertWithTheHostZoneAcrossDaylightSaving)
{
    Fixture::TestImage();
    // POSIX zone strings count west as positive, so CET-1 is one hour east of UTC. The rules run
    // summer time from the last Sunday of March to the last Sunday of October.
    HostZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // Winter: one hour ahead of UTC; summer: two.
    DateTime winter = DateTime::New(2001, 1, 1, 1, 0, 0, DateTimeKind::Local).ToUniversalTime();
    EXPECT_EQ(winter.Ticks(), DateTime::New(2001, 1, 1).Ticks());
    EXPECT_EQ(winter.Kind(), DateTimeKind::Utc);
    // An Unspecified time is read as local here: 14:00 in July less two hours is 12:00 UTC.
    DateTime summer = DateTime::New(2001, 7, 1, 14, 0, 0, DateTimeKind::Unspecified).ToUniversalTime();
    EXPECT_EQ(summer.Ticks(), DateTime::New(2001, 7, 1, 12, 0, 0).Ticks());
    DateTime back = DateTime::New(2001, 7, 1, 12, 0, 0, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(back.Ticks(), DateTime::New(2001, 7, 1, 14, 0, 0).Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    // UTC stays as it is; the minimum value does not underflow.
    DateTime utc = DateTime::New(2001, 7, 1, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
    // Taking the one-hour offset from tick 0 would give -36000000000, a value FromTicks refuses.
    EXPECT_GE(DateTime::MinValue().ToUniversalTime().Ticks(), 0);
}

TEST(DateTime, NowIsTheUtcClockInTheHostZone)
{
    Fixture::TestImage();
    HostZone zone("JST-9");
    DateTime utc = DateTime::UtcNow();
    DateTime now = DateTime::Now();
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    // Adding half an hour before the division rounds to the nearest hour, so the short gap between
    // the two clock reads, in either direction, still gives 9.
    const int64_t hours = (now.Ticks() - utc.Ticks() + DateTime::kTicksPerSecond * 1800) / (DateTime::kTicksPerSecond * 3600);
    EXPECT_EQ(hours, 9);
    EXPECT_NEAR(static_cast<double>(utc.Ticks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond,
                static_cast<double>(std::time(nullptr)), 5.0);
}
