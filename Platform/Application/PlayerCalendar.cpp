/*
 * Sets the script calendar's starting point and ties its progress to the frame clock. The
 * profile's time is used when it parses; otherwise the host's time is, and a bad profile time is
 * reported only after the clock is running.
 */
#include "Platform/Application/PlayerCalendar.h"

#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/TimeSinceStartup.h"
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/ScriptException.h"

#include <cstdio>

bool ParseCalendarTime(const std::string& text, int64_t& utcTicks)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // The count from %n stays 0 unless the final Z matched. The length of 20 also refuses short
    // fields such as "2024-1-05".
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &year, &month, &day, &hour, &minute, &second, &used) !=
            6 ||
        static_cast<size_t>(used) != text.size() || text.size() != 20)
        return false;
    try
    {
        utcTicks = System::DateTime::New(year, month, day, hour, minute, second).Ticks();
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        // Well-formed but impossible dates, such as month 13, end here.
        return false;
    }
    return true;
}

bool StartPlayerCalendar(std::string& error)
{
    const std::string& start = GetDeviceProfile().calendarTime;
    int64_t ticks = 0;
    const bool fromProfile = !start.empty() && ParseCalendarTime(start, ticks);
    if (!fromProfile)
    {
        // Drops a calendar set earlier, so that the reading below does not come from it.
        ScriptRuntime::ClearCalendarClock();
        ticks = ScriptRuntime::CalendarUtcTicks();
    }
    ScriptRuntime::SetCalendarClock(ticks, &GetTimeSinceStartup);
    if (!start.empty() && !fromProfile)
    {
        error = "calendarTime \"" + start + "\" is not yyyy-mm-ddThh:mm:ssZ";
        return false;
    }
    return true;
}
