#pragma once
// Size factors over a particle's age and over its speed, applied to the sizes
// a draw uses; the particles' own sizes stay as they are.
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemCurves.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleBuffer;

class SizeModule : public ParticleSystemModule
{
public:
    SizeModule() : ParticleSystemModule(false) {}
    // Multiplies sizes[i] for i in [first, end) by the curve at the age, never below 0.
    void Update(const ParticleBuffer& particles, float* sizes, size_t first, size_t end) const;

    MinMaxCurve& GetCurve() { return curve; }
    const MinMaxCurve& GetCurve() const { return curve; }

    static const char* GetTypeString() { return "SizeModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(curve, "curve");
    }

private:
    MinMaxCurve curve;
};

class SizeBySpeedModule : public ParticleSystemModule
{
public:
    SizeBySpeedModule() : ParticleSystemModule(false) {}
    // Multiplies sizes[i] by the curve at the speed mapped from the range.
    void Update(const ParticleBuffer& particles, float* sizes, size_t first, size_t end) const;

    void CheckConsistency() { KeepRangeXBelowY(range); }
    MinMaxCurve& GetCurve() { return curve; }
    const MinMaxCurve& GetCurve() const { return curve; }
    Vector2f GetRange() const { return range; }
    void SetRange(Vector2f value)
    {
        range = value;
        CheckConsistency();
    }

    static const char* GetTypeString() { return "SizeBySpeedModule"; }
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
