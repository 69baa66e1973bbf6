#pragma once
// System.DateTime: ticks (100-nanosecond units since 0001-01-01 00:00:00)
// and a kind. Local times convert with the host's time zone.
#include <cstdint>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/TimeSpan.h"

namespace System
{
enum class DateTimeKind : int32_t
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

struct DateTime
{
    static constexpr int64_t kTicksPerSecond = 10000000;
    static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
    // 1970-01-01 00:00:00.
    static constexpr int64_t kUnixEpochTicks = 621355968000000000;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    // Raises ArgumentOutOfRangeException for a date or time outside the calendar.
    static DateTime New(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0,
                        int32_t second = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime MinValue() { return {}; }
    // The calendar clock's moment (CalendarClock.h), in UTC or local time.
    static DateTime UtcNow();
    static DateTime Now();

    int64_t Ticks() const { return ticks; }
    DateTimeKind Kind() const { return kind; }
    // The millisecond part of the time, 0 to 999.
    int32_t Millisecond() const { return static_cast<int32_t>((ticks / 10000) % 1000); }
    // Unspecified times count as local, as the runtime's own conversion does.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // Raises ArgumentOutOfRangeException when the result leaves the calendar.
    DateTime AddSeconds(double seconds) const;

    // Raises ArgumentOutOfRangeException when the result leaves the calendar.
    DateTime Add(TimeSpan span) const;
    // The span between two moments, whatever their kinds.
    friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan::FromTicks(a.ticks - b.ticks); }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }

    int32_t Year() const;
    int32_t Month() const;
    int32_t Day() const;
    int32_t Hour() const;    // 0 to 23
    int32_t Minute() const;
    int32_t Second() const;
    // "MM/dd/yyyy HH:mm:ss", the invariant form; whole seconds.
    Ref<String> ToString() const;
    // Reads the form ToString writes (one-digit months, days and hours too)
    // as an unspecified time; FormatException for any other text, and
    // ArgumentNullException for null.
    static DateTime Parse(Ref<String> text);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DateTime>& builder);
};
} // namespace System
