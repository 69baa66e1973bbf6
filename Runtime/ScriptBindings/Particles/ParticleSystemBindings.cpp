// Natives of the script ParticleSystem and ParticleSystemRenderer. Each waits for the frame's particle
// jobs first: scripts run while the jobs of the frame may still simulate.
#include "Runtime/ScriptBindings/Particles/ParticleSystemBindings.h"

#include "Runtime/Core/Math/ColorPacking.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Particles/ParticleSystemInternalCalls.h"

#include <algorithm>
#include <cmath>

namespace
{
namespace S = DivivUvozev;

::ParticleSystem& Self(S::ParticleSystem* self)
{
    ::ParticleSystem& system = ScriptingObjectToChecked<::ParticleSystem>(self);
    ::ParticleSystem::SyncJobs();
    // The wait sits between the lookup and the return, so a native that reaches its component only
    // through Self cannot read or write it before the jobs are synced.
    return system;
}

// Numbers from scripts that are not finite read as 0.
float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

// A start value becomes one constant; the initial module's clamps follow.
void SetStartValue(::ParticleSystem& system, MinMaxCurve& curve, float value)
{
    // Changing the state first turns a curve or a range into a plain constant; with the scalar
    // alone, the old state would still decide how the curve is evaluated.
    curve.SetState(kMinMaxScalar);
    curve.SetScalar(FiniteOrZero(value));
    // The check runs after the write because it works on the stored value: a lifetime of 0 goes in
    // as 0 and reads back as 0.05. The filter above has already turned NaN and infinity into 0.
    system.GetInitialModule().CheckConsistency();
}

void Play(S::ParticleSystem* self) { Self(self).Play(true); }
void Stop(S::ParticleSystem* self) { Self(self).Stop(); }
// A time of NaN or infinity becomes 0, so with restart set the system is left at the start of a
// cycle with no particles.
void Simulate(S::ParticleSystem* self, float t, bool restart) { Self(self).Simulate(FiniteOrZero(t), restart); }
// Clearing removes the particles but leaves the play state alone: a playing system still answers
// true to GetIsPlaying afterwards.
void Clear(S::ParticleSystem* self) { Self(self).Clear(false); }
bool GetIsPlaying(S::ParticleSystem* self) { return Self(self).IsPlaying(); }
int32_t GetParticleCount(S::ParticleSystem* self) { return int32_t(Self(self).GetParticleCount()); }
float GetTime(S::ParticleSystem* self) { return Self(self).GetState().time; }

void SetTime(S::ParticleSystem* self, float value)
{
    ::ParticleSystem& system = Self(self);
    // The value is filtered before the clamp because std::clamp hands NaN back unchanged. With a
    // length of 5, a value of 99 gives 5, -1 gives 0 and NaN gives 0. The length must not be below
    // 0, since std::clamp needs ordered bounds.
    system.GetState().time = std::clamp(FiniteOrZero(value), 0.0f, system.GetSettings().lengthInSec);
}

float GetDuration(S::ParticleSystem* self) { return Self(self).GetSettings().lengthInSec; }
// Returns the scalar of the rate curve without looking at the curve's state.
float GetEmissionRate(S::ParticleSystem* self) { return Self(self).GetEmissionModule().GetRate().GetScalar(); }

void SetEmissionRate(S::ParticleSystem* self, float value)
{
    MinMaxCurve& rate = Self(self).GetEmissionModule().GetRate();
    rate.SetState(kMinMaxScalar);
    // The comparison is false for NaN and for negative numbers, so both give 0. Positive infinity
    // passes it and is then turned into 0 by the filter. No consistency check follows, so this
    // line alone keeps the rate finite and not negative.
    rate.SetScalar(value > 0.0f ? FiniteOrZero(value) : 0.0f);
}

bool GetEnableEmission(S::ParticleSystem* self) { return Self(self).GetEmissionModule().GetEnabled(); }
void SetEnableEmission(S::ParticleSystem* self, bool value) { Self(self).GetEmissionModule().SetEnabled(value); }

// Member is a pointer to a field of the settings, so one body serves several properties. The
// return type is deduced from the field and returned by value, which means that changing a field's
// type also changes the signature of the native in the table.
template <auto Member>
auto GetSetting(S::ParticleSystem* self)
{
    return Self(self).GetSettings().*Member;
}

// T is spelled out in the table, because taking the function's address supplies no argument to
// deduce it from.
template <auto Member, class T>
void SetSetting(S::ParticleSystem* self, T value)
{
    ::ParticleSystem& system = Self(self);
    // The value is stored unfiltered and SettingsChanged then runs on the stored settings, so the
    // two lines must keep this order. The tests read an infinite playback speed and a start delay
    // of -2 back as 0.
    system.GetSettings().*Member = value;
    system.SettingsChanged();
}

// This getter and the three below return the stored constant, after the limits of the initial
// module: what a script reads may differ from what it wrote.
float GetStartLifetime(S::ParticleSystem* self) { return Self(self).GetInitialModule().GetStartLifetime().GetScalar(); }
float GetStartSpeed(S::ParticleSystem* self) { return Self(self).GetInitialModule().GetStartSpeed().GetScalar(); }
float GetStartSize(S::ParticleSystem* self) { return Self(self).GetInitialModule().GetStartSize().GetScalar(); }
float GetStartRotation(S::ParticleSystem* self) { return Self(self).GetInitialModule().GetStartRotation().GetScalar(); }

void SetStartLifetime(S::ParticleSystem* self, float value)
{
    ::ParticleSystem& system = Self(self);
    // The curve is passed by reference out of the same module that SetStartValue checks
    // afterwards. Working on a copy would leave the system unchanged.
    SetStartValue(system, system.GetInitialModule().GetStartLifetime(), value);
}

void SetStartSpeed(S::ParticleSystem* self, float value)
{
    ::ParticleSystem& system = Self(self);
    SetStartValue(system, system.GetInitialModule().GetStartSpeed(), value);
}

void SetStartSize(S::ParticleSystem* self, float value)
{
    ::ParticleSystem& system = Self(self);
    SetStartValue(system, system.GetInitialModule().GetStartSize(), value);
}

void SetStartRotation(S::ParticleSystem* self, float value)
{
    ::ParticleSystem& system = Self(self);
    SetStartValue(system, system.GetInitialModule().GetStartRotation(), value);
}

void GetStartColor(S::ParticleSystem* self, S::Color* out)
{
    // Only maxColor is read, which is the field SetStartColor writes. Its channels are bytes, so a
    // script that wrote 0.5 reads 128 / 255, about 0.502.
    const ColorRGBA32 c = Self(self).GetInitialModule().GetStartColor().maxColor;
    *out = S::Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

void SetStartColor(S::ParticleSystem* self, S::Color* value)
{
    MinMaxGradient& color = Self(self).GetInitialModule().GetStartColor();
    // The single-colour state goes with maxColor; a gradient or a range set up before is no longer
    // what the start colour stands for.
    color.minMaxState = kMinMaxGradientColor;
    // Packing limits the channels to bytes: (1, 0.5, 2, -1) is stored as (255, 128, 255, 0).
    color.maxColor = PackColor(ToEngine(*value));
}

float GetGravityModifier(S::ParticleSystem* self) { return Self(self).GetInitialModule().GetGravityModifier(); }

void SetGravityModifier(S::ParticleSystem* self, float value)
{
    Self(self).GetInitialModule().SetGravityModifier(FiniteOrZero(value));
}

int32_t GetMaxParticles(S::ParticleSystem* self) { return Self(self).GetInitialModule().GetMaxNumParticles(); }
// The count is handed on as it comes; a script that sets -4 reads 0 back.
void SetMaxParticles(S::ParticleSystem* self, int32_t value) { Self(self).GetInitialModule().SetMaxNumParticles(value); }

::ParticleSystemRenderer& RendererSelf(S::ParticleSystemRenderer* self)
{
    ::ParticleSystemRenderer& renderer = ScriptingObjectToChecked<::ParticleSystemRenderer>(self);
    ::ParticleSystem::SyncJobs();
    // SyncJobs is static and takes no system, so the wait is not limited to the system that this
    // renderer draws.
    return renderer;
}

int32_t GetRenderMode(S::ParticleSystemRenderer* self) { return RendererSelf(self).GetRenderMode(); }
// The script's enumeration crosses as a plain integer, so its values must match the engine's
// modes; Stretch arrives as 1.
void SetRenderMode(S::ParticleSystemRenderer* self, int32_t mode) { RendererSelf(self).SetRenderMode(mode); }

// The getter is a template argument, which gives each number property its own function address for
// the table while sharing the body.
template <float (::ParticleSystemRenderer::*Get)() const>
float GetRendererNumber(S::ParticleSystemRenderer* self)
{
    return (RendererSelf(self).*Get)();
}

template <void (::ParticleSystemRenderer::*Set)(float)>
void SetRendererNumber(S::ParticleSystemRenderer* self, float value)
{
    ::ParticleSystemRenderer& renderer = RendererSelf(self);
    (renderer.*Set)(FiniteOrZero(value));
    // Limits are applied to the renderer after the write: a maximum particle size of -2 reads back
    // as 0. NaN is already 0 by then.
    renderer.CheckConsistency();
}

Ref<S::Mesh> GetRendererMesh(S::ParticleSystemRenderer* self)
{
    // Scripts see one mesh, the one in slot 0. Reading it back gives the same script object that
    // was set, so scripts can compare meshes by reference.
    return ScriptingWrapperFor<S::Mesh>(static_cast<::Mesh*>(RendererSelf(self).GetMesh(0)));
}

void SetRendererMesh(S::ParticleSystemRenderer* self, S::Mesh* mesh)
{
    ::ParticleSystemRenderer& renderer = RendererSelf(self);
    // The mesh is stored by instance ID rather than by pointer. A null script mesh empties the
    // slot.
    renderer.SetMesh(0, PPtr<::Mesh>(PPtrFromScriptingObject(mesh).GetInstanceID()));
    // The renderer keeps a mesh cache beside the slots. Rebuilding it here makes the new mesh, or
    // its absence, show in GetCachedMesh before the native returns.
    renderer.RebuildMeshCache();
}
} // namespace

void RegisterParticleSystemBindings()
{
    using PS = ParticleSystemMainSettings;
    // The names are plain strings, so a misspelt one still compiles;
    // CheckParticleSystemInternalCalls is what reports a script slot left without its native. A
    // new script property needs its entry here. The two INTERNAL_ entries pass their colour
    // through a pointer instead of by value.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.ParticleSystem::Play", &Play},
        {"DivivUvozev.ParticleSystem::Stop", &Stop},
        {"DivivUvozev.ParticleSystem::Simulate", &Simulate},
        {"DivivUvozev.ParticleSystem::Clear", &Clear},
        {"DivivUvozev.ParticleSystem::get_isPlaying", &GetIsPlaying},
        {"DivivUvozev.ParticleSystem::get_particleCount", &GetParticleCount},
        {"DivivUvozev.ParticleSystem::get_time", &GetTime},
        {"DivivUvozev.ParticleSystem::set_time", &SetTime},
        {"DivivUvozev.ParticleSystem::get_duration", &GetDuration},
        {"DivivUvozev.ParticleSystem::get_emissionRate", &GetEmissionRate},
        {"DivivUvozev.ParticleSystem::set_emissionRate", &SetEmissionRate},
        {"DivivUvozev.ParticleSystem::get_enableEmission", &GetEnableEmission},
        {"DivivUvozev.ParticleSystem::set_enableEmission", &SetEnableEmission},
        {"DivivUvozev.ParticleSystem::get_loop", &GetSetting<&PS::looping>},
        {"DivivUvozev.ParticleSystem::set_loop", &SetSetting<&PS::looping, bool>},
        {"DivivUvozev.ParticleSystem::get_playOnAwake", &GetSetting<&PS::playOnAwake>},
        {"DivivUvozev.ParticleSystem::set_playOnAwake", &SetSetting<&PS::playOnAwake, bool>},
        {"DivivUvozev.ParticleSystem::get_startDelay", &GetSetting<&PS::startDelay>},
        {"DivivUvozev.ParticleSystem::set_startDelay", &SetSetting<&PS::startDelay, float>},
        {"DivivUvozev.ParticleSystem::get_playbackSpeed", &GetSetting<&PS::speed>},
        {"DivivUvozev.ParticleSystem::set_playbackSpeed", &SetSetting<&PS::speed, float>},
        {"DivivUvozev.ParticleSystem::get_startLifetime", &GetStartLifetime},
        {"DivivUvozev.ParticleSystem::set_startLifetime", &SetStartLifetime},
        {"DivivUvozev.ParticleSystem::get_startSpeed", &GetStartSpeed},
        {"DivivUvozev.ParticleSystem::set_startSpeed", &SetStartSpeed},
        {"DivivUvozev.ParticleSystem::get_startSize", &GetStartSize},
        {"DivivUvozev.ParticleSystem::set_startSize", &SetStartSize},
        {"DivivUvozev.ParticleSystem::get_startRotation", &GetStartRotation},
        {"DivivUvozev.ParticleSystem::set_startRotation", &SetStartRotation},
        {"DivivUvozev.ParticleSystem::INTERNAL_get_startColor", &GetStartColor},
        {"DivivUvozev.ParticleSystem::INTERNAL_set_startColor", &SetStartColor},
        {"DivivUvozev.ParticleSystem::get_gravityModifier", &GetGravityModifier},
        {"DivivUvozev.ParticleSystem::set_gravityModifier", &SetGravityModifier},
        {"DivivUvozev.ParticleSystem::get_maxParticles", &GetMaxParticles},
        {"DivivUvozev.ParticleSystem::set_maxParticles", &SetMaxParticles},
        {"DivivUvozev.ParticleSystemRenderer::get_renderMode", &GetRenderMode},
        {"DivivUvozev.ParticleSystemRenderer::set_renderMode", &SetRenderMode},
        {"DivivUvozev.ParticleSystemRenderer::get_lengthScale", &GetRendererNumber<&::ParticleSystemRenderer::GetLengthScale>},
        {"DivivUvozev.ParticleSystemRenderer::set_lengthScale", &SetRendererNumber<&::ParticleSystemRenderer::SetLengthScale>},
        {"DivivUvozev.ParticleSystemRenderer::get_velocityScale",
         &GetRendererNumber<&::ParticleSystemRenderer::GetVelocityScale>},
        {"DivivUvozev.ParticleSystemRenderer::set_velocityScale",
         &SetRendererNumber<&::ParticleSystemRenderer::SetVelocityScale>},
        {"DivivUvozev.ParticleSystemRenderer::get_cameraVelocityScale",
         &GetRendererNumber<&::ParticleSystemRenderer::GetCameraVelocityScale>},
        {"DivivUvozev.ParticleSystemRenderer::set_cameraVelocityScale",
         &SetRendererNumber<&::ParticleSystemRenderer::SetCameraVelocityScale>},
        {"DivivUvozev.ParticleSystemRenderer::get_maxParticleSize",
         &GetRendererNumber<&::ParticleSystemRenderer::GetMaxParticleSize>},
        {"DivivUvozev.ParticleSystemRenderer::set_maxParticleSize",
         &SetRendererNumber<&::ParticleSystemRenderer::SetMaxParticleSize>},
        {"DivivUvozev.ParticleSystemRenderer::get_mesh", &GetRendererMesh},
        {"DivivUvozev.ParticleSystemRenderer::set_mesh", &SetRendererMesh},
    };
    RegisterInternalCalls(calls);
}

void InstallParticleSystemBindings()
{
    // This only adds the pair to the list. The natives are registered when the registration
    // callback runs at runtime start, so an area has to be added before that.
    AddInternalCallArea({&RegisterParticleSystemBindings, &DivivUvozev::CheckParticleSystemInternalCalls});
}
