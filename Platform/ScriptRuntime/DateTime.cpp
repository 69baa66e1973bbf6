/*
 * Turns calendar dates, clock readings and text into a tick count with a kind, and back again.
 * DaysFromCivil and CivilFromDays are inverses; New builds on the first, the date parts and
 * ToString on the second. Results stay within 0 to kMaxTicks: New, FromTicks, Add and AddSeconds
 * raise for a value outside, while UtcNow and the zone conversions pin it to the nearer end
 * through Clamped. Zone offsets come from the host, looked up for the moment being converted.
 */
#include "Platform/ScriptRuntime/DateTime.h"
#include <cmath>
#include <cstdio>
#include <ctime>
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace System
{
namespace
{
// kTicksPerSecond is 64-bit, so the product 864,000,000,000 is formed without overflowing int.
constexpr int64_t kTicksPerDay = 86400 * DateTime::kTicksPerSecond;

// Days from 0001-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end. 0001-01-01 becomes year 0, day-of-year 306, and the final - 306
    // makes it day 0.
    y -= m <= 2;
    const int64_t era = y / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 0000-03-01 based, shifted to 0001-01-01
}

struct Civil
{
    int32_t year, month, day;
};

int64_t SecondOfDay(int64_t ticks) { return (ticks % kTicksPerDay) / DateTime::kTicksPerSecond; }

// Undoes DaysFromCivil. Day 0 becomes 306, giving yoe 0, doy 306, mp 10, and so 0001-01-01.
Civil CivilFromDays(int64_t days)
{
    days += 306;
    const int64_t era = days / 146097;
    const int64_t doe = days - era * 146097;
    // Takes out the leap days before dividing by 365, so the last day of an era does not spill
    // into the next year: for doe 146096, (146096 - 100 + 4 - 1) / 365 is 399, not 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // mp counts months from March as 0; from there any five months in a row up to January span 153
    // days, which the integer formula spreads over them.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int32_t>(yoe + era * 400 + (m <= 2)), static_cast<int32_t>(m), static_cast<int32_t>(d)};
}

bool IsLeap(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must already be 1 to 12, since it indexes the table; New and Parse test the month first and
// rely on || stopping there.
int32_t DaysInMonth(int32_t y, int32_t m)
{
    static const int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

[[noreturn]] void RaiseUnrepresentable()
{
    ScriptRuntime::Raise<ArgumentOutOfRangeException>("The added or subtracted value results in an un-representable DateTime.");
}

// The host zone's offset from UTC, in seconds, at a UTC moment; 0 outside time_t.
int64_t HostOffsetAt(int64_t utcSeconds)
{
    const std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    // The round trip through time_t catches a moment that a narrower time_t would cut.
    if (static_cast<int64_t>(t) != utcSeconds || !localtime_r(&t, &local))
        return 0;
    return local.tm_gmtoff;
}

int64_t UnixSeconds(int64_t ticks) { return (ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond; }

// For results that must not raise: local midnight of 0001-01-01 in a zone ahead of UTC would fall
// below 0 and becomes 0.
DateTime Clamped(int64_t ticks, DateTimeKind kind)
{
    if (ticks < 0)
        ticks = 0;
    if (ticks > DateTime::kMaxTicks)
        ticks = DateTime::kMaxTicks;
    return {ticks, kind};
}
} // namespace

DateTime DateTime::New(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                       DateTimeKind kind)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        ScriptRuntime::Raise<ArgumentOutOfRangeException>("Year, Month, and Day parameters describe an un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        ScriptRuntime::Raise<ArgumentOutOfRangeException>("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    const int64_t seconds = hour * 3600 + minute * 60 + second;
    return {DaysFromCivil(year, month, day) * kTicksPerDay + seconds * kTicksPerSecond, kind};
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind)
{
    if (ticks < 0 || ticks > kMaxTicks)
        ScriptRuntime::Raise<ArgumentOutOfRangeException>("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    return {ticks, kind};
}

DateTime DateTime::UtcNow() { return Clamped(ScriptRuntime::CalendarUtcTicks(), DateTimeKind::Utc); }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::ToUniversalTime() const
{
    if (kind == DateTimeKind::Utc)
        return *this;
    // The offset at the local reading taken as UTC, then again at the moment
    // found, settles across a daylight-saving change.
    const int64_t local = UnixSeconds(ticks);
    // With a zone going from +1 to +2 hours at 01:00 UTC, local 01:30 first reads +2, which points
    // to 23:30 UTC the day before; the offset there is +1, so the result is 00:30 UTC.
    const int64_t first = HostOffsetAt(local);
    const int64_t offset = HostOffsetAt(local - first);
    return Clamped(ticks - offset * kTicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    // Only Local returns unchanged; an Unspecified time is shifted as if it were UTC, whereas
    // ToUniversalTime takes it as local.
    if (kind == DateTimeKind::Local)
        return *this;
    return Clamped(ticks + HostOffsetAt(UnixSeconds(ticks)) * kTicksPerSecond, DateTimeKind::Local);
}

DateTime DateTime::AddSeconds(double seconds) const
{
    // 1.2344 seconds becomes 1234 milliseconds, or 12,340,000 ticks.
    const double added = std::round(seconds * 1000.0) * 10000.0;  // whole milliseconds, as the runtime rounds
    // Written as a negated <= so that NaN, which fails every comparison, raises too. It must
    // precede the cast, which is undefined for a double outside int64_t's range.
    if (!(std::fabs(added) <= static_cast<double>(kMaxTicks)))
        RaiseUnrepresentable();
    const int64_t result = ticks + static_cast<int64_t>(added);
    if (result < 0 || result > kMaxTicks)
        RaiseUnrepresentable();
    return {result, kind};
}

DateTime DateTime::Add(TimeSpan span) const
{
    const int64_t added = span.Ticks();
    // A positive span is compared with the room left below kMaxTicks instead of being added first,
    // so a huge one cannot wrap round.
    if ((added > 0 && ticks > kMaxTicks - added) || (added < 0 && ticks < -added))
        RaiseUnrepresentable();
    return {ticks + added, kind};
}

int32_t DateTime::Year() const { return CivilFromDays(ticks / kTicksPerDay).year; }
int32_t DateTime::Month() const { return CivilFromDays(ticks / kTicksPerDay).month; }
int32_t DateTime::Day() const { return CivilFromDays(ticks / kTicksPerDay).day; }
int32_t DateTime::Hour() const { return static_cast<int32_t>(SecondOfDay(ticks) / 3600); }
int32_t DateTime::Minute() const { return static_cast<int32_t>(SecondOfDay(ticks) / 60 % 60); }
int32_t DateTime::Second() const { return static_cast<int32_t>(SecondOfDay(ticks) % 60); }

Ref<String> DateTime::ToString() const
{
    const Civil c = CivilFromDays(ticks / kTicksPerDay);
    char text[80]; // room for any int in each field, so the format can never be cut
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", c.month, c.day, c.year, Hour(), Minute(),
                  Second());
    return String::New(text);
}

DateTime DateTime::Parse(Ref<String> text)
{
    if (!text.Get())
        ScriptRuntime::Raise<ArgumentNullException>("Value cannot be null.\nParameter name: s");
    const std::string utf8 = text->ToUTF8();
    // used stays 0 unless the scan gets as far as %n, which does not count towards the six fields
    // read.
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
    const int read = std::sscanf(utf8.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &month, &day, &year, &hour, &minute,
                                 &second, &used);
    // The whole text, digits only where numbers stand (sscanf also takes signs and blanks).
    bool plain = read == 6 && static_cast<size_t>(used) == utf8.size();
    for (size_t i = 0; plain && i < utf8.size(); ++i)
        plain = (utf8[i] >= '0' && utf8[i] <= '9') || utf8[i] == '/' || utf8[i] == ':' || utf8[i] == ' ';
    // A blank in the format matches any run of blanks, so two in a row have to be refused here.
    if (!plain || utf8.find("  ") != std::string::npos)
        ScriptRuntime::Raise<FormatException>("String was not recognized as a valid DateTime.");
    // Repeats New's limits so that a date such as 02/29/2023 raises FormatException rather than
    // New's ArgumentOutOfRangeException. Negative numbers and years above 9999 cannot get here:
    // signs are refused above and %4d reads at most four characters.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        ScriptRuntime::Raise<FormatException>("String was not recognized as a valid DateTime.");
    return New(year, month, day, hour, minute, second);
}

void DateTime::DescribeScriptClass(ScriptRuntime::ClassBuilder<DateTime>& builder)
{
    builder.Name("System", "DateTime")
        .Flags(ScriptRuntime::kClassSerializable | ScriptRuntime::kClassSealed)
        .Field("ticks", &DateTime::ticks, ScriptRuntime::kFieldPrivate)
        .Field("kind", &DateTime::kind, ScriptRuntime::kFieldPrivate)
        .Method<&DateTime::Ticks>("get_Ticks")
        .Method<&DateTime::Kind>("get_Kind")
        .Method<&DateTime::ToUniversalTime>("ToUniversalTime")
        .Method<&DateTime::ToLocalTime>("ToLocalTime")
        .Method<&DateTime::ToString>("ToString")
        .Method<&DateTime::Parse>("Parse")
        .Method<&DateTime::Add>("Add");
}
} // namespace System
