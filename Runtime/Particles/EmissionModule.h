#pragma once
// How many particles a system emits over an interval of its cycle: a
// continuous rate per second of cycle time or per unit of distance the
// emitter moves, plus up to four bursts at cycle times. The fraction of a
// particle that does not make a whole one is carried in the caller's
// EmissionState.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstdint>

struct EmissionState
{
    float spacing = 0.0f;   // 1 / the continuous count last computed, to spread those particles
    float remainder = 0.0f; // fraction of a particle carried to the next interval
};

struct EmissionCount
{
    int total = 0;      // continuous plus bursts
    int continuous = 0;
};

class EmissionModule : public ParticleSystemModule
{
public:
    static constexpr int kMaxBursts = 4;
    enum Type
    {
        kRateOverTime = 0,
        kRateOverDistance = 1,
    };

    EmissionModule();

    // t0 and t1 are the cycle times at the interval's ends (t1 < t0 when
    // the cycle wrapped), dt its length, length the cycle's.
    EmissionCount ComputeEmission(EmissionState& state, const Vector3f& emitterVelocity, float t0, float t1, float dt,
                                  float length) const;

    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    MinMaxCurve& GetRate() { return rate; }
    const MinMaxCurve& GetRate() const { return rate; }
    int GetBurstCount() const { return m_BurstCount; }
    float GetBurstTime(int i) const { return burstTimes[i]; }
    int GetBurstParticleCount(int i) const { return burstCounts[i]; }
    // Sets burst i and makes at least i + 1 bursts in use; i below kMaxBursts.
    void SetBurst(int i, float time, std::uint16_t count);
    void SetBurstCount(int count);

    static const char* GetTypeString() { return "EmissionModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    // The clamps a stored module gets: a rate below zero (or NaN) is none,
    // burst times before the cycle start at 0, at most four bursts.
    void CheckConsistency();

    std::int32_t m_Type = kRateOverTime;
    MinMaxCurve rate;
    float burstTimes[kMaxBursts] = {};
    std::uint16_t burstCounts[kMaxBursts] = {30, 30, 30, 30};
    std::uint8_t m_BurstCount = 0;
};

template <class TransferFunction>
void EmissionModule::Transfer(TransferFunction& transfer)
{
    static const char* const kCounts[kMaxBursts] = {"cnt0", "cnt1", "cnt2", "cnt3"};
    static const char* const kTimes[kMaxBursts] = {"time0", "time1", "time2", "time3"};
    TransferEnabled(transfer);
    transfer.Transfer(m_Type, "m_Type");
    transfer.Transfer(rate, "rate");
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(burstCounts[i], kCounts[i]);
    for (int i = 0; i < kMaxBursts; ++i)
        transfer.Transfer(burstTimes[i], kTimes[i]);
    transfer.Transfer(m_BurstCount, "m_BurstCount");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        CheckConsistency();
}
