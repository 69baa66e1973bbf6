#pragma once
// Bounces the particles of the emitter on its game object off the colliders
// of the 3D physics world: one short ray per moving particle along the way it
// moved this frame. Called by the emitter after the animator.
#include "Runtime/Core/Math/BitField.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Particles/Legacy/Particle.h"

class WorldParticleCollider : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 76;

    WorldParticleCollider(MemoryLabel label, ObjectCreationMode mode) : Super(label, mode) {}
    static const char* GetTypeString() { return "WorldParticleCollider"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // False when a collision message handler destroyed this collider or the
    // emitter whose particles these are; the caller must then stop touching
    // both.
    bool CollideParticles(ParticleArray& particles, LegacyEmitterState& state, float dt);

    struct Settings
    {
        float minKillVelocity = 0.0f;
        float bounceFactor = 0.5f;
        float collisionEnergyLoss = 0.0f; // seconds of energy per bounce
        BitField collidesWith{0xffffffffu};
        bool sendCollisionMessage = false;
    };
    Settings& GetSettings() { return m_Settings; }
    const Settings& GetSettings() const { return m_Settings; }

private:
    // "OnParticleCollision" both ways; false when this collider's object is gone.
    bool SendCollisionMessages(int hitColliderInstanceID, int emitterInstanceID);

    Settings m_Settings;
};
