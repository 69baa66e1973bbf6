#pragma once
// Limits on particle speed, per axis or as a magnitude, and how much of the
// excess each step removes. It writes velocity so that the total velocity
// (velocity + moduleVelocity) is the limited one.
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

class ClampVelocityModule : public ParticleSystemModule
{
public:
    ClampVelocityModule() : ParticleSystemModule(false) {}

    // dampen within [0, 1]; the four limits not below 0.
    void CheckConsistency();
    MinMaxCurve& GetX() { return x; }
    MinMaxCurve& GetY() { return y; }
    MinMaxCurve& GetZ() { return z; }
    MinMaxCurve& GetMagnitude() { return magnitude; }
    float GetDampen() const { return dampen; }
    void SetDampen(float value) { dampen = value; }
    bool GetSeparateAxis() const { return separateAxis; }
    void SetSeparateAxis(bool value) { separateAxis = value; }
    bool GetInWorldSpace() const { return inWorldSpace; }
    void SetInWorldSpace(bool value) { inWorldSpace = value; }

    // Per-particle random numbers: a generator seeded with the seed plus this.
    static constexpr std::uint32_t kRandomOffset = 0x13371337u;

    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, size_t end) const;

    static const char* GetTypeString() { return "ClampVelocityModule"; }
    // The file holds separateAxis before inWorldSpace.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(magnitude, "magnitude");
        transfer.Transfer(separateAxis, "separateAxis");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
        transfer.Transfer(dampen, "dampen");
    }

private:
    void UpdateMagnitude(ParticleBuffer& particles, size_t first, size_t end) const;
    void UpdateSeparateAxes(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                            ParticleBuffer& particles, size_t first, size_t end) const;

    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    MinMaxCurve magnitude;
    bool inWorldSpace = false;
    bool separateAxis = false;
    float dampen = 1.0f;
};
