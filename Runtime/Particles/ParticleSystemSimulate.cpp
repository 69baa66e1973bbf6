// Advancing a particle system synchronously: prewarming, Simulate from
// scripts, and the settings that allow closed-form motion.
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticleSystemTransfer.h"
#include "Runtime/Particles/PlayingParticleSystems.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// Bounds on the loops of one prewarm; time beyond them is not simulated.
constexpr int kMaxPrewarmWraps = 2000000;
constexpr int kMaxPrewarmEmissionSteps = 10000000;
constexpr int kStretchedRenderMode = 1;

float PrewarmFixedStep()
{
    const auto* time = static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
    return time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
}

bool CurveFitsClosedForm(MinMaxCurve& curve) { return curve.IsClosedFormCompatible(); }
} // namespace

void ParticleSystem::Simulate(float t, bool restart)
{
    SyncJobs();
    // A time that is not finite simulates nothing.
    if (!std::isfinite(t))
        t = 0.0f;
    if (!restart)
    {
        m_State.playing = true;
        SimulateSynchronously(t);
        m_State.playing = false;
        m_State.needRestart = false;
        GetPlayingParticleSystems().Remove(*this);
        return;
    }
    m_InitialModule.ResetSeed(m_Settings);
    m_ShapeModule.ResetSeed(m_Settings);
    m_State.needRestart = true;
    m_State.stopEmitting = true;
    Clear(true);
    Play(false);
    if (m_State.delayRemaining > 0.0f)
    {
        const float delay = m_State.delayRemaining;
        m_State.delayRemaining = std::max(delay - t, 0.0f);
        t = std::max(t - delay, 0.0f);
    }
    float span = 0.0f;
    if (!ComputePrewarmStartTime(t, span))
    {
        m_State.needRestart = true;
        m_State.stopEmitting = true;
        Clear(true);
        return;
    }
    SimulateSynchronously(span);
    m_State.playing = false;
    m_State.needRestart = false;
    GetPlayingParticleSystems().Remove(*this);
}

void ParticleSystem::SimulateSynchronously(float t)
{
    // Closed-form regeneration is not built; the steps run one by one.
    m_State.deferSubEmission = false;
    PrepareForUpdate(t, true);
    Update(t, true, 0);
    FinishUpdate();
}

bool ParticleSystem::ComputePrewarmStartTime(float t, float& span)
{
    const float h = PrewarmFixedStep();
    const float lifetime = m_InitialModule.GetStartLifetime().GetRange().second;
    const float length = m_Settings.lengthInSec;
    if (!m_Settings.looping && lifetime + length < t)
        return false; // nothing would be alive
    if (!(h > 0.0f))
        return false;
    float chain = lifetime;
    if (m_SubModule->GetEnabled())
        chain = std::max(lifetime, GetMaxSubEmitterLifetime(lifetime));
    const float phase = std::fmod(t, h);
    span = chain + phase;
    float start = t - chain - phase;
    float sign = 1.0f;
    float g = 0.0f;
    if (!m_Settings.prewarm)
        span = std::min(span, t);
    if (!m_Settings.prewarm && start < 0.0f)
    {
        start = 0.0f;
    }
    else
    {
        sign = start < 0.0f ? -1.0f : 1.0f;
        g = std::fabs(start);
        for (int i = 0; start < 0.0f && i < kMaxPrewarmWraps; ++i)
            start += length;
    }
    m_State.time = std::fmod(start, length);
    if (!(start + h > start) || !((start + g) + h > start + g))
    {
        LogMessage("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a too "
                   "large value.",
                   0, __FILE__, __LINE__, kLogModeError, GetInstanceID(), 0);
        return false;
    }
    EmissionState pair;
    const float end = start + g;
    for (int i = 0; end > start + 0.0001f && i < kMaxPrewarmEmissionSteps; ++i)
    {
        const float v = start + h;
        if (m_EmissionModule.GetEnabled())
            m_EmissionModule.ComputeEmission(pair, Vector3f(0, 0, 0), std::fmod(start, length), std::fmod(v, length), h,
                                             length);
        if (!(v + 0.0001f < end))
            break;
        start = v;
    }
    m_State.emissionRemainder = (sign > 0.0f ? pair.remainder : 1.0f - pair.remainder) + 0.0001f;
    return true;
}

