#pragma once
// Angular velocity over a particle's age and over its speed. Both add to
// angularVelocity in every step and leave a buffer without that array
// alone; the age form also offers the closed-form rotation since birth.
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemCurves.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;

class RotationModule : public ParticleSystemModule
{
public:
    RotationModule() : ParticleSystemModule(false) {}

    MinMaxCurve& GetCurve() { return curve; }

    static constexpr std::uint32_t kRandomOffset = 0x6AED452Eu;

    void Update(ParticleBuffer& particles, size_t first, size_t end) const;
    // Over every particle: the rotation gained since birth.
    void StartProcedural(ParticleBuffer& particles) const;

    static const char* GetTypeString() { return "RotationModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
    }

private:
    MinMaxCurve curve;
};

class RotationBySpeedModule : public ParticleSystemModule
{
public:
    RotationBySpeedModule() : ParticleSystemModule(false) {}

    // y becomes at least x + 0.001; x stays. Where x is too large for the
    // 0.001 to count, y is the next float above x, so the range keeps a width.
    void CheckConsistency();
    MinMaxCurve& GetCurve() { return curve; }
    Vector2f GetRange() const { return range; }
    void SetRange(Vector2f value) { range = value; }

    static constexpr std::uint32_t kRandomOffset = 0xDEC4AEA1u;

    // The curve is read at the total speed mapped from range onto [0, 1].
    void Update(ParticleBuffer& particles, size_t first, size_t end) const;

    static const char* GetTypeString() { return "RotationBySpeedModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
        transfer.Transfer(range, "range", kParticleRangeMetaFlag);
    }

private:
    MinMaxCurve curve;
    Vector2f range{0.0f, 1.0f};
};
