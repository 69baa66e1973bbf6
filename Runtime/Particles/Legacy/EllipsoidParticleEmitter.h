#pragma once
// Emits inside an ellipsoid shell around the emitter, with an optional
// velocity along directions taken from each particle's offset.
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

class EllipsoidParticleEmitter : public ParticleEmitter
{
public:
    using Super = ParticleEmitter;
    static constexpr int kClassID = 15;

    EllipsoidParticleEmitter(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
    static const char* GetTypeString() { return "EllipsoidParticleEmitter"; }
    static void RegisterClass();
    // Seeds the ellipsoid unit's generator and reseeds it after every level load.
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void InitParticle(Particle& particle, const Vector3f& velocity, const Matrix3x3f& rotation, float dt);

    Vector3f GetEllipsoid() const { return m_Ellipsoid; }
    void SetEllipsoid(const Vector3f& semiAxes) { m_Ellipsoid = semiAxes; }
    float GetMinEmitterRange() const { return m_MinEmitterRange; }
    void SetMinEmitterRange(float range) { m_MinEmitterRange = range; }

protected:
    void InitializeNewParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                                std::size_t first) override;

private:
    Vector3f m_Ellipsoid{1.0f, 1.0f, 1.0f};
    float m_MinEmitterRange = 0.0f; // inner radius as a share of the ellipsoid
};
