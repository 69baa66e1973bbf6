#pragma once
// Angular velocity over a particle's age and over its speed. Their particle
// work lands with their own change; here are their stored form and clamps.
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemCurves.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class RotationModule : public ParticleSystemModule
{
public:
    RotationModule() : ParticleSystemModule(false) {}

    MinMaxCurve& GetCurve() { return curve; }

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

    // y becomes at least x + 0.001; x stays.
    void CheckConsistency()
    {
        if (!(range.y >= range.x + 0.001f))
            range.y = range.x + 0.001f;
    }
    MinMaxCurve& GetCurve() { return curve; }
    Vector2f GetRange() const { return range; }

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
