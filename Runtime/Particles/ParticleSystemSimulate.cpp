// Advancing a particle system synchronously: prewarming, Simulate from
// scripts, and the settings that allow closed-form motion.
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleQuadGeometry.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticleSystemTransfer.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Particles/ForceModule.h"
#include "Runtime/Particles/PlayingParticleSystems.h"
#include "Runtime/Particles/RotationModules.h"
#include "Runtime/Particles/VelocityModule.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <cmath>

namespace
{
// Bounds on the loops of one prewarm; time beyond them is not simulated.
constexpr int kMaxPrewarmWraps = 2000000;
// When this many steps are used up, the remainder reached so far is taken as it stands.
constexpr int kMaxPrewarmEmissionSteps = 10000000;

// Without a time manager the step is 0, which ComputePrewarmStartTime rejects, so a restarting
// Simulate then ends with an empty system.
float PrewarmFixedStep()
{
    const auto* time = static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
    return time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
}

bool CurveFitsClosedForm(MinMaxCurve& curve) { return curve.IsClosedFormCompatible(); }
} // namespace

// Moves the system by `t` seconds and leaves it paused, off the playing list. Without `restart` it
// steps on from its present state. With it, the system is cleared and only the last stretch before
// `t` is simulated, since particles born earlier would be dead by then.
void ParticleSystem::Simulate(float t, bool restart)
{
    SyncJobs();
    // A time that is not finite simulates nothing.
    if (!std::isfinite(t))
        t = 0.0f;
    if (!restart)
    {
        m_State.playing = true;
        SimulateSynchronously(t, false);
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
    // The start delay uses up time first: with a delay of 2, t = 5 leaves 3 seconds to simulate,
    // while t = 1 leaves none and a delay of 1.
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
    SimulateSynchronously(span, CanSimulateProcedurally());
    m_State.playing = false;
    m_State.needRestart = false;
    GetPlayingParticleSystems().Remove(*this);
}

// Runs the three stages of an update back to back in the caller. The order matters: the wind zones
// and collision planes in the state last only from the preparation to the finish.
void ParticleSystem::SimulateSynchronously(float t, bool procedural)
{
    m_State.deferSubEmission = false;
    PrepareForUpdate(t, true);
    Update(t, true, 0, procedural ? UpdateMode::kProcedural : UpdateMode::kStepped);
    FinishUpdate();
}

// Finds the cycle position to start from (m_State.time), the emission remainder there and the
// `span` to simulate. With looping, lifetime 2, length 5, a fixed step of 0.25 and t = 10.1, the
// phase is 0.1, the span 2.1 and the start 8, so the cycle position is 3. On false the state may
// be partly written, and Simulate clears the system.
bool ParticleSystem::ComputePrewarmStartTime(float t, float& span)
{
    const float h = PrewarmFixedStep();
    const float lifetime = m_InitialModule.GetStartLifetime().GetRange().second;
    const float length = m_Settings.lengthInSec;
    if (!m_Settings.looping && lifetime + length < t)
        return false; // nothing would be alive
    // Written as a negation so that a NaN step is refused along with zero and negative ones; fmod
    // and the emission walk below both need a positive step.
    if (!(h > 0.0f))
        return false;
    // With sub-emitters the stretch must cover the whole chain: a particle born 4 seconds ago may
    // be dead while those it emitted still live.
    float chain = lifetime;
    if (m_SubModule->GetEnabled())
        chain = std::max(lifetime, GetMaxSubEmitterLifetime(lifetime));
    const float phase = std::fmod(t, h);
    span = chain + phase;
    float start = t - chain - phase;
    float sign = 1.0f;
    float g = 0.0f;
    // Without prewarm there is nothing before time 0: for t = 1 and lifetime 2 the start would be
    // -1, so it becomes 0 and the span 1.
    if (!m_Settings.prewarm)
        span = std::min(span, t);
    if (!m_Settings.prewarm && start < 0.0f)
    {
        start = 0.0f;
    }
    else
    {
        // A start before 0 is wrapped forward by whole cycles, keeping its distance from 0 in `g`.
        // With length 3, a start of -5 goes to -2 and then 1, with g = 5.
        sign = start < 0.0f ? -1.0f : 1.0f;
        g = std::fabs(start);
        for (int i = 0; start < 0.0f && i < kMaxPrewarmWraps; ++i)
            start += length;
    }
    m_State.time = std::fmod(start, length);
    // A float this large can swallow the step: once start + h equals start, the emission walk
    // below would make no progress. Both ends of the walk are tested, as precision is worst at the
    // far end.
    if (!(start + h > start) || !((start + g) + h > start + g))
    {
        LogMessage("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is likely a too "
                   "large value.",
                   0, __FILE__, __LINE__, kLogModeError, GetInstanceID(), 0);
        return false;
    }
    // Only the remainder of this walk is kept, not the counts: it steps the emission module over
    // `g` seconds from the start, wrapping times into the cycle, with a zero emitter velocity.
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
    // After a negative start the fraction is mirrored: a remainder of 0.3 is stored as 0.7001,
    // after a start of 0 or more as 0.3001.
    m_State.emissionRemainder = (sign > 0.0f ? pair.remainder : 1.0f - pair.remainder) + 0.0001f;
    return true;
}

// The longest summed lifetime along a chain of sub-emitters, counted from `base`, or 0 when there
// are none. With a base of 2, a sub-emitter living 3 and its own sub-emitter living 1, the answer
// is 6.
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
        // Sub-emitters can refer back to each other, so a system already seen is skipped; without
        // this the recursion would not end on a cycle. The list is shared by all branches, so a
        // system counts only on the first path that reaches it.
        if (std::find(visited.begin(), visited.end(), system) != visited.end())
            continue;
        visited.push_back(system);
        const float b = base + system->m_InitialModule.GetStartLifetime().GetRange().second;
        result = std::max({result, b, system->GetMaxSubEmitterLifetime(b, visited)});
    }
    return result;
}

