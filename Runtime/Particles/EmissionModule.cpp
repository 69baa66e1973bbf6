/*
 * Turns a rate and a burst table into whole numbers of particles for successive intervals of a
 * cycle. ComputeEmission multiplies the rate by time or distance, adds the fraction left in the
 * caller's EmissionState, returns the whole part and stores the new fraction, so each system needs
 * its own state and calls in time order. Bursts are added afterwards and leave that fraction
 * alone.
 */
#include "Runtime/Particles/EmissionModule.h"

#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// max(v, 0) that also turns NaN into 0.
float NotBelowZero(float v)
{
    return v > 0.0f ? v : 0.0f;
}
} // namespace

EmissionModule::EmissionModule() : ParticleSystemModule(true)
{
    rate.SetScalar(1.0f);
}

void EmissionModule::SetBurst(int i, float time, std::uint16_t count)
{
    RUVOV_ASSERT(i >= 0 && i < kMaxBursts);
    burstTimes[i] = time;
    burstCounts[i] = count;
    m_BurstCount = std::uint8_t(std::max<int>(m_BurstCount, i + 1));
}

void EmissionModule::SetBurstCount(int count)
{
    m_BurstCount = std::uint8_t(std::clamp(count, 0, kMaxBursts));
}

void EmissionModule::CheckConsistency()
{
    rate.SetScalar(NotBelowZero(rate.GetScalar()));
    // Has to come before the loop: a stored count above four would index past burstTimes.
    m_BurstCount = std::min<std::uint8_t>(m_BurstCount, kMaxBursts);
    for (int i = 0; i < m_BurstCount; ++i)
        burstTimes[i] = NotBelowZero(burstTimes[i]);
}

EmissionCount EmissionModule::ComputeEmission(EmissionState& state, const Vector3f& emitterVelocity, float t0, float t1,
                                              float dt, float length) const
{
    // The rate at a normalized time: the maximum curve or constant, never negative.
    auto rateAt = [&](float u) { return NotBelowZero(rate.Evaluate(u, 1.0f)); };

    const float a = std::max(t0, 0.0f);
    const float b = std::max(t1, 0.0f);
    // After a wrap the interval is two pieces: with length 5, a 4.9 and b 0.1, it is 0.1 s at the
    // curve's end rate plus 0.1 s at the rate for 0.02.
    const bool wrapped = b < a;
    float m;
    if (m_Type != kRateOverTime)
        m = Magnitude(emitterVelocity) * dt * rateAt(t1 / length);
    else if (wrapped)
        m = b * rateAt(b / length) + (length - a) * rateAt(1.0f);
    else
        m = (b - a) * rateAt(b / length);

    state.spacing = m >= 0.0001f ? 1.0f / m : 1.0f;

    // A rate or velocity that is not a finite number emits nothing and
    // carries nothing; a count never exceeds what an int holds.
    const float due = m + state.remainder;
    int n = 0;
    if (!std::isfinite(due) || due < 0.0f)
        state.remainder = 0.0f;
    else if (due >= float(std::numeric_limits<int>::max() / 2))
    {
        n = std::numeric_limits<int>::max() / 2;
        state.remainder = 0.0f;
    }
    else
    {
        // A due of 2.7 emits 2 and carries 0.7.
        n = int(due);
        state.remainder = due - float(n);
    }

    EmissionCount count;
    count.continuous = n;
    count.total = n;
    if (m_Type != kRateOverTime)
        return count;

    float upper = b;
    if (wrapped)
    {
        for (int i = 0; i < m_BurstCount; ++i)
            if (burstTimes[i] >= 0.0f && burstTimes[i] < b)
                count.total += burstCounts[i];
        // Just past length, so that a burst set exactly at the cycle's end passes the strict test
        // below.
        upper = length + 0.0001f;
    }
    // Half-open: a burst exactly at b is left to the interval that starts there, so it is not
    // counted twice.
    for (int i = 0; i < m_BurstCount; ++i)
        if (burstTimes[i] >= a && burstTimes[i] < upper)
            count.total += burstCounts[i];
    return count;
}
