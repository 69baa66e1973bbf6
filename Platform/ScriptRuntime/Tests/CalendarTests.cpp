// Time spans, date arithmetic, the one text form that reads back, and the
// settable calendar behind DateTime.Now.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"

using System::DateTime;
using System::TimeSpan;

namespace
{
// Seconds, moved forward by hand in the tests. It sits at namespace scope because the clock is
// given a plain function, which has no object to carry state in.
double gCalendarCounter = 0;
double CalendarCounter() { return gCalendarCounter; }

// The calendar on the test's counter for the test's length.
class CalendarOnCounter
{
public:
    explicit CalendarOnCounter(int64_t utcTicks)
    {
        // Starting at 50 rather than 0 shows that time is counted as the difference since the
        // clock was set: a counter reading of 50 must give exactly utcTicks.
        gCalendarCounter = 50;
        ScriptRuntime::SetCalendarClock(utcTicks, &CalendarCounter);
    }
    // The set clock is shared by the whole process, so leaving it in place would freeze the
    // calendar for the tests that run later.
    ~CalendarOnCounter() { ScriptRuntime::ClearCalendarClock(); }
};
} // namespace

TEST(Calendar, SpansBetweenDatesAndDatesPlusSpans)
{
    Fixture::TestImage();
    const DateTime start = DateTime::New(2026, 12, 31, 23, 0, 0);
    // One hour past 23:00 on 31 December has to carry through the day, the month and the year.
    const DateTime later = start + TimeSpan::FromSeconds(3600);
    EXPECT_EQ(later.ToString()->ToUTF8(), "01/01/2027 00:00:00");
    EXPECT_EQ((later - start).TotalSeconds(), 3600.0);
    EXPECT_EQ((start - later).TotalSeconds(), -3600.0);
    // 1.0004 s is 1000.4 ms, which becomes 1000 ms, and at 10,000 ticks each that is 10,000,000
    // ticks.
    EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), 10000000);  // whole milliseconds
    // rfind with position 0 can match only at the start, so a result of 0 means the raised text
    // begins with this class name; the message after it is left open.
    EXPECT_EQ(Raised([] { TimeSpan::FromSeconds(1e300); }).rfind("System.OverflowException", 0), 0u);
    EXPECT_EQ(Raised([] { DateTime::New(9999, 12, 31, 23, 59, 59).Add(TimeSpan::FromSeconds(1)); })
                  .rfind("System.ArgumentOutOfRangeException", 0),
              0u);
    EXPECT_EQ(Raised([] { DateTime::New(1, 1, 1).Add(TimeSpan::FromSeconds(-1)); })
                  .rfind("System.ArgumentOutOfRangeException", 0),
              0u);
}

TEST(Calendar, TheTextFormReadsBackToTheWholeSecond)
{
    Fixture::TestImage();
    const DateTime exact = DateTime::New(2000, 2, 29, 7, 5, 9);
    // The added 7,500,000 ticks have no place in the text, so parsing gives back exact and not
    // withFraction.
    const DateTime withFraction = exact.AddSeconds(0.75);
    EXPECT_EQ(DateTime::Parse(withFraction.ToString()).Ticks(), exact.Ticks());
    // Single digits are accepted without a leading zero, and the month comes first: 3/4 is 4
    // March.
    EXPECT_EQ(DateTime::Parse(System::String::New("3/4/2021 5:06:07")).Ticks(),
              DateTime::New(2021, 3, 4, 5, 6, 7).Ticks());
    // Fields are checked against the calendar (2000 has a 29 February but no 30th, and hour 24 is
    // refused), and the shape is strict: no missing time, sign, doubled space or trailing text.
    const char* bad[] = {"", "tomorrow", "02/30/2000 00:00:00", "13/01/2000 00:00:00", "01/01/2000 24:00:00",
                         "01/01/2000 00:00:00 extra", "01/01/2000", "-1/01/2000 00:00:00", "01/01/2000  00:00:00"};
    for (const char* text : bad)
        EXPECT_EQ(Raised([&] { DateTime::Parse(System::String::New(text)); }),
                  "System.FormatException: String was not recognized as a valid DateTime.")
            << text;
    EXPECT_EQ(Raised([] { DateTime::Parse(nullptr); }).rfind("System.ArgumentNullException", 0), 0u);
}

TEST(Calendar, NowFollowsTheSetClockAndItsCounter)
{
    Fixture::TestImage();
    const int64_t start = DateTime::New(2026, 3, 1, 9, 0, 0).Ticks();
    CalendarOnCounter calendar(start);
    EXPECT_EQ(DateTime::UtcNow().Ticks(), start);
    EXPECT_EQ(DateTime::UtcNow().Kind(), System::DateTimeKind::Utc);
    gCalendarCounter += 1.5;
    EXPECT_EQ(DateTime::UtcNow().Ticks(), start + 15000000);
    // Going to local time and back must give the same instant, so the check does not need to know
    // the host's time zone.
    EXPECT_EQ(DateTime::Now().ToUniversalTime().Ticks(), start + 15000000);
    // Setting it again moves the calendar at once.
    ScriptRuntime::SetCalendarClock(start + 3600 * DateTime::kTicksPerSecond, &CalendarCounter);
    // The counter stands at 51.5 when the clock is set again. The 1.5 s gone by before that must
    // not be added, so the difference is 3600 and not 3601.5.
    EXPECT_EQ((DateTime::UtcNow() - DateTime::FromTicks(start)).TotalSeconds(), 3600.0);
}

TEST(Calendar, WithoutASetClockNowIsTheHostsClock)
{
    Fixture::TestImage();
    ScriptRuntime::ClearCalendarClock();
    const int64_t before = DateTime::FromTicks(ScriptRuntime::CalendarUtcTicks()).Ticks();
    const int64_t now = DateTime::UtcNow().Ticks();
    // The two readings may fall on the same tick, so equality is allowed.
    EXPECT_GE(now, before);
    EXPECT_GT(now, DateTime::New(2020, 1, 1).Ticks());
}
