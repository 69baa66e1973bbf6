#pragma once
// Test support: the home and the device of a first run. A fresh install
// has no preferences, save files or caches; the device is the 384 x 512
// screen of the game's 3:4 with the given network reachability and, when
// given, the calendar's start ("2026-01-05T09:00:00Z"; else the host's
// clock), set in the device profile and written to the home's device file.
#include <cstdint>
#include <string>

inline constexpr int kFirstRunScreenWidth = 384, kFirstRunScreenHeight = 512;

void ForgetPreviousRuns(const std::string& home);
void UseFirstRunDevice(const std::string& home, uint32_t reachabilityFlags, const std::string& calendarTime = {});