// Two flags decide besides the render mode: proceduralAllowed follows from the settings, while
// proceduralBlocked is raised at run time, for example by PrepareSubEmitters on its receivers.
bool ParticleSystem::CanSimulateProcedurally() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    const ParticleSystemRenderer* renderer =
        gameObject != nullptr ? gameObject->QueryComponent<ParticleSystemRenderer>() : nullptr;
    if (renderer != nullptr && renderer->GetRenderMode() == kParticleStretched)
        return false;
    return m_State.proceduralAllowed && !m_State.proceduralBlocked;
}

// Whether the settings let a particle's state be computed from its age alone. A new module or
// option that depends on earlier steps has to be refused here, or RegenerateFromBatches would
// ignore it.
bool ParticleSystem::ComputeProceduralAllowed() const
{
    const std::int16_t lifetimeMode = m_InitialModule.GetStartLifetime().GetState();
    if (!m_Settings.moveWithTransform || lifetimeMode == kMinMaxRandomBetweenCurves ||
        lifetimeMode == kMinMaxRandomBetweenScalars || m_EmissionModule.GetType() == EmissionModule::kRateOverDistance)
        return false;
    // These act on what a particle meets or how fast it moves at each moment, which the closed
    // form does not follow, so being enabled is enough to refuse.
    if (m_ExternalForcesModule->GetEnabled() || m_ClampVelocityModule->GetEnabled() ||
        m_RotationBySpeedModule->GetEnabled() || m_CollisionModule->GetEnabled() || m_SubModule->GetEnabled())
        return false;
    if (m_RotationModule->GetEnabled() && !CurveFitsClosedForm(m_RotationModule->GetCurve()))
        return false;
    if (m_VelocityModule->GetEnabled() &&
        !(CurveFitsClosedForm(m_VelocityModule->GetX()) && CurveFitsClosedForm(m_VelocityModule->GetY()) &&
          CurveFitsClosedForm(m_VelocityModule->GetZ())))
        return false;
    // A force drawn anew each frame has no fixed curve to integrate, whatever its curves look
    // like.
    if (m_ForceModule->GetEnabled() &&
        (m_ForceModule->GetRandomizePerFrame() ||
         !(CurveFitsClosedForm(m_ForceModule->GetX()) && CurveFitsClosedForm(m_ForceModule->GetY()) &&
           CurveFitsClosedForm(m_ForceModule->GetZ()))))
        return false;
    return true;
}