float ParticleSystem::GetMaxSubEmitterLifetime(float base) const
{
    std::vector<const ParticleSystem*> visited{this};
    return GetMaxSubEmitterLifetime(base, visited);
}

float ParticleSystem::GetMaxSubEmitterLifetime(float base, std::vector<const ParticleSystem*>& visited) const
{
    ParticleSystem* systems[3 * SubModule::kPerKind];
    const int count = m_SubModule->GetSubEmitters(systems);
    float result = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const ParticleSystem* system = systems[i];
        if (std::find(visited.begin(), visited.end(), system) != visited.end())
            continue;
        visited.push_back(system);
        const float b = base + system->m_InitialModule.GetStartLifetime().GetRange().second;
        result = std::max({result, b, system->GetMaxSubEmitterLifetime(b, visited)});
    }
    return result;
}

bool ParticleSystem::CanSimulateProcedurally() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    const ParticleSystemRenderer* renderer =
        gameObject != nullptr ? gameObject->QueryComponent<ParticleSystemRenderer>() : nullptr;
    if (renderer != nullptr && renderer->GetRenderMode() == kStretchedRenderMode)
        return false;
    return m_State.proceduralAllowed && !m_State.proceduralBlocked;
}

bool ParticleSystem::ComputeProceduralAllowed() const
{
    const std::int16_t lifetimeMode = m_InitialModule.GetStartLifetime().GetState();
    if (!m_Settings.moveWithTransform || lifetimeMode == kMinMaxRandomBetweenCurves ||
        lifetimeMode == kMinMaxRandomBetweenScalars || m_EmissionModule.GetType() == EmissionModule::kRateOverDistance)
        return false;
    if (m_ExternalForcesModule->GetEnabled() || m_ClampVelocityModule->GetEnabled() ||
        m_RotationBySpeedModule->GetEnabled() || m_CollisionModule->GetEnabled() || m_SubModule->GetEnabled())
        return false;
    if (m_RotationModule->GetEnabled() && !CurveFitsClosedForm(m_RotationModule->GetCurve()))
        return false;
    if (m_VelocityModule->GetEnabled() &&
        !(CurveFitsClosedForm(m_VelocityModule->GetX()) && CurveFitsClosedForm(m_VelocityModule->GetY()) &&
          CurveFitsClosedForm(m_VelocityModule->GetZ())))
        return false;
    if (m_ForceModule->GetEnabled() &&
        (m_ForceModule->GetRandomizePerFrame() ||
         !(CurveFitsClosedForm(m_ForceModule->GetX()) && CurveFitsClosedForm(m_ForceModule->GetY()) &&
           CurveFitsClosedForm(m_ForceModule->GetZ()))))
        return false;
    return true;
}

void ParticleSystem::OnRendererBecameInvisible()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    const ParticleSystemRenderer* renderer =
        gameObject != nullptr ? gameObject->QueryComponent<ParticleSystemRenderer>() : nullptr;
    if (renderer == nullptr || renderer->GetSceneHandle() == kInvalidSceneHandle || m_State.culled ||
        !CanSimulateProcedurally() || !IsWorldPlaying())
        return;
    m_State.culled = true;
    Clear(false);
    const auto* time = static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
    m_State.cullTime = time != nullptr ? time->GetCurTime() : 0.0;
    GetPlayingParticleSystems().Remove(*this);
}

void ParticleSystem::OnRendererBecameVisible()
{
    if (!m_State.culled)
        return;
    m_State.culled = false;
    if (m_State.stopEmitting || !m_State.playing || !IsWorldPlaying() || !CanSimulateProcedurally())
        return;
    // The time missed since culling plus the time already played.
    const auto* time = static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
    const double now = time != nullptr ? time->GetCurTime() : m_State.cullTime;
    const double played = double(m_State.time) + double(m_State.loopCount) * double(m_Settings.lengthInSec);
    Simulate(float((now - m_State.cullTime) + played), true);
    Play(true);
}
