#pragma once
// Particles bouncing off up to six planes or the physics world. Each frame
// the planes are read from their transforms on the main thread; each step
// the system's job finds what every particle met (planes, a batch of rays,
// or the plane cache for the particles beyond the frame's ray budget) and
// reflects, damps, slows or kills the particles that met something.
#include "Runtime/Core/Math/BitField.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Particles/ParticleCollisionCache.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

class CollisionModule : public ParticleSystemModule
{
public:
    static constexpr int kPlaneCount = 6;
    enum Type
    {
        kPlanes = 0,
        kWorld = 1,
    };

    CollisionModule() : ParticleSystemModule(false) {}

    // dampen and energy loss within [0, 1], bounce within [0, 2], a radius of at least 0.01.
    void CheckConsistency();

    int GetType() const { return type; }
    void SetType(int value) { type = value; }
    int GetQuality() const { return quality; }
    void SetQuality(int value) { quality = value; }
    bool GetCollisionMessages() const { return collisionMessages; }
    float GetDampen() const { return dampen; }
    float GetBounce() const { return bounce; }
    float GetEnergyLoss() const { return energyLossOnCollision; }
    float GetParticleRadius() const { return particleRadius; }
    std::uint32_t GetCollidesWith() const { return collidesWith.m_Bits; }
    const PPtr<Transform>& GetPlane(int i) const { return planes[i]; }
    void SetPlane(int i, const PPtr<Transform>& plane) { planes[i] = plane; }
    void SetDampen(float value) { dampen = value; }
    void SetBounce(float value) { bounce = value; }
    void SetEnergyLoss(float value) { energyLossOnCollision = value; }
    void SetMinKillSpeed(float value) { minKillSpeed = value; }
    void SetParticleRadius(float value) { particleRadius = value; }
    void SetCollidesWith(std::uint32_t mask) { collidesWith.m_Bits = mask; }
    void SetVoxelSize(float value) { voxelSize = value; }
    void SetCollisionMessages(bool on) { collisionMessages = on; }
    const ParticleCollisionCache& GetPlaneCache() const { return planeCache; }

    // This frame's planes into the state; on the main thread.
    void PrepareFrame(const ParticleSystemMainSettings& settings, ParticleSystemState& state) const;
    static void ReleaseFrameData(ParticleSystemState& state);
    // Detection and response over [first, count) after a step of dt.
    void Update(const ParticleSystemMainSettings& settings, ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, float dt);

    static const char* GetTypeString() { return "CollisionModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kPlaneNames[kPlaneCount] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
        TransferEnabled(transfer);
        transfer.Transfer(type, "type");
        for (int i = 0; i < kPlaneCount; ++i)
            transfer.Transfer(planes[i], kPlaneNames[i]);
        transfer.Transfer(dampen, "dampen");
        transfer.Transfer(bounce, "bounce");
        transfer.Transfer(energyLossOnCollision, "energyLossOnCollision");
        transfer.Transfer(minKillSpeed, "minKillSpeed");
        transfer.Transfer(particleRadius, "particleRadius");
        transfer.Align();
        transfer.Transfer(collidesWith, "collidesWith");
        transfer.Transfer(quality, "quality");
        transfer.Align();
        transfer.Transfer(voxelSize, "voxelSize");
        transfer.Transfer(collisionMessages, "collisionMessages");
    }

private:
    std::int32_t type = kPlanes;
    PPtr<Transform> planes[kPlaneCount];
    float dampen = 0.0f;
    float bounce = 1.0f;
    float energyLossOnCollision = 0.0f;
    float minKillSpeed = 0.0f;
    float particleRadius = 0.01f;
    BitField collidesWith{0xffffffffu};
    std::int32_t quality = 0;
    float voxelSize = 0.5f;
    bool collisionMessages = false;
    ParticleCollisionCache planeCache;
};
