#pragma once
// Absolute time in ticks of the platform clock (monotonic) and their
// conversion to nanoseconds through the clock's time base.
#include <cstdint>

// Ticks since an arbitrary start; never goes back.
uint64_t GetAbsoluteTimeTicks();
// Fetches and caches the time base on the first call; later calls do nothing.
void InitTimebase();
// ticks * numerator / denominator, the product taken modulo 2^64.
uint64_t TicksToNanoseconds(uint64_t ticks);
