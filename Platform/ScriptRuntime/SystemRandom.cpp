/*
 * Produces pseudo-random numbers from a table of 55 words that the constructor fills from the
 * seed. Each InternalSample subtracts one table word from another and stores the difference back,
 * so every draw changes later ones. The public calls scale such draws to their range, and the
 * number of draws a call takes is part of the repeatable sequence.
 */
#include "Platform/ScriptRuntime/SystemRandom.h"

#include <cstdlib>
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace System
{
namespace
{
// The calendar's milliseconds, cut to 32 bits as a tick count is.
int32_t ClockSeed() { return int32_t(uint32_t(uint64_t(ScriptRuntime::CalendarUtcTicks() / 10000))); }

// The generator's words subtract modulo 2^32: a large seed starts the table
// below zero, and the sequence it gives is defined by that wrap.
int32_t WrappingSubtract(int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }
} // namespace

Random::Random() : Random(ClockSeed()) {}

Random::Random(int32_t seed)
{
    // INT32_MIN has no positive counterpart in 32 bits, so std::abs may not be given it. Seeds 5
    // and -5 build the same table.
    const int32_t subtraction = seed == INT32_MIN ? INT32_MAX : std::abs(seed);
    int32_t mj = WrappingSubtract(kMSeed, subtraction);
    m_SeedArray[55] = mj;
    int32_t mk = 1;
    for (int i = 1; i < 55; ++i)
    {
        // 21 and 55 share no factor, so ii visits each slot from 1 to 54 once: 21, 42, 8 and so
        // on. Slot 55 already holds the first word.
        const int ii = (21 * i) % 55;
        m_SeedArray[ii] = mk;
        mk = WrappingSubtract(mj, mk);
        if (mk < 0)
            mk += kMBig;
        mj = m_SeedArray[ii];
    }
    for (int k = 1; k < 5; ++k)
        for (int i = 1; i < 56; ++i)
        {
            m_SeedArray[i] = WrappingSubtract(m_SeedArray[i], m_SeedArray[1 + (i + 30) % 55]);
            if (m_SeedArray[i] < 0)
                m_SeedArray[i] += kMBig;
        }
}

int32_t Random::InternalSample()
{
    // Both indexes wrap from 55 to 1 and leave slot 0 unused. They stay 21 apart around the table:
    // the first draw subtracts slot 22 from slot 1.
    if (++m_Next >= 56)
        m_Next = 1;
    if (++m_NextP >= 56)
        m_NextP = 1;
    int32_t value = WrappingSubtract(m_SeedArray[m_Next], m_SeedArray[m_NextP]);
    // A draw of kMBig would take Sample up to 1, which its callers must not see.
    if (value == kMBig)
        --value;
    if (value < 0)
        value += kMBig;
    m_SeedArray[m_Next] = value;
    return value;
}

double Random::SampleForLargeRange()
{
    int32_t result = InternalSample();
    if (InternalSample() % 2 == 0)
        result = -result;
    // For draws up to 2147483646 the signed value shifts to 0 through 4294967292, and dividing by
    // 4294967293 keeps it below 1.
    double d = result;
    d += INT32_MAX - 1;
    d /= 2.0 * double(uint32_t(INT32_MAX)) - 1;
    return d;
}

int32_t Random::Next() { return InternalSample(); }

int32_t Random::Next(int32_t maxValue)
{
    if (maxValue < 0)
        ScriptRuntime::Raise<ArgumentOutOfRangeException>("'maxValue' must be greater than zero.\nParameter name: maxValue");
    return int32_t(Sample() * maxValue);
}

int32_t Random::Next(int32_t minValue, int32_t maxValue)
{
    if (minValue > maxValue)
        ScriptRuntime::Raise<ArgumentOutOfRangeException>("'minValue' cannot be greater than maxValue.\nParameter name: minValue");
    // The difference needs 64 bits: from -2000000000 to 2000000000 it is 4000000000. Such a range
    // takes the two-draw path below, a narrower one a single draw.
    const int64_t range = int64_t(maxValue) - minValue;
    if (range <= INT32_MAX)
        return int32_t(Sample() * double(range)) + minValue;
    return int32_t(int64_t(SampleForLargeRange() * double(range)) + minValue);
}

void Random::DescribeScriptClass(ScriptRuntime::ClassBuilder<Random>& b)
{
    b.Name("System", "Random")
        .Method<static_cast<int32_t (Random::*)()>(&Random::Next)>("Next")
        .Method<static_cast<int32_t (Random::*)(int32_t)>(&Random::Next)>("Next")
        .Method<static_cast<int32_t (Random::*)(int32_t, int32_t)>(&Random::Next)>("Next")
        .Method<&Random::NextDouble>("NextDouble");
}
} // namespace System
