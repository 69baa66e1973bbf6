#pragma once
// Delays from script code go into the delayed-call manager's time-ordered
// set, where a NaN would break the ordering: a NaN delay counts as 0.
#include <cmath>

inline float SafeDelay(float seconds) { return std::isnan(seconds) ? 0.0f : seconds; }
