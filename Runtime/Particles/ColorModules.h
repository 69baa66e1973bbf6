#pragma once
// Colour over a particle's age and over its speed. Their particle work lands
// with the render data; here are their stored form and clamps.
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/ParticleSystemCurves.h"
#include "Runtime/Particles/ParticleSystemModule.h"

class ColorModule : public ParticleSystemModule
{
public:
    ColorModule() : ParticleSystemModule(false) {}

    MinMaxGradient& GetGradient() { return gradient; }

    static const char* GetTypeString() { return "ColorModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(gradient, "gradient");
    }

private:
    MinMaxGradient gradient;
};

class ColorBySpeedModule : public ParticleSystemModule
{
public:
    ColorBySpeedModule() : ParticleSystemModule(false) {}

    void CheckConsistency() { KeepRangeXBelowY(range); }
    MinMaxGradient& GetGradient() { return gradient; }
    Vector2f GetRange() const { return range; }

    static const char* GetTypeString() { return "ColorBySpeedModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(gradient, "gradient");
        transfer.Transfer(range, "range", kParticleRangeMetaFlag);
    }

private:
    MinMaxGradient gradient;
    Vector2f range{0.0f, 1.0f};
};
