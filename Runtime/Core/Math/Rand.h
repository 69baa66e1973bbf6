#pragma once
// The xorshift generator with 128 bits of state that the engine's random
// draws share. Seeding spreads one 32-bit word over the four
// (s(i+1) = 1812433253 s(i) + 1); a draw is one xorshift step. No lock.
#include <cstdint>

class Rand
{
public:
    explicit Rand(uint32_t seed = 0) { SetSeed(seed); }

    void SetSeed(uint32_t seed);
    // One step; the new w.
    uint32_t Get();
    // One draw as a float from 0 to 1, both ends included.
    float GetFloat();

    // f * min + (1 - f) * max for one draw f; min above max is allowed.
    float Range(float min, float max);
    // From min up to, not including, max; from min down to, not including,
    // max when min is above it; min without a draw when they are equal.
    int32_t RangeInt(int32_t min, int32_t max);

    uint32_t x, y, z, w;
};

// The process-wide generator, seeded on first use from the calendar clock
// (seconds), and again by every SetSeed.
Rand& GetScriptingRand();

// Seeds it again from the calendar clock: the base hooks' calendarSeconds
// when filled, else the system's calendar time.
void ReseedScriptingRandFromClock();
