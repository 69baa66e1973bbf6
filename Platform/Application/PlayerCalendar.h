#pragma once
// The calendar the player's scripts read (DateTime.Now): it starts at the
// device profile's "calendarTime", else at the host's clock, and moves on
// with GetTimeSinceStartup, the frame clock.
#include <cstdint>
#include <string>

// False, with the host's clock started instead, when the profile's time is
// not "yyyy-mm-ddThh:mm:ssZ"; error then says why.
bool StartPlayerCalendar(std::string& error);
// The UTC ticks of "yyyy-mm-ddThh:mm:ssZ"; false for any other text.
bool ParseCalendarTime(const std::string& text, int64_t& utcTicks);