// Culls only a system that can be computed in closed form, because Cull throws its particles away
// and OnRendererBecameVisible has to make them again.
void ParticleSystem::OnRendererBecameInvisible()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    const ParticleSystemRenderer* renderer =
        gameObject != nullptr ? gameObject->QueryComponent<ParticleSystemRenderer>() : nullptr;
    if (renderer == nullptr || renderer->GetSceneHandle() == kInvalidSceneHandle || m_State.culled ||
        !CanSimulateProcedurally())
        return;
    Cull();
}

void ParticleSystem::Cull()
{
    // Only a playing world culls; elsewhere the system goes on as it is.
    if (!IsWorldPlaying())
        return;
    m_State.culled = true;
    Clear(false);
    const auto* time = static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
    // The clock is kept as a double and subtracted as one later, so a short absence stays exact
    // even when the clock is large.
    m_State.cullTime = time != nullptr ? time->GetCurTime() : 0.0;
    GetPlayingParticleSystems().Remove(*this);
}

void ParticleSystem::OnRendererBecameVisible()
{
    if (!m_State.culled)
        return;
    // Lowered before the checks, so a system that was stopped while hidden does not stay marked as
    // culled.
    m_State.culled = false;
    if (m_State.stopEmitting || !m_State.playing || !IsWorldPlaying() || !CanSimulateProcedurally())
        return;
    // The time missed since culling plus the time already played.
    const auto* time = static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
    const double now = time != nullptr ? time->GetCurTime() : m_State.cullTime;
    const double played = double(m_State.time) + double(m_State.loopCount) * double(m_Settings.lengthInSec);
    // Culled at 100 and seen again at 107, with time 1.5, two loops and length 5, the system is
    // simulated to 7 + 11.5 = 18.5. Simulate leaves it paused, hence the Play that follows.
    Simulate(float((now - m_State.cullTime) + played), true);
    Play(true);
}

// Stores an emission as a batch instead of creating particles. The count is cut to the room left:
// with a maximum of 100 and 95 recorded, a total of 10 becomes a batch of 5, and a full system
// records nothing.
void ParticleSystem::RecordEmissionBatch(float t, float step, int continuous, int total)
{
    const long long existing = m_State.emissionBatchParticles;
    const long long cap =
        std::min<long long>(std::max(m_InitialModule.GetMaxNumParticles(), 0), existing + std::max(total, 0));
    if (cap <= existing)
        return;
    m_State.emissionBatches.push_back(
        {t, 0.0f, m_State.emissionRemainder, step * m_State.emissionSpacing, std::int32_t(cap - existing), continuous});
    m_State.emissionBatchParticles = cap;
}

