#pragma once
// The abstract legacy emitter. One global frame visits every active emitter
// in joining order; each emits, runs its game object's animator and world
// collider over its particles and flags its renderer. The concrete kinds
// decide only where and how fast new particles start.
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Rand.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Particles/Legacy/Particle.h"
#include "Runtime/Utilities/OwnerList.h"

class ParticleEmitter : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 88;
    static constexpr unsigned kMaxParticles = 16250;

    ParticleEmitter(MemoryLabel label, ObjectCreationMode mode);
    ~ParticleEmitter() override;
    static const char* GetTypeString() { return "ParticleEmitter"; }
    static void RegisterClass();
    // Seeds the emitter unit's generator and reseeds it after every level load.
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void StepFrame(float dt);
    void EmitForFrame(float dt);
    void EmitCount(unsigned count, float invDt);
    void ComputeBirthFrame(Vector3f& velocity, Matrix3x3f& rotation, float invDt);
    void InitParticleEnergy(Rand& random, Particle& particle, float dt) const;
    void SnapEmitterPosition();
    void RemoveAllParticles();
    void SetInUpdateList(bool inList);
    bool IsInUpdateList() const { return m_ListNode.IsLinked(); }

    ParticleArray& GetParticles() { return m_Particles; }
    LegacyEmitterState& GetEmitterState() { return m_State; }
    Vector3f GetEmitterPosition() const { return m_EmitterPosition; }
    Vector3f GetPreviousEmitterPosition() const { return m_PreviousEmitterPosition; }
    float GetEmissionCarry() const { return m_EmissionCarry; }

    // The serialized settings, plain for the script side and the tests.
    struct Settings
    {
        float minSize = 0.1f, maxSize = 0.1f;
        float minEnergy = 3.0f, maxEnergy = 3.0f;
        float minEmission = 50.0f, maxEmission = 50.0f;
        float emitterVelocityScale = 0.05f;
        Vector3f worldVelocity{0.0f, 0.0f, 0.0f};
        Vector3f localVelocity{0.0f, 0.0f, 0.0f};
        Vector3f tangentVelocity{0.0f, 0.0f, 0.0f};
        Vector3f rndVelocity{0.0f, 0.0f, 0.0f};
        bool simulateInWorldSpace = true;
        bool rndRotation = false;
        float rndAngularVelocity = 0.0f; // degrees per second
        float angularVelocity = 0.0f;    // degrees per second
        bool enabled = true;
        bool emit = true;
        bool oneShot = false;
    };
    Settings& GetSettings() { return m_Settings; }
    const Settings& GetSettings() const { return m_Settings; }

protected:
    // Gives every particle from `first` on its start values and grows the
    // state's bounds by each one's position.
    virtual void InitializeNewParticles(ParticleArray& particles, const Vector3f& velocity, const Matrix3x3f& rotation,
                                        std::size_t first) = 0;

    // The birth steps both concrete kinds share, each drawing from `random`.
    // Spreads the particle along the emitter's path and its start velocity.
    void PlaceOnEmitterPath(Rand& random, Particle& particle, const Vector3f& velocity, float dt) const;
    // Adds a random point of the rndVelocity ellipsoid, turned by `rotation`.
    void AddRandomVelocity(Rand& random, Particle& particle, const Matrix3x3f& rotation) const;
    // Rotation (when random) and spin.
    void InitParticleSpin(Rand& random, Particle& particle) const;
    // Opaque white and a size from the range.
    void InitParticleLook(Rand& random, Particle& particle) const;

    LegacyEmitterState m_State;

private:
    bool IsGameObjectActive() const;

    Vector3f m_EmitterPosition{0.0f, 0.0f, 0.0f};
    Vector3f m_PreviousEmitterPosition{0.0f, 0.0f, 0.0f};
    ParticleArray m_Particles{kMemParticles};
    float m_EmissionCarry = 0.0f;
    Settings m_Settings;
    bool m_FirstEmission = true;
    OwnerListNode<ParticleEmitter> m_ListNode{this};
};

// The frame of every legacy emitter, by the time manager's delta time; a
// frame shorter than 0.0001 s changes nothing.
void UpdateLegacyParticleEmitters();

// 2 pi and the cube root as the birth draws use them.
constexpr float kLegacyTwoPi = 6.2831855f;
float LegacyCubeRoot(float x);
