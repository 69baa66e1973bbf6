#pragma once
// Extra velocity over a particle's age, in local or world space. It adds
// to moduleVelocity (never to velocity) in every step, and offers the
// closed form of its motion and the box of displacements it can cause.
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

class VelocityModule : public ParticleSystemModule
{
public:
    VelocityModule() : ParticleSystemModule(false) {}

    MinMaxCurve& GetX() { return x; }
    MinMaxCurve& GetY() { return y; }
    MinMaxCurve& GetZ() { return z; }
    bool GetInWorldSpace() const { return inWorldSpace; }
    void SetInWorldSpace(bool value) { inWorldSpace = value; }

    // Each particle's three random numbers come from one generator seeded
    // with its seed plus this.
    static constexpr std::uint32_t kRandomOffset = 0xE0FBD834u;

    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, size_t end) const;
    // Over every particle: the displacement since birth into position and
    // the current velocity into moduleVelocity.
    void StartProcedural(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                         ParticleBuffer& particles) const;
    // Displacements the velocities can cause over duration, in the space of
    // localToWorld's source.
    MinMaxAABB GetPositionRange(const Matrix4x4f& localToWorld, float duration) const;

    static const char* GetTypeString() { return "VelocityModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(inWorldSpace, "inWorldSpace");
        transfer.Align();
    }

private:
    MinMaxCurve x;
    MinMaxCurve y;
    MinMaxCurve z;
    bool inWorldSpace = false;
};
