#pragma once
// Colour over a particle's age and over its speed, applied to the colours a
// draw uses; the particles' own colours stay as they are.
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Particles/ParticleSystemCurves.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleBuffer;

class ColorModule : public ParticleSystemModule
{
public:
    ColorModule() : ParticleSystemModule(false) {}
    // Multiplies colors[i] for i in [first, end) by the gradient at the particle's age.
    void Update(const ParticleBuffer& particles, ColorRGBA32* colors, size_t first, size_t end) const;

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
    // Multiplies colors[i] by the gradient at the speed mapped from the range.
    void Update(const ParticleBuffer& particles, ColorRGBA32* colors, size_t first, size_t end) const;

    void CheckConsistency() { KeepRangeXBelowY(range); }
    MinMaxGradient& GetGradient() { return gradient; }
    Vector2f GetRange() const { return range; }
    void SetRange(Vector2f value)
    {
        range = value;
        CheckConsistency();
    }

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
