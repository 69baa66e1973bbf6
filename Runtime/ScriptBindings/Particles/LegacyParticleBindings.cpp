// Natives of the legacy particle components' script classes: the emitter's
// settings and particles, the animator's, the world collider's and the
// renderer's serialized settings.
#include "Runtime/ScriptBindings/Particles/LegacyParticleBindings.h"

#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "Runtime/Time/TimeManager.h"
#include "ScriptAPI/Core/LegacyParticleComponents.h"
#include "ScriptAPI/Particles/LegacyParticleInternalCalls.h"

#include <algorithm>

namespace
{
namespace S = DivivUvozev;

// The engine component behind a script wrapper and its serialized settings.
template <class Engine, class Script>
auto& LegacySettings(Script* self)
{
    // The return type auto& hands out a reference into the component, so an assignment through it
    // changes the live settings. With plain auto the setters below would write to a copy. Engine
    // has to be named by the caller, while Script is deduced from self.
    return ScriptingObjectToChecked<Engine>(self).GetSettings();
}

// The member pointer is a template argument, so every setting gets a function of its own whose
// address can go into the table. The plain auto return type copies the value out in the member's
// own type, which is therefore the type the script side receives.
template <class Engine, class Script, auto Member>
auto GetLegacySetting(Script* self)
{
    return LegacySettings<Engine>(self).*Member;
}

// T comes last and is spelled out in the table, as in SetLegacySetting<PE, SE, &ES::emit, bool>,
// because it fixes the parameter type the script call passes. The value is stored as it comes,
// with no clamp and no follow-up work; settings that need either have their own setter, such as
// SetAnimatorDamping or SetRendererSetting.
template <class Engine, class Script, auto Member, class T>
void SetLegacySetting(Script* self, T value)
{
    LegacySettings<Engine>(self).*Member = value;
}

// Vectors cross the script boundary by pointer: the result is written to out instead of being
// returned. The INTERNAL_get_ entries of the table have this shape.
template <class Engine, class Script, auto Member>
void GetLegacyVector(Script* self, S::Vector3* out)
{
    *out = ToScript(LegacySettings<Engine>(self).*Member);
}

// The pointer is only read, and the engine keeps a converted copy, so the script's vector can
// change afterwards without effect on the component.
template <class Engine, class Script, auto Member>
void SetLegacyVector(Script* self, S::Vector3* value)
{
    LegacySettings<Engine>(self).*Member = ToEngine(*value);
}

// Maps a channel from 0..255 to 0..1: 255 gives 1, 51 gives 0.2, 0 gives 0. The float divisor
// matters, as an integer one would turn everything below 255 into 0. Since the engine stores
// packed channels, a color a script sets can read back slightly rounded.
S::Color UnpackLegacyColor(ColorRGBA32 c) { return S::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

// Emitter: the particle array itself.
using ES = ParticleEmitter::Settings;

int32_t GetEmitterParticleCount(S::ParticleEmitter* self)
{
    // The same number as the length of the array GetEmitterParticles would build at this moment,
    // but without the allocation.
    return int32_t(ScriptingObjectToChecked<ParticleEmitter>(self).GetParticles().size());
}

// Builds a new script array on each call and copies the particles into it. Changing an element of
// that array does not reach the emitter until the array is passed back through
// SetEmitterParticles.
Ref<System::Array> GetEmitterParticles(S::ParticleEmitter* self)
{
    const ParticleArray& particles = ScriptingObjectToChecked<ParticleEmitter>(self).GetParticles();
    // Sized up front, one element per particle, so an emitter without particles gives an empty
    // array rather than null.
    System::ArrayOf<S::Particle> out = System::ArrayOf<S::Particle>::New(particles.size());
    for (std::size_t i = 0; i < particles.size(); ++i)
    {
        const Particle& p = particles[i];
        // Has to be a reference: the assignments below fill the element inside the array, and a
        // copy would be lost at the end of the pass.
        S::Particle& q = out[i];
        q.m_Position = ToScript(p.position);
        q.m_Velocity = ToScript(p.velocity);
        q.m_Size = p.size;
        q.m_Rotation = p.rotation;
        q.m_AngularVelocity = p.angularVelocity;
        q.m_Energy = p.energy;
        q.m_StartEnergy = p.startEnergy;
        // Vectors and scalars carry over by value; the color alone changes its representation,
        // from packed channels to floats.
        q.m_Color = UnpackLegacyColor(p.color);
    }
    return Ref<System::Array>(out.Get());
}

// Replaces the particles (the first 16250 of a longer array); the bounds
// follow the new positions. A null array clears them.
void SetEmitterParticles(S::ParticleEmitter* self, System::Array* values)
{
    ParticleEmitter& emitter = ScriptingObjectToChecked<ParticleEmitter>(self);
    // A null argument becomes a null reference inside the typed wrapper, which lets the next line
    // ask IsNull before it asks for a length.
    const System::ArrayOf<S::Particle> in(values ? Ref<System::Array>(values) : Ref<System::Array>());
    // An array of 20000 gives 16250, one of 10 gives 10, and null gives 0. The explicit size_t
    // makes both arguments of std::min the same type.
    const std::size_t count = std::min<std::size_t>(in.IsNull() ? 0 : in.Length(), ParticleEmitter::kMaxParticles);
    ParticleArray& particles = emitter.GetParticles();
    // If the array cannot take the new size, the call ends before the bounds are reset and before
    // any particle is copied.
    if (!particles.resize(count))
        return;
    MinMaxAABB& bounds = emitter.GetEmitterState().bounds;
    // Starts from fresh bounds, because Encapsulate only grows a box and the old positions would
    // otherwise stay covered. With a count of 0 the loop adds nothing and the bounds keep this
    // initial value.
    bounds = MinMaxAABB();
    for (std::size_t i = 0; i < count; ++i)
    {
        const S::Particle& p = in[i];
        // The values are matched to the members of Particle by position alone. Size, rotation,
        // angular velocity, energy and start energy stand side by side as plain numbers, so
        // swapping two of them, or reordering the struct, would still compile.
        particles[i] = Particle{ToEngine(p.m_Position), ToEngine(p.m_Velocity), p.m_Size, p.m_Rotation,
                                p.m_AngularVelocity, p.m_Energy, p.m_StartEnergy, PackColor(ToEngine(p.m_Color))};
        // Takes the position just stored, so the bounds are built from the converted engine value
        // and not from the script's vector.
        bounds.Encapsulate(particles[i].position);
    }
}

// Leaves the clearing to the emitter's own method, whereas a null array given to
// SetEmitterParticles resizes the array and resets the bounds directly.
void ClearEmitterParticles(S::ParticleEmitter* self) { ScriptingObjectToChecked<ParticleEmitter>(self).RemoveAllParticles(); }

void EmitLegacyParticles(S::ParticleEmitter* self, int32_t count)
{
    ParticleEmitter& emitter = ScriptingObjectToChecked<ParticleEmitter>(self);
    // The sign has to be tested before the conversion to unsigned below, where -1 would become
    // 4294967295. A count of 0 and a component without a game object also end here, with no
    // particle emitted.
    if (count <= 0 || emitter.GetGameObjectPtr() == nullptr)
        return;
    // Passes the inverse of the current frame's delta time along with the count, so the result
    // depends on the time manager's state at the moment of the call.
    emitter.EmitCount(unsigned(count), CalcInvDeltaTime(GetTimeManager().GetDeltaTime()));
}

// Animator.
using AS = ParticleAnimator::Settings;

// Brings the value into 0..1 before it is stored: 1.5 becomes 1, -0.2 becomes 0, 0.3 stays. The
// comparison has to come before std::min, because std::min(value, 1.0f) alone would hand a NaN
// straight through, while value >= 0 is false for it.
void SetAnimatorDamping(S::ParticleAnimator* self, float value)
{
    // As a read clamps it; NaN gives 0.
    LegacySettings<ParticleAnimator>(self).damping = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
}

// Autodestruct goes through the animator's own accessors and not through the settings templates,
// and the setter below does the same, so the two stay a pair.
bool GetAnimatorAutodestruct(S::ParticleAnimator* self)
{
    return ScriptingObjectToChecked<ParticleAnimator>(self).GetAutodestruct();
}

void SetAnimatorAutodestruct(S::ParticleAnimator* self, bool value)
{
    ScriptingObjectToChecked<ParticleAnimator>(self).SetAutodestruct(value);
}

// The result has kColorKeys elements whatever was set before. It is a copy, so a script changes
// the keys by editing the array and passing it to SetAnimatorColorAnimation.
Ref<System::Array> GetAnimatorColorAnimation(S::ParticleAnimator* self)
{
    const AS& s = LegacySettings<ParticleAnimator>(self);
    System::ArrayOf<S::Color> out = System::ArrayOf<S::Color>::New(ParticleAnimator::kColorKeys);
    for (int i = 0; i < ParticleAnimator::kColorKeys; ++i)
        out[std::size_t(i)] = UnpackLegacyColor(s.colorAnimation[i]);
    return Ref<System::Array>(out.Get());
}

// Overwrites keys from the front and leaves the rest alone: an array of two colors changes keys 0
// and 1 only. Null or an empty array changes nothing, unlike SetEmitterParticles, where null
// empties the emitter. The settings array has a fixed size, so the count is capped at kColorKeys
// and surplus colors are ignored.
void SetAnimatorColorAnimation(S::ParticleAnimator* self, System::Array* values)
{
    AS& s = LegacySettings<ParticleAnimator>(self);
    const System::ArrayOf<S::Color> in(values ? Ref<System::Array>(values) : Ref<System::Array>());
    const std::size_t count = std::min<std::size_t>(in.IsNull() ? 0 : in.Length(), ParticleAnimator::kColorKeys);
    for (std::size_t i = 0; i < count; ++i)
        s.colorAnimation[i] = PackColor(ToEngine(in[i]));
}

// Collider.
using CS = WorldParticleCollider::Settings;

// Scripts see the mask as a signed number with the same 32 bits, so a mask with every layer set
// reads as -1.
int32_t GetCollidesWith(S::WorldParticleCollider* self)
{
    return int32_t(LegacySettings<WorldParticleCollider>(self).collidesWith.m_Bits);
}

void SetCollidesWith(S::WorldParticleCollider* self, int32_t mask)
{
    // The cast keeps the bit pattern, so -1 sets all 32 bits and a mask read by GetCollidesWith
    // can be written back unchanged.
    LegacySettings<WorldParticleCollider>(self).collidesWith.m_Bits = std::uint32_t(mask);
}

// Renderer: a changed setting goes through the renderer's clamps, and the
// sheet table follows the tiles.
using RS = ParticleRenderer::Settings;

// The getters in the table read the setting directly, so after this call a script may read back a
// clamped value rather than the one it passed.
template <auto Member, class T>
void SetRendererSetting(S::ParticleRenderer* self, T value)
{
    ParticleRenderer& renderer = ScriptingObjectToChecked<ParticleRenderer>(self);
    renderer.GetSettings().*Member = value;
    // Has to follow the store, since it works on the settings as they now stand. Called earlier,
    // it would leave the new value unclamped.
    renderer.CheckConsistency();
}

// Reaches one level deeper than GetLegacySetting, into the uvAnimation part of the settings, which
// a single member pointer of Settings cannot name. T has to be given because it appears only in
// the return type.
template <auto Member, class T>
T GetSheetSetting(S::ParticleRenderer* self)
{
    return LegacySettings<ParticleRenderer>(self).uvAnimation.*Member;
}

// The tile counts and the cycles share this setter, so a change to any of them runs both follow-up
// steps.
template <auto Member, class T>
void SetSheetSetting(S::ParticleRenderer* self, T value)
{
    ParticleRenderer& renderer = ScriptingObjectToChecked<ParticleRenderer>(self);
    renderer.GetSettings().uvAnimation.*Member = value;
    renderer.CheckConsistency();
    // Must come after CheckConsistency, so that the rectangles are built from the clamped tile
    // counts. In the other order the table could belong to counts the settings no longer hold.
    renderer.BuildUVRects();
}

using PE = ParticleEmitter;
using SE = S::ParticleEmitter;
using PA = ParticleAnimator;
using SA = S::ParticleAnimator;
using PC = WorldParticleCollider;
using SC = S::WorldParticleCollider;
using PR = ParticleRenderer;
using SR = S::ParticleRenderer;
} // namespace

void RegisterLegacyParticleBindings()
{
    // The Script type of an entry has to be the wrapper class its text names, because the self
    // pointer arrives as that type. Some script names differ from the member behind them:
    // useWorldSpace is simulateInWorldSpace, and particleRenderMode is stretchParticles. Damping
    // pairs the general getter with a clamping setter. A new renderer property belongs with
    // SetRendererSetting or SetSheetSetting, as SetLegacySetting would skip the clamps.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.ParticleEmitter::get_enabled", &GetLegacySetting<PE, SE, &ES::enabled>},
        {"DivivUvozev.ParticleEmitter::set_enabled", &SetLegacySetting<PE, SE, &ES::enabled, bool>},
        {"DivivUvozev.ParticleEmitter::get_emit", &GetLegacySetting<PE, SE, &ES::emit>},
        {"DivivUvozev.ParticleEmitter::set_emit", &SetLegacySetting<PE, SE, &ES::emit, bool>},
        {"DivivUvozev.ParticleEmitter::get_minSize", &GetLegacySetting<PE, SE, &ES::minSize>},
        {"DivivUvozev.ParticleEmitter::set_minSize", &SetLegacySetting<PE, SE, &ES::minSize, float>},
        {"DivivUvozev.ParticleEmitter::get_maxSize", &GetLegacySetting<PE, SE, &ES::maxSize>},
        {"DivivUvozev.ParticleEmitter::set_maxSize", &SetLegacySetting<PE, SE, &ES::maxSize, float>},
        {"DivivUvozev.ParticleEmitter::get_minEnergy", &GetLegacySetting<PE, SE, &ES::minEnergy>},
        {"DivivUvozev.ParticleEmitter::set_minEnergy", &SetLegacySetting<PE, SE, &ES::minEnergy, float>},
        {"DivivUvozev.ParticleEmitter::get_maxEnergy", &GetLegacySetting<PE, SE, &ES::maxEnergy>},
        {"DivivUvozev.ParticleEmitter::set_maxEnergy", &SetLegacySetting<PE, SE, &ES::maxEnergy, float>},
        {"DivivUvozev.ParticleEmitter::get_minEmission", &GetLegacySetting<PE, SE, &ES::minEmission>},
        {"DivivUvozev.ParticleEmitter::set_minEmission", &SetLegacySetting<PE, SE, &ES::minEmission, float>},
        {"DivivUvozev.ParticleEmitter::get_maxEmission", &GetLegacySetting<PE, SE, &ES::maxEmission>},
        {"DivivUvozev.ParticleEmitter::set_maxEmission", &SetLegacySetting<PE, SE, &ES::maxEmission, float>},
        {"DivivUvozev.ParticleEmitter::get_emitterVelocityScale", &GetLegacySetting<PE, SE, &ES::emitterVelocityScale>},
        {"DivivUvozev.ParticleEmitter::set_emitterVelocityScale",
         &SetLegacySetting<PE, SE, &ES::emitterVelocityScale, float>},
        {"DivivUvozev.ParticleEmitter::INTERNAL_get_worldVelocity", &GetLegacyVector<PE, SE, &ES::worldVelocity>},
        {"DivivUvozev.ParticleEmitter::INTERNAL_set_worldVelocity", &SetLegacyVector<PE, SE, &ES::worldVelocity>},
        {"DivivUvozev.ParticleEmitter::INTERNAL_get_localVelocity", &GetLegacyVector<PE, SE, &ES::localVelocity>},
        {"DivivUvozev.ParticleEmitter::INTERNAL_set_localVelocity", &SetLegacyVector<PE, SE, &ES::localVelocity>},
        {"DivivUvozev.ParticleEmitter::INTERNAL_get_rndVelocity", &GetLegacyVector<PE, SE, &ES::rndVelocity>},
        {"DivivUvozev.ParticleEmitter::INTERNAL_set_rndVelocity", &SetLegacyVector<PE, SE, &ES::rndVelocity>},
        {"DivivUvozev.ParticleEmitter::get_useWorldSpace", &GetLegacySetting<PE, SE, &ES::simulateInWorldSpace>},
        {"DivivUvozev.ParticleEmitter::set_useWorldSpace", &SetLegacySetting<PE, SE, &ES::simulateInWorldSpace, bool>},
        {"DivivUvozev.ParticleEmitter::get_rndRotation", &GetLegacySetting<PE, SE, &ES::rndRotation>},
        {"DivivUvozev.ParticleEmitter::set_rndRotation", &SetLegacySetting<PE, SE, &ES::rndRotation, bool>},
        {"DivivUvozev.ParticleEmitter::get_angularVelocity", &GetLegacySetting<PE, SE, &ES::angularVelocity>},
        {"DivivUvozev.ParticleEmitter::set_angularVelocity", &SetLegacySetting<PE, SE, &ES::angularVelocity, float>},
        {"DivivUvozev.ParticleEmitter::get_rndAngularVelocity", &GetLegacySetting<PE, SE, &ES::rndAngularVelocity>},
        {"DivivUvozev.ParticleEmitter::set_rndAngularVelocity",
         &SetLegacySetting<PE, SE, &ES::rndAngularVelocity, float>},
        {"DivivUvozev.ParticleEmitter::get_particleCount", &GetEmitterParticleCount},
        {"DivivUvozev.ParticleEmitter::get_particles", &GetEmitterParticles},
        {"DivivUvozev.ParticleEmitter::set_particles", &SetEmitterParticles},
        {"DivivUvozev.ParticleEmitter::ClearParticles", &ClearEmitterParticles},
        {"DivivUvozev.ParticleEmitter::Emit", &EmitLegacyParticles},

        {"DivivUvozev.ParticleAnimator::get_doesAnimateColor", &GetLegacySetting<PA, SA, &AS::doesAnimateColor>},
        {"DivivUvozev.ParticleAnimator::set_doesAnimateColor", &SetLegacySetting<PA, SA, &AS::doesAnimateColor, bool>},
        {"DivivUvozev.ParticleAnimator::INTERNAL_get_worldRotationAxis", &GetLegacyVector<PA, SA, &AS::worldRotationAxis>},
        {"DivivUvozev.ParticleAnimator::INTERNAL_set_worldRotationAxis", &SetLegacyVector<PA, SA, &AS::worldRotationAxis>},
        {"DivivUvozev.ParticleAnimator::INTERNAL_get_localRotationAxis", &GetLegacyVector<PA, SA, &AS::localRotationAxis>},
        {"DivivUvozev.ParticleAnimator::INTERNAL_set_localRotationAxis", &SetLegacyVector<PA, SA, &AS::localRotationAxis>},
        {"DivivUvozev.ParticleAnimator::get_sizeGrow", &GetLegacySetting<PA, SA, &AS::sizeGrow>},
        {"DivivUvozev.ParticleAnimator::set_sizeGrow", &SetLegacySetting<PA, SA, &AS::sizeGrow, float>},
        {"DivivUvozev.ParticleAnimator::INTERNAL_get_rndForce", &GetLegacyVector<PA, SA, &AS::rndForce>},
        {"DivivUvozev.ParticleAnimator::INTERNAL_set_rndForce", &SetLegacyVector<PA, SA, &AS::rndForce>},
        {"DivivUvozev.ParticleAnimator::INTERNAL_get_force", &GetLegacyVector<PA, SA, &AS::force>},
        {"DivivUvozev.ParticleAnimator::INTERNAL_set_force", &SetLegacyVector<PA, SA, &AS::force>},
        {"DivivUvozev.ParticleAnimator::get_damping", &GetLegacySetting<PA, SA, &AS::damping>},
        {"DivivUvozev.ParticleAnimator::set_damping", &SetAnimatorDamping},
        {"DivivUvozev.ParticleAnimator::get_autodestruct", &GetAnimatorAutodestruct},
        {"DivivUvozev.ParticleAnimator::set_autodestruct", &SetAnimatorAutodestruct},
        {"DivivUvozev.ParticleAnimator::get_colorAnimation", &GetAnimatorColorAnimation},
        {"DivivUvozev.ParticleAnimator::set_colorAnimation", &SetAnimatorColorAnimation},

        {"DivivUvozev.WorldParticleCollider::get_bounceFactor", &GetLegacySetting<PC, SC, &CS::bounceFactor>},
        {"DivivUvozev.WorldParticleCollider::set_bounceFactor", &SetLegacySetting<PC, SC, &CS::bounceFactor, float>},
        {"DivivUvozev.WorldParticleCollider::get_collisionEnergyLoss",
         &GetLegacySetting<PC, SC, &CS::collisionEnergyLoss>},
        {"DivivUvozev.WorldParticleCollider::set_collisionEnergyLoss",
         &SetLegacySetting<PC, SC, &CS::collisionEnergyLoss, float>},
        {"DivivUvozev.WorldParticleCollider::get_collidesWith", &GetCollidesWith},
        {"DivivUvozev.WorldParticleCollider::set_collidesWith", &SetCollidesWith},
        {"DivivUvozev.WorldParticleCollider::get_sendCollisionMessage",
         &GetLegacySetting<PC, SC, &CS::sendCollisionMessage>},
        {"DivivUvozev.WorldParticleCollider::set_sendCollisionMessage",
         &SetLegacySetting<PC, SC, &CS::sendCollisionMessage, bool>},
        {"DivivUvozev.WorldParticleCollider::get_minKillVelocity", &GetLegacySetting<PC, SC, &CS::minKillVelocity>},
        {"DivivUvozev.WorldParticleCollider::set_minKillVelocity",
         &SetLegacySetting<PC, SC, &CS::minKillVelocity, float>},

        {"DivivUvozev.ParticleRenderer::get_particleRenderMode", &GetLegacySetting<PR, SR, &RS::stretchParticles>},
        {"DivivUvozev.ParticleRenderer::set_particleRenderMode", &SetRendererSetting<&RS::stretchParticles, int32_t>},
        {"DivivUvozev.ParticleRenderer::get_lengthScale", &GetLegacySetting<PR, SR, &RS::lengthScale>},
        {"DivivUvozev.ParticleRenderer::set_lengthScale", &SetRendererSetting<&RS::lengthScale, float>},
        {"DivivUvozev.ParticleRenderer::get_velocityScale", &GetLegacySetting<PR, SR, &RS::velocityScale>},
        {"DivivUvozev.ParticleRenderer::set_velocityScale", &SetRendererSetting<&RS::velocityScale, float>},
        {"DivivUvozev.ParticleRenderer::get_cameraVelocityScale", &GetLegacySetting<PR, SR, &RS::cameraVelocityScale>},
        {"DivivUvozev.ParticleRenderer::set_cameraVelocityScale", &SetRendererSetting<&RS::cameraVelocityScale, float>},
        {"DivivUvozev.ParticleRenderer::get_maxParticleSize", &GetLegacySetting<PR, SR, &RS::maxParticleSize>},
        {"DivivUvozev.ParticleRenderer::set_maxParticleSize", &SetRendererSetting<&RS::maxParticleSize, float>},
        {"DivivUvozev.ParticleRenderer::get_uvAnimationXTile", &GetSheetSetting<&UVAnimation::xTile, int32_t>},
        {"DivivUvozev.ParticleRenderer::set_uvAnimationXTile", &SetSheetSetting<&UVAnimation::xTile, int32_t>},
        {"DivivUvozev.ParticleRenderer::get_uvAnimationYTile", &GetSheetSetting<&UVAnimation::yTile, int32_t>},
        {"DivivUvozev.ParticleRenderer::set_uvAnimationYTile", &SetSheetSetting<&UVAnimation::yTile, int32_t>},
        {"DivivUvozev.ParticleRenderer::get_uvAnimationCycles", &GetSheetSetting<&UVAnimation::cycles, float>},
        {"DivivUvozev.ParticleRenderer::set_uvAnimationCycles", &SetSheetSetting<&UVAnimation::cycles, float>},
    };
    RegisterInternalCalls(calls);
}

void InstallLegacyParticleBindings()
{
    // Hands over the addresses of the registration function and of the check that goes with it,
    // rather than calling either one here.
    AddInternalCallArea({&RegisterLegacyParticleBindings, &DivivUvozev::CheckLegacyParticleInternalCalls});
}
