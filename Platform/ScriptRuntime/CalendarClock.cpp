#include "Platform/ScriptRuntime/CalendarClock.h"
#include <chrono>
#include <cmath>
#include <mutex>
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace ScriptRuntime
{
namespace
{
CalendarState& Calendar() { return State().calendar; }

int64_t HostUtcTicks()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const int64_t nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    return System::DateTime::kUnixEpochTicks + nanoseconds / 100;
}
} // namespace

void SetCalendarClock(int64_t utcTicks, CalendarCounter counter)
{
    CalendarState& state = Calendar();
    const double reading = counter ? counter() : 0.0;
    std::lock_guard<std::mutex> lock(state.mutex);
    state.counter = counter;
    state.startTicks = utcTicks;
    state.startReading = reading;
}

void ClearCalendarClock() { SetCalendarClock(0, nullptr); }

int64_t CalendarUtcTicks()
{
    CalendarState& state = Calendar();
    CalendarCounter counter;
    int64_t start;
    double reading;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        counter = state.counter;
        start = state.startTicks;
        reading = state.startReading;
    }
    if (!counter)
        return HostUtcTicks();
    const double elapsed = counter() - reading;
    return start + static_cast<int64_t>(std::llround(elapsed * static_cast<double>(System::DateTime::kTicksPerSecond)));
}
} // namespace ScriptRuntime
