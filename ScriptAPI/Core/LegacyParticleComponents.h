#pragma once
// Script sides of the legacy particle components: the emitter and its
// particles, the animator, the world collider and the renderer. Their
// members are defined in ScriptAPI/Particles.
#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/LayerMask.h"
#include "ScriptAPI/Core/ValueTypes.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
class ParticleEmitter : public Component
{
public:
    bool enabled();
    void set_enabled(bool value);
    bool emit();
    void set_emit(bool value);
    float minSize();
    void set_minSize(float value);
    float maxSize();
    void set_maxSize(float value);
    float minEnergy();
    void set_minEnergy(float value);
    float maxEnergy();
    void set_maxEnergy(float value);
    float minEmission();
    void set_minEmission(float value);
    float maxEmission();
    void set_maxEmission(float value);
    float emitterVelocityScale();
    void set_emitterVelocityScale(float value);
    Vector3 worldVelocity();
    void set_worldVelocity(Vector3 value);
    Vector3 localVelocity();
    void set_localVelocity(Vector3 value);
    Vector3 rndVelocity();
    void set_rndVelocity(Vector3 value);
    bool useWorldSpace();
    void set_useWorldSpace(bool value);
    bool rndRotation();
    void set_rndRotation(bool value);
    // Degrees per second.
    float angularVelocity();
    void set_angularVelocity(float value);
    float rndAngularVelocity();
    void set_rndAngularVelocity(float value);
    int32_t particleCount();
    // A copy of the particles; setting replaces them all (16250 at most).
    System::ArrayOf<Particle> particles();
    void set_particles(System::ArrayOf<Particle> value);
    void ClearParticles();
    // Emits count particles now, as the emitter's frame would.
    void Emit(int32_t count);
};

class ParticleAnimator : public Component
{
public:
    bool doesAnimateColor();
    void set_doesAnimateColor(bool value);
    Vector3 worldRotationAxis();
    void set_worldRotationAxis(Vector3 value);
    Vector3 localRotationAxis();
    void set_localRotationAxis(Vector3 value);
    float sizeGrow();
    void set_sizeGrow(float value);
    Vector3 rndForce();
    void set_rndForce(Vector3 value);
    Vector3 force();
    void set_force(Vector3 value);
    // Clamped to 0..1.
    float damping();
    void set_damping(float value);
    bool autodestruct();
    void set_autodestruct(bool value);
    // The five keys from birth to death; a shorter array sets the first keys.
    System::ArrayOf<Color> colorAnimation();
    void set_colorAnimation(System::ArrayOf<Color> value);
};

class WorldParticleCollider : public Component
{
public:
    float bounceFactor();
    void set_bounceFactor(float value);
    float collisionEnergyLoss();
    void set_collisionEnergyLoss(float value);
    LayerMask collidesWith();
    void set_collidesWith(LayerMask value);
    bool sendCollisionMessage();
    void set_sendCollisionMessage(bool value);
    float minKillVelocity();
    void set_minKillVelocity(float value);
};

enum class ParticleRenderMode : int32_t
{
    Billboard = 0,
    StretchForward = 1,
    SortedBillboard = 2,
    Stretch = 3,
    HorizontalBillboard = 4,
    VerticalBillboard = 5,
};

class ParticleRenderer : public Renderer
{
public:
    ParticleRenderMode particleRenderMode();
    void set_particleRenderMode(ParticleRenderMode value);
    float lengthScale();
    void set_lengthScale(float value);
    float velocityScale();
    void set_velocityScale(float value);
    float cameraVelocityScale();
    void set_cameraVelocityScale(float value);
    // A share of the view width; clamped to 0 and above.
    float maxParticleSize();
    void set_maxParticleSize(float value);
    // The texture sheet: tiles of 1 or less become 1, cycles below 0 become 0.
    int32_t uvAnimationXTile();
    void set_uvAnimationXTile(int32_t value);
    int32_t uvAnimationYTile();
    void set_uvAnimationYTile(int32_t value);
    float uvAnimationCycles();
    void set_uvAnimationCycles(float value);
};
} // namespace DivivUvozev
