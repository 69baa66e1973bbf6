#pragma once
// A force over a particle's age, in local or world space, added to the
// velocities times the step. Its random numbers are fixed per particle or
// drawn anew every step from the module's own generator; the latter bars the
// closed form, which otherwise adds the exact effect since birth.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Rand.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

class ForceModule : public ParticleSystemModule
{
public:
    ForceModule() : ParticleSystemModule(false) {}

    MinMaxCurve& GetX() { return x; }
    MinMaxCurve& GetY() { return y; }
    MinMaxCurve& GetZ() { return z; }
    bool GetInWorldSpace() const { return inWorldSpace; }
    bool GetRandomizePerFrame() const { return randomizePerFrame; }
    void SetInWorldSpace(bool value) { inWorldSpace = value; }
    void SetRandomizePerFrame(bool value) { randomizePerFrame = value; }
    const Rand& GetRandom() const { return random; }

    // Per-particle random numbers: a generator seeded with the seed plus this.
    static constexpr std::uint32_t kRandomOffset = 0x12460f3bu;

    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, size_t end, float dt);
    // Over every particle: the velocity and displacement the force gave it since birth.
    void UpdateProcedural(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                          ParticleBuffer& particles) const;
    // Displacements the force can cause over duration.
    MinMaxAABB CalculateBounds(const Matrix4x4f& localToWorld, float duration) const;

    static const char* GetTypeString() { return "ForceModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Transfer(randomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }

private:
    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
    bool randomizePerFrame = false;
    Rand random{0}; // never reseeded
};
