#pragma once
// The calendar behind DateTime.Now and DateTime.UtcNow. Unset, it is the
// host's clock. Set, it reads a UTC moment that moves on with a seconds
// counter (the player's frame clock), so a headless run sees the same dates
// run after run and a test can move the calendar by hours at once. Any thread.
#include <cstdint>

namespace ScriptRuntime
{
using CalendarCounter = double (*)();

// From now on the calendar reads utcTicks, plus the seconds the counter
// advances past its current reading.
void SetCalendarClock(int64_t utcTicks, CalendarCounter counter);
// Back to the host's clock.
void ClearCalendarClock();
// The calendar's current UTC moment in ticks.
int64_t CalendarUtcTicks();
} // namespace ScriptRuntime
