#pragma once
// Absolute time in ticks of the platform clock (monotonic) and their
// conversion to nanoseconds through the clock's time base.
#include <cstdint>

// Ticks since an arbitrary start; never goes back.
uint64_t GetAbsoluteTimeTicks();
// The time base is a constant of the platform clock: nothing to fetch.
void InitTimebase();
// ticks * numerator / denominator, the product taken modulo 2^64.
uint64_t TicksToNanoseconds(uint64_t ticks);