// Rebuilds all particles from the recorded batches, so nothing in the buffer carries over from the
// previous update. Batches whose particles are all dead are dropped on the way, which frees their
// share of the particle limit.
void ParticleSystem::RegenerateFromBatches()
{
    // Room for every recorded particle at once, so the one-by-one appends never reallocate.
    m_Particles.SetCount(size_t(m_State.emissionBatchParticles));
    m_Particles.SetCount(0);

    Matrix4x4f emitter;
    if (m_Settings.moveWithTransform)
        emitter.SetIdentity();
    else
        emitter = m_State.localToWorld;
    const Vector3f gravity = m_InitialModule.GetGravity(m_Settings, m_State);
    std::vector<EmissionBatch>& batches = m_State.emissionBatches;
    for (size_t b = 0; b < batches.size();)
    {
        const EmissionBatch& batch = batches[b];
        const size_t start = m_Particles.GetCount();
        m_InitialModule.StartFromBatch(m_Settings, m_State, m_Particles, batch);
        if (m_Particles.GetCount() == start)
        {
            // Nothing of it lives any more: the last batch takes its place.
            m_State.emissionBatchParticles -= batch.count;
            // `batch` refers to this very slot, so its count is taken off the sum before the slot
            // is overwritten. `b` stays put, since the batch moved here has yet to be handled.
            batches[b] = batches.back();
            batches.pop_back();
            continue;
        }
        if (m_ShapeModule.GetEnabled())
            m_ShapeModule.Start(m_State, m_Particles, emitter, start);
        const float normalizedTime = batch.time / m_Settings.lengthInSec;
        for (size_t i = start; i < m_Particles.GetCount(); ++i)
        {
            const float speed = DrawStartSpeed(m_Particles, i, normalizedTime);
            // The age the batch start gave the particle, so its motion and its lifetime agree.
            const float age = m_Particles.startLifetime[i] - m_Particles.lifetime[i];
            // The start direction becomes a velocity, then gravity is integrated over the age:
            // speed 10 upwards, gravity -10 and age 1 give a rise of 10 - 5 = 5 and a velocity of
            // 0.
            const Vector3f velocity = m_Particles.velocity[i] * speed;
            m_Particles.position[i] += velocity * age + gravity * (0.5f * age * age);
            m_Particles.velocity[i] = velocity + gravity * age;
        }
        ++b;
    }
    // These add to the finished start motion, so they run once over the whole buffer, after the
    // last batch.
    if (m_RotationModule->GetEnabled())
        m_RotationModule->StartProcedural(m_Particles);
    if (m_VelocityModule->GetEnabled())
        m_VelocityModule->StartProcedural(m_Settings, m_State, m_Particles);
    if (m_ForceModule->GetEnabled())
        m_ForceModule->UpdateProcedural(m_Settings, m_State, m_Particles);
}

// Builds a box around every place a particle could reach in the longest lifetime, without looking
// at the particles. Emission is taken along z: speeds 1 to 5 and lifetime 2 give z from 0 to 10,
// and a negative speed extends the box backwards.
void ParticleSystem::UpdateProceduralBounds()
{
    const auto [lowLifetime, lifetime] = m_InitialModule.GetStartLifetime().GetRange();
    (void)lowLifetime;
    const auto [lowSpeed, highSpeed] = m_InitialModule.GetStartSpeed().GetRange();
    MinMaxAABB box;
    box.Encapsulate(Vector3f(0, 0, 0));
    box.Encapsulate(Vector3f(0, 0, lowSpeed * lifetime));
    box.Encapsulate(Vector3f(0, 0, highSpeed * lifetime));
    if (m_ShapeModule.GetEnabled())
    {
        MinMaxAABB shape;
        m_ShapeModule.GetProceduralBounds(shape.m_Min, shape.m_Max, m_State.emitterScale, lowSpeed * lifetime,
                                          highSpeed * lifetime);
        box.Encapsulate(shape.m_Min);
        box.Encapsulate(shape.m_Max);
    }
    // Gravity widens only the side it pulls towards: -10 in y over 2 seconds lowers the minimum by
    // 20 and leaves the maximum, as a young particle has hardly fallen.
    const Vector3f fall = m_InitialModule.GetGravity(m_Settings, m_State) * (0.5f * lifetime * lifetime);
    for (int axis = 0; axis < 3; ++axis)
        (fall[axis] > 0.0f ? box.m_Max[axis] : box.m_Min[axis]) += fall[axis];
    // A newborn particle has not moved yet: each displacement range holds zero.
    auto addRange = [&box](MinMaxAABB range) {
        range.Encapsulate(Vector3f(0, 0, 0));
        // Independent displacements add up end to end: a box from 0 to 4 and a range from -1 to 3
        // give -1 to 7.
        box.m_Min += range.m_Min;
        box.m_Max += range.m_Max;
    };
    if (m_VelocityModule->GetEnabled())
        addRange(m_VelocityModule->GetPositionRange(m_State.localToWorld, lifetime));
    if (m_ForceModule->GetEnabled())
        addRange(m_ForceModule->CalculateBounds(m_State.localToWorld, lifetime));
    m_State.boundsMin = box.m_Min;
    m_State.boundsMax = box.m_Max;
}
