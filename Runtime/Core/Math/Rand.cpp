/*
 * Steps a generator of four 32-bit words and maps its draws to floats and ranges. GetFloat, Range
 * and RangeInt go through Get, so each call that draws advances the shared state by one step. The
 * process-wide instance takes its seed from the clock helper, both at first use and when reseeded.
 */
#include "Runtime/Core/Math/Rand.h"

#include "Runtime/Base/BaseHooks.h"

#include <bit>
#include <ctime>

namespace
{
// The float with bit pattern 0x34000001: just above 1/8388608, so the
// largest 23-bit draw maps to exactly 1.
constexpr float kInvMantissaMax = std::bit_cast<float>(0x34000001u);

uint32_t CalendarSeconds()
{
    const auto clock = GetBaseHooks().calendarSeconds;
    return clock ? clock() : static_cast<uint32_t>(std::time(nullptr));
}
} // namespace

void Rand::SetSeed(uint32_t seed)
{
    x = seed;
    y = x * 1812433253u + 1u;
    z = y * 1812433253u + 1u;
    w = z * 1812433253u + 1u;
}

uint32_t Rand::Get()
{
    uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

float Rand::GetFloat() { return static_cast<float>(Get() & 0x7FFFFFu) * kInvMantissaMax; }

float Rand::Range(float min, float max)
{
    float f = GetFloat();
    return f * min + (1.0f - f) * max;
}

int32_t Rand::RangeInt(int32_t min, int32_t max)
{
    if (min < max)
    {
        // Subtracting as unsigned keeps a span wider than INT32_MAX from overflowing. From -2 to 3
        // the span is 5, giving -2 to 2.
        uint32_t span = static_cast<uint32_t>(max) - static_cast<uint32_t>(min);
        return static_cast<int32_t>(static_cast<uint32_t>(min) + Get() % span);
    }
    if (min > max)
    {
        uint32_t span = static_cast<uint32_t>(min) - static_cast<uint32_t>(max);
        return static_cast<int32_t>(static_cast<uint32_t>(min) - Get() % span);
    }
    return min;
}

Rand& GetScriptingRand()
{
    static Rand shared(CalendarSeconds());
    return shared;
}

void ReseedScriptingRandFromClock() { GetScriptingRand().SetSeed(CalendarSeconds()); }
