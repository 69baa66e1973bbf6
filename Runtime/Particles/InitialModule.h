#pragma once
// The start state of every new particle (lifetime, size, rotation, colour,
// position and direction at the emitter, its seed), plus three settings the
// whole system reads: the gravity multiplier applied every step, the share
// of the emitter's velocity new particles inherit and the particle cap.
// Always active, whatever its stored "enabled" says.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/MinMaxGradient.h"
#include "Runtime/Core/Math/Rand.h"
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>
#include <cstdint>

class ParticleBuffer;
struct EmissionBatch;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

class InitialModule : public ParticleSystemModule
{
public:
    InitialModule();

    // Clamps of a stored module: lifetime within [0.05, 100000], size and cap not negative.
    void CheckConsistency();
    void AwakeFromLoad(const ParticleSystemMainSettings& settings) { ResetSeed(settings); }
    // Seeds the generator from the system's seed, or an automatic one for 0.
    void ResetSeed(const ParticleSystemMainSettings& settings);

    // Gravity in the system's simulation space; zero without a physics module.
    Vector3f GetGravity(const ParticleSystemMainSettings& settings, const ParticleSystemState& state) const;
    // Fills the start values of particles [first, count) born at cycle time
    // `time`; emitter is the emitter's matrix in simulation space.
    void Start(const ParticleSystemMainSettings& settings, ParticleBuffer& particles, const Matrix4x4f& emitter,
               size_t first, float time);
    // Appends the batch's particles still alive at their age, each with its
    // remaining lifetime; a particle past its lifetime is not made but still
    // uses its draw.
    void StartFromBatch(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                        ParticleBuffer& particles, const EmissionBatch& batch);
    // Per step over [first, end): gravity into the velocities, module velocities and angular velocities cleared.
    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, size_t end, float dt) const;

    const MinMaxCurve& GetStartLifetime() const { return startLifetime; }
    MinMaxCurve& GetStartLifetime() { return startLifetime; }
    const MinMaxCurve& GetStartSpeed() const { return startSpeed; }
    MinMaxCurve& GetStartSpeed() { return startSpeed; }
    const MinMaxGradient& GetStartColor() const { return startColor; }
    MinMaxGradient& GetStartColor() { return startColor; }
    const MinMaxCurve& GetStartSize() const { return startSize; }
    MinMaxCurve& GetStartSize() { return startSize; }
    const MinMaxCurve& GetStartRotation() const { return startRotation; }
    MinMaxCurve& GetStartRotation() { return startRotation; }
    float GetGravityModifier() const { return gravityModifier; }
    void SetGravityModifier(float value) { gravityModifier = value; }
    float GetInheritVelocity() const { return inheritVelocity; }
    void SetInheritVelocity(float value) { inheritVelocity = value; }
    int GetMaxNumParticles() const { return maxNumParticles; }
    void SetMaxNumParticles(int value) { maxNumParticles = value > 0 ? value : 0; }
    const Rand& GetRandom() const { return random; }

    static const char* GetTypeString() { return "InitialModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    struct StartValues
    {
        ColorRGBA32 color;
        float size;
        float lifetime;
        float rotation;
    };
    // One draw of the generator for the four start values at normalized time t.
    StartValues DrawStartValues(float t, std::uint32_t time16);
    // Writes particle i from its drawn values with `remaining` lifetime left;
    // draws its seed.
    void WriteParticle(ParticleBuffer& particles, size_t i, const StartValues& values, const Vector3f& position,
                       const Vector3f& direction, float remaining);

    MinMaxCurve startLifetime;
    MinMaxCurve startSpeed;
    MinMaxGradient startColor;
    MinMaxCurve startSize;
    MinMaxCurve startRotation;
    float gravityModifier = 0.0f;
    float inheritVelocity = 0.0f;
    std::int32_t maxNumParticles = 1000;
    Rand random;
};

template <class TransferFunction>
void InitialModule::Transfer(TransferFunction& transfer)
{
    // A written module always says enabled; a read one keeps what the file holds.
    SetEnabled(true);
    TransferEnabled(transfer);
    transfer.Transfer(startLifetime, "startLifetime");
    transfer.Transfer(startSpeed, "startSpeed");
    transfer.Transfer(startColor, "startColor");
    transfer.Transfer(startSize, "startSize");
    transfer.Transfer(startRotation, "startRotation");
    transfer.Transfer(gravityModifier, "gravityModifier");
    transfer.Transfer(inheritVelocity, "inheritVelocity");
    transfer.Transfer(maxNumParticles, "maxNumParticles");
}
