// The frame of the particle systems and the simulation of one system.
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/MessageData.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Particles/CollisionModule.h"
#include "Runtime/Particles/ParticleQuadGeometry.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/ParticleSystemTransfer.h"
#include "Runtime/Particles/PlayingParticleSystems.h"
#include "Runtime/Particles/SeededRandom01.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// BeginUpdateAll skips shorter frames, and PrepareForUpdate keeps the old emitter velocity rather
// than divide by so little time.
constexpr float kMinFrameTime = 0.0001f;
// A speed far above any effect's would otherwise make one update run
// without end; time beyond this many steps is dropped.
constexpr int kMaxStepsPerUpdate = 10000;

const TimeManager* FrameTimeManager()
{
    return static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
}

float FrameDeltaTime()
{
    const TimeManager* time = FrameTimeManager();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

// The scheduler hands over a single pointer, so step time and ray budget are read from the system,
// where they were stored before the job was submitted.
void* RunParticleSystemJob(void* userData)
{
    auto* system = static_cast<ParticleSystem*>(userData);
    system->Update(system->GetJobStepTime(), false, system->GetRaycastBudget());
    return nullptr;
}

// Shares the quality level's ray budget among the systems that collide
// with the world this frame.
void DistributeRaycastBudget(DynamicArray<ParticleSystem*>& systems)
{
    int budgeted = 0;
    for (ParticleSystem* system : systems)
    {
        system->UpdateCollisionPeriod();
        system->SetRaycastBudget(0);
        if (!system->NeedsWorldCollision())
            continue;
        // A quality of 0 or less gets one ray per particle outside the shared budget. The min
        // keeps the size_t count within int before the cast.
        if (system->GetCollisionModule().GetQuality() <= 0)
            system->SetRaycastBudget(int(std::min<size_t>(system->GetParticleCount(), size_t(INT32_MAX))));
        else
            ++budgeted;
    }
    if (budgeted > 0)
    {
        const QualitySettings* quality = TryGetQualitySettings();
        int remaining = quality != nullptr ? std::max(quality->GetCurrent().particleRaycastBudget, 0) : 0;
        const int share = remaining / budgeted;
        // The test must match the counting loop above, or the shares would not add up to the
        // budget.
        auto budgetedSystems = [&](auto&& f) {
            for (ParticleSystem* system : systems)
                if (system->NeedsWorldCollision() && system->GetCollisionModule().GetQuality() >= 1)
                    f(*system, int(std::min<size_t>(system->GetParticleCount(), size_t(INT32_MAX))));
        };
        // First pass: a system takes the equal share or its particle count, whichever is smaller.
        // With 100 rays and systems of 10, 60 and 80 particles the share is 33, they get 10, 33
        // and 33, and 24 rays remain.
        budgetedSystems([&](ParticleSystem& system, int count) {
            const int budget = std::min(share, count);
            system.SetRaycastBudget(budget);
            remaining = std::max(remaining - budget, 0);
        });
        // Second pass: the leftover goes out in list order until it is used up. In the same
        // example the second system takes all 24 and ends at 57, while the third stays at 33.
        budgetedSystems([&](ParticleSystem& system, int count) {
            const int extra = std::min(count - system.GetRaycastBudget(), remaining);
            system.SetRaycastBudget(system.GetRaycastBudget() + extra);
            remaining -= extra;
        });
    }
    // The countdowns move on last, because NeedsWorldCollision tests them for zero and its answer
    // must stay the same through the loops above.
    for (ParticleSystem* system : systems)
        system->AdvanceCollisionCountdown();
}
// "OnParticleCollision" to the system's object and to each object its
// particles hit in the last update, once per hit object (the events are
// sorted by it).
void SendCollisionMessages(ParticleSystem& system)
{
    Ruvov::GameObject* self = system.GetGameObjectPtr();
    const DynamicArray<ParticleCollisionEvent>& events = system.GetParticles().collisionEvents.GetPrevious();
    for (size_t i = 0; i < events.size(); ++i)
    {
        const int target = events[i].rigidbodyOrColliderInstanceID;
        // Equal ids are neighbours, so a look at the entry before is enough: ids 7, 7, 9 give one
        // pair of messages for 7 and one for 9.
        if (i > 0 && target == events[i - 1].rigidbodyOrColliderInstanceID)
            continue;
        Object* object = Object::IDToPointer(target);
        if (object == nullptr || !object->Is<Ruvov::Component>() || self == nullptr)
            continue;
        Ruvov::GameObject* other = static_cast<Ruvov::Component*>(object)->GetGameObjectPtr();
        if (other == nullptr)
            continue;
        MessageData withOther = MessageData::Pointer(Ruvov::GameObject::kClassID, other);
        MessageData withSelf = MessageData::Pointer(Ruvov::GameObject::kClassID, self);
        self->SendMessageAny(kOnParticleCollision, withOther);
        other->SendMessageAny(kOnParticleCollision, withSelf);
    }
}
} // namespace

// Prepares the playing systems, divides the ray budget and submits one job per system. On return
// the ray-casting jobs are done but the others may still be running, so particles must not be read
// before SyncJobs.
void ParticleSystem::BeginUpdateAll()
{
    const float dt = FrameDeltaTime();
    if (dt < kMinFrameTime)
        return;
    PlayingParticleSystems& playing = GetPlayingParticleSystems();
    DynamicArray<ParticleSystem*>& systems = playing.systems;
    for (size_t i = 0; i < systems.size();)
    {
        ParticleSystem& system = *systems[i];
        if (!system.IsGameObjectActive())
        {
            playing.Remove(system);
            continue; // the system moved here is prepared too
        }
        // Set before PrepareForUpdate, which reads the flag to decide whether to reserve the sub
        // emission queue; FinishUpdate clears it.
        system.m_State.deferSubEmission = true;
        system.PrepareForUpdate(dt, false);
        ++i;
    }
    playing.jobsPending = true;
    DistributeRaycastBudget(systems);

    // Each group is opened with the number of jobs it will get, so this count and the choice of
    // group below must use the same test.
    int raycasting = 0;
    for (ParticleSystem* system : systems)
        raycasting += system->GetRaycastBudget() > 0 ? 1 : 0;
    const int others = int(systems.size()) - raycasting;
    JobScheduler* scheduler = GetJobScheduler();
    playing.raycastGroup = scheduler != nullptr && raycasting > 0 ? scheduler->BeginGroup(raycasting) : -1;
    playing.otherGroup = scheduler != nullptr && others > 0 ? scheduler->BeginGroup(others) : -1;
    for (ParticleSystem* system : systems)
    {
        system->SetJobStepTime(dt);
        const int group = system->GetRaycastBudget() > 0 ? playing.raycastGroup : playing.otherGroup;
        // Without a scheduler or a group the update runs here and now.
        if (group < 0 || !scheduler->SubmitJob(group, &RunParticleSystemJob, system))
            RunParticleSystemJob(system);
    }
    if (playing.raycastGroup >= 0)
        scheduler->WaitForGroup(playing.raycastGroup);
    playing.raycastGroup = -1;
}

// Waits for the jobs BeginUpdateAll left running, then runs FinishUpdate for the listed systems.
// Once jobsPending is cleared, further calls return at once.
void ParticleSystem::SyncJobs()
{
    PlayingParticleSystems& playing = GetPlayingParticleSystems();
    if (!playing.jobsPending)
        return;
    if (playing.otherGroup >= 0)
    {
        if (JobScheduler* scheduler = GetJobScheduler())
            scheduler->WaitForGroup(playing.otherGroup);
        playing.otherGroup = -1;
    }
    if (FrameDeltaTime() < kMinFrameTime)
        return;
    // The size is read anew each round, so a system appended to the list while another one
    // finishes is reached as well.
    for (size_t i = 0; i < playing.systems.size(); ++i)
        playing.systems[i]->FinishUpdate();
    playing.jobsPending = false;
}

void ParticleSystem::EndUpdateAll()
{
    SyncJobs();
    PlayingParticleSystems& playing = GetPlayingParticleSystems();
    // By index: a message handler may stop or destroy systems.
    for (size_t i = 0; i < playing.systems.size(); ++i)
    {
        ParticleSystem& system = *playing.systems[i];
        if (system.IsGameObjectActive() && system.m_CollisionModule->GetCollisionMessages())
        {
            // The swap turns the events of the finished update into the previous buffer, which is
            // the one SendCollisionMessages reads.
            system.m_Particles.collisionEvents.SwapCollisionEventBuffers();
            SendCollisionMessages(system);
        }
    }
    for (size_t i = 0; i < playing.systems.size();)
    {
        ParticleSystem& system = *playing.systems[i];
        // A system that stopped emitting stays listed until its last particle is gone, so that the
        // living ones keep being simulated.
        if (system.GetParticleCount() == 0 && system.m_State.playing && system.m_State.stopEmitting)
        {
            system.m_State.playing = false;
            // Remove moves the last system into this slot, so i stays put to look at that one
            // next.
            playing.Remove(system);
            continue;
        }
        ++i;
    }
}

void ParticleSystem::PrepareForUpdate(float dt, bool fixedStep)
{
    if (Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetTransform() : nullptr)
    {
        // Read before SetLocalToWorld overwrites it. An emitter that moved 0.5 units in 0.02
        // seconds gets a velocity of 25 units per second.
        const Vector3f previous = m_State.localToWorld.GetPosition();
        m_State.SetLocalToWorld(transform->GetLocalToWorldMatrixNoScale());
        m_State.emitterScale = transform->GetWorldScaleLossy();
        if (m_State.playing && dt > kMinFrameTime)
            m_State.emitterVelocity =
                m_Settings.moveWithTransform ? Vector3f(0, 0, 0) : (transform->GetPosition() - previous) / dt;
    }
    MergeStagingBuffer();
    // Both buffers get the array, so that staged particles can be merged into the main buffer with
    // the same set of fields.
    if (m_RotationModule->GetEnabled() || m_RotationBySpeedModule->GetEnabled())
    {
        m_Particles.EnableAngularVelocity();
        m_Staging.EnableAngularVelocity();
    }
    if (m_SubModule->GetEnabled())
    {
        const int births = m_SubModule->CountSubEmitters(SubModule::kBirth);
        if (births >= 1)
        {
            m_Particles.SetSubEmitterAccumulatorCount(births);
            m_Staging.SetSubEmitterAccumulatorCount(births);
        }
    }
    const int records = PrepareSubEmitters();
    if (m_State.deferSubEmission)
    {
        // Multiplied as long long because the product can exceed int: 50000 times 50000 is 2.5
        // billion. The capped result is reserved here, ahead of the update.
        const long long wanted = records > 0 ? (long long)(records) * EstimateEmissionCount(dt, fixedStep) : 0;
        m_State.subEmissionCapacity = int(std::min<long long>(wanted, kMaxQueuedSubEmissions));
        m_State.subEmissionQueue.clear();
        m_State.subEmissionQueue.reserve(size_t(m_State.subEmissionCapacity));
    }
    if (m_ExternalForcesModule->GetEnabled())
        ExternalForcesModule::PrepareWindZones(m_State);
    if (m_CollisionModule->GetEnabled())
        m_CollisionModule->PrepareFrame(m_Settings, m_State);
}

void ParticleSystem::Update(float dt, bool fixedStep, int raycastBudget, UpdateMode mode)
{
    m_State.raycastBudget = raycastBudget;
    const float scaledDt = std::max(0.0f, m_Settings.speed) * dt;
    float step = scaledDt;
    // Long times are cut into equal steps no longer than kMaxStep: 2.5 times kMaxStep becomes 3
    // steps of about 0.83 times kMaxStep. With fixedStep the time manager sets the step, and
    // without a manager it is 0, which the check below turns away.
    if (fixedStep)
    {
        const TimeManager* time = FrameTimeManager();
        step = time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
    }
    else if (scaledDt > kMaxStep)
        step = scaledDt / std::ceil(scaledDt / kMaxStep);
    // NaN and infinite steps do nothing, like steps too short to matter.
    if (!(step >= 0.00001f) || !std::isfinite(scaledDt))
        return;
    if (m_State.playing)
    {
        m_State.stepTimeAccumulator = std::min(m_State.stepTimeAccumulator + scaledDt, step * kMaxStepsPerUpdate);
        // Emission by distance is done once for the whole update, ahead of the steps; the other
        // types emit inside UpdateFixedSteps.
        if (m_EmissionModule.GetType() == EmissionModule::kRateOverDistance)
        {
            float end = m_State.time + m_State.stepTimeAccumulator;
            // With a length of 5, a time of 4.9 and 0.3 accumulated, a looping system ends at 0.2
            // and any other at 5.
            end = m_Settings.looping ? std::fmod(end, m_Settings.lengthInSec) : std::min(end, m_Settings.lengthInSec);
            EmissionCount count;
            if (m_EmissionModule.GetEnabled())
                count = ComputeEmission(m_State.time, end, scaledDt);
            EmitForStep(end, scaledDt, count.continuous, count.total, 0.0f);
        }
        UpdateFixedSteps(step, mode);
        if (mode == UpdateMode::kProcedural)
            RegenerateFromBatches();
    }
    UpdateBounds();
}

// The module works on a copy of the spacing and remainder. Both are written back, so the next call
// carries on from here and EmitForStep can place the new particles with the same values.
EmissionCount ParticleSystem::ComputeEmission(float t0, float t1, float dt)
{
    EmissionState pair{m_State.emissionSpacing, m_State.emissionRemainder};
    const EmissionCount count =
        m_EmissionModule.ComputeEmission(pair, m_State.emitterVelocity, t0, t1, dt, m_Settings.lengthInSec);
    m_State.emissionSpacing = pair.spacing;
    m_State.emissionRemainder = pair.remainder;
    return count;
}

// Runs whole steps off the accumulated time and leaves the rest for the next update. Within a step
// the clock moves first, then the living particles, and emission follows, so newborns are not
// moved by the full step of their birth.
void ParticleSystem::UpdateFixedSteps(float step, UpdateMode mode)
{
    const bool procedural = mode == UpdateMode::kProcedural;
    if (m_State.delayRemaining > 0.0f)
    {
        // The start delay uses up time before the steps do. With a delay of 0.02, an accumulated
        // 0.05 leaves 0.03 to simulate, while 0.01 leaves nothing and shortens the delay to 0.01.
        const float accumulated = m_State.stepTimeAccumulator;
        m_State.stepTimeAccumulator = std::max(accumulated - m_State.delayRemaining, 0.0f);
        m_State.delayRemaining = std::max(m_State.delayRemaining - accumulated, 0.0f);
    }
    if (m_State.stepTimeAccumulator < step)
        return;
    // Tells newborns how many steps are still to come. The loop subtracts in floating point and
    // may not run exactly this often, so the value derived from n is held at 0 or above.
    const int n = int(m_State.stepTimeAccumulator / step);
    // The closed form ages every batch by each step; it adds the time of
    // all steps once at the end instead, a newer batch having been given
    // minus the time before it.
    float batchTime = 0.0f;
    for (int i = 0; m_State.stepTimeAccumulator >= step; ++i)
    {
        const float t0 = m_State.time;
        AdvanceTime(step);
        const float t1 = m_State.time;
        // The flag is set before the emission test below, so the step that reaches the end of a
        // system without looping emits nothing.
        if (!m_Settings.looping && t1 >= m_Settings.lengthInSec)
        {
            m_State.needRestart = true;
            m_State.stopEmitting = true;
        }
        if (procedural)
            batchTime += step;
        else
            UpdateStep(0, step);
        if (m_EmissionModule.GetType() != EmissionModule::kRateOverDistance && !m_State.stopEmitting)
        {
            EmissionCount count;
            if (m_EmissionModule.GetEnabled())
                count = ComputeEmission(t0, t1, step);
            if (procedural)
            {
                // Aged by the steps after this one once the loop is over.
                const size_t recorded = m_State.emissionBatches.size();
                RecordEmissionBatch(t1, step, count.continuous, count.total);
                // With three steps of 0.02, a batch from the first gets -0.02 and ends at 0.06 -
                // 0.02 = 0.04. The sizes are compared because recording may add nothing, and
                // back() would then be an older batch or none.
                if (m_State.emissionBatches.size() > recorded)
                    m_State.emissionBatches.back().age = -batchTime;
            }
            else
                EmitForStep(t1, step, count.continuous, count.total, float(std::max(n - 1 - i, 0)));
        }
        m_State.stepTimeAccumulator -= step;
        MergeStagingBuffer();
        if (!procedural && m_State.stepTimeAccumulator >= step && m_ExternalForcesModule->GetEnabled())
            UpdateBounds();
    }
    if (procedural)
        for (EmissionBatch& batch : m_State.emissionBatches)
            batch.age += batchTime;
}

void ParticleSystem::AdvanceTime(float dt)
{
    m_State.time += dt;
    // Requests already in the queue gain the time of the steps that follow their own.
    for (SubEmissionRequest& request : m_State.subEmissionQueue)
        request.age += dt;
    if (m_Settings.looping && m_State.time > m_Settings.lengthInSec)
    {
        m_State.time -= m_Settings.lengthInSec;
        m_State.loopCount += 1;
    }
    else if (!m_Settings.looping)
        m_State.time = std::min(m_State.time, m_Settings.lengthInSec);
}

// UpdateStep passes the whole range with a full step, StartParticles a single newborn with the
// time it has lived. The clamp comes after the velocity and force modules so that it limits what
// they add.
void ParticleSystem::UpdatePhase(ParticleBuffer& buffer, size_t first, size_t end, float dt)
{
    m_InitialModule.Update(m_Settings, m_State, buffer, first, end, dt);
    if (m_RotationModule->GetEnabled())
        m_RotationModule->Update(buffer, first, end);
    if (m_VelocityModule->GetEnabled())
        m_VelocityModule->Update(m_Settings, m_State, buffer, first, end);
    if (m_ForceModule->GetEnabled())
        m_ForceModule->Update(m_Settings, m_State, buffer, first, end, dt);
    if (m_ExternalForcesModule->GetEnabled())
        m_ExternalForcesModule->Update(m_Settings, m_State, buffer, first, end, dt);
    if (m_ClampVelocityModule->GetEnabled())
        m_ClampVelocityModule->Update(m_Settings, m_State, buffer, first, end);
    if (m_RotationBySpeedModule->GetEnabled())
        m_RotationBySpeedModule->Update(buffer, first, end);
}

// Decides whether UpdateStep may use the combined pass. The list mirrors the optional modules of
// UpdatePhase; one added there but not here would be skipped whenever it is the only one enabled.
bool ParticleSystem::OnlyGravityMoves() const
{
    return !m_RotationModule->GetEnabled() && !m_VelocityModule->GetEnabled() && !m_ForceModule->GetEnabled() &&
           !m_ExternalForcesModule->GetEnabled() && !m_ClampVelocityModule->GetEnabled() &&
           !m_RotationBySpeedModule->GetEnabled() && m_State.subEmitters[SubModule::kDeath].empty();
}

void ParticleSystem::UpdateStep(size_t first, float dt)
{
    if (OnlyGravityMoves())
    {
        // The initial module's update and the integration as one pass.
        const Vector3f dv = m_InitialModule.GetGravity(m_Settings, m_State) * dt;
        // The last argument tells whether dv is at least 0.0001 long. Gravity of 9.81 over a step
        // of 0.02 gives about 0.196, whose square of 0.038 passes.
        IntegrateParticlesUnderGravity(m_Particles, first, dt, dv, SqrMagnitude(dv) >= 1e-8f);
    }
    else
    {
        UpdatePhase(m_Particles, first, m_Particles.GetCount(), dt);
        if (m_State.subEmitters[SubModule::kDeath].empty())
            IntegrateParticles(m_Particles, first, dt);
        else
        {
            ParticleDeathHandler deaths{[](void* context, const ParticleBuffer& buffer, size_t index) {
                                            auto* system = static_cast<ParticleSystem*>(context);
                                            FireDeathSubEmissions(system->m_Settings, system->m_State, buffer, index);
                                        },
                                        this};
            IntegrateParticles(m_Particles, first, dt, &deaths);
        }
    }
    // The count is read again because the integration above may have changed it. Collision runs
    // last and sees the positions of this step.
    if (m_SubModule->GetEnabled())
        m_SubModule->Update(m_Settings, m_State, m_Particles, first, m_Particles.GetCount(), dt);
    if (m_CollisionModule->GetEnabled())
        m_CollisionModule->Update(m_Settings, m_State, m_Particles, first, dt);
}

void ParticleSystem::EmitForStep(float t, float step, int continuous, int total, float remaining)
{
    if (total <= 0)
        return;
    const size_t count = m_Particles.GetCount();
    const size_t cap = size_t(std::max(m_InitialModule.GetMaxNumParticles(), 0));
    // With a cap of 100 and 95 particles, a total of 10 starts five. If the cap lies below the
    // present count, the buffer shrinks to it and the min further down keeps the start index in
    // range.
    const size_t newCount = std::min(cap, count + size_t(total));
    // Memory refused: the particles the system has stay as they are.
    if (!m_Particles.SetCount(newCount))
        return;
    // Particles that move with the transform live in the emitter's own space and start from the
    // identity; the others start in world space.
    Matrix4x4f emitter;
    if (m_Settings.moveWithTransform)
        emitter.SetIdentity();
    else
        emitter = m_State.localToWorld;
    const EmissionState pair{m_State.emissionSpacing, m_State.emissionRemainder};
    StartParticles(m_Particles, emitter, m_State.emitterVelocity, pair, std::min(count, newCount), t, step, continuous,
                   remaining);
}

void ParticleSystem::StartParticles(ParticleBuffer& buffer, const Matrix4x4f& emitter, const Vector3f& emitterVelocity,
                                    const EmissionState& pair, size_t start, float t, float step, int continuous,
                                    float remaining)
{
    m_InitialModule.Start(m_Settings, buffer, emitter, start, t);
    if (m_ShapeModule.GetEnabled())
        m_ShapeModule.Start(m_State, buffer, emitter, start);

    const float normalizedTime = t / m_Settings.lengthInSec;
    const Vector3f inherited = emitterVelocity * m_InitialModule.GetInheritVelocity();
    for (size_t i = start; i < buffer.GetCount(); ++i)
    {
        // Up to here the velocity serves as a direction. The inherited part is added after the
        // multiplication so that the start speed does not scale it.
        buffer.velocity[i] = buffer.velocity[i] * DrawStartSpeed(buffer, i, normalizedTime) + inherited;
    }

    size_t k = 0;
    for (size_t i = start; i < buffer.GetCount();)
    {
        // The first continuous particles are spread over the step: a spacing of 0.25 and a
        // remainder of 0.5 give fractions of 0.125, 0.375 and 0.625 already lived. The rest are
        // born at the end of the step with 0.
        const float f = k < size_t(std::max(continuous, 0))
                            ? std::clamp((float(k) + pair.remainder) * pair.spacing, 0.0f, 1.0f)
                            : 0.0f;
        const float lived = f * step;
        UpdatePhase(buffer, i, i + 1, lived);
        // The emitter matrix holds the place at the end of the frame, so the particle is moved
        // back to where the emitter was at its birth. At 10 units per second, f = 0.5, two steps
        // remaining and a step of 0.02, that is 0.5 units.
        buffer.position[i] -= emitterVelocity * ((f + remaining) * step);
        buffer.lifetime[i] -= lived;
        if (buffer.lifetime[i] < 0.0f)
        {
            KillParticle(buffer, i);
            continue; // the particle moved here is started with the same k
        }
        buffer.position[i] += (buffer.velocity[i] + buffer.moduleVelocity[i]) * lived;
        if (buffer.HasAngularVelocity())
            buffer.rotation[i] += buffer.angularVelocity[i] * lived;
        if (m_SubModule->GetEnabled())
            m_SubModule->Update(m_Settings, m_State, buffer, i, i + 1, lived);
        ++i;
        ++k;
    }
}

// The draw depends on the particle's seed plus a fixed offset, so the same particle gets the same
// speed for the same time.
float ParticleSystem::DrawStartSpeed(const ParticleBuffer& buffer, size_t i, float normalizedTime) const
{
    constexpr std::uint32_t kStartSpeedSeedOffset = 0x96aa4de3u;
    return m_InitialModule.GetStartSpeed().Evaluate(normalizedTime,
                                                    SeededRandom01(buffer.randomSeed[i] + kStartSpeedSeedOffset));
}

// The leading :: picks the free function; without it the name would find this member.
void ParticleSystem::KillParticle(ParticleBuffer& buffer, size_t index)
{
    ::KillParticle(m_Settings, m_State, buffer, index);
}

// An upper limit rather than the size of a real particle: a start size of up to 2 and a curve of
// up to 1.5 give 3.
float ParticleSystem::GetLargestStartSize() const
{
    float size = m_InitialModule.GetStartSize().GetRange().second;
    if (m_SizeModule->GetEnabled())
        size *= m_SizeModule->GetCurve().GetRange().second;
    if (m_SizeBySpeedModule->GetEnabled())
        size *= m_SizeBySpeedModule->GetCurve().GetRange().second;
    return size;
}

void ParticleSystem::UpdateBounds()
{
    const size_t count = m_Particles.GetCount();
    if (count == 0)
    {
        m_State.boundsMin = m_State.boundsMax = Vector3f(0, 0, 0);
        return;
    }
    if (CanSimulateProcedurally())
        UpdateProceduralBounds();
    else
        UpdateParticleBounds();
    // Positions are points, so the box is widened by the particle size: a largest size of 2 adds
    // 1.42 on each side. A negative or NaN margin counts as 0.
    const float margin = 0.71f * GetLargestStartSize();
    const Vector3f grow = Vector3f(1, 1, 1) * (margin > 0.0f ? margin : 0.0f);
    m_State.boundsMin -= grow;
    m_State.boundsMax += grow;
}

// Needs at least one particle, as position[0] seeds the limits; UpdateBounds returns earlier for
// an empty buffer.
void ParticleSystem::UpdateParticleBounds()
{
    // Plain compares per component, which the compiler turns into min and max instructions.
    const size_t count = m_Particles.GetCount();
    const Vector3f* position = m_Particles.position.data();
    float lowX = position[0].x, lowY = position[0].y, lowZ = position[0].z;
    float highX = lowX, highY = lowY, highZ = lowZ;
    for (size_t i = 1; i < count; ++i)
    {
        const Vector3f p = position[i];
        lowX = p.x < lowX ? p.x : lowX;
        lowY = p.y < lowY ? p.y : lowY;
        lowZ = p.z < lowZ ? p.z : lowZ;
        highX = p.x > highX ? p.x : highX;
        highY = p.y > highY ? p.y : highY;
        highZ = p.z > highZ ? p.z : highZ;
    }
    MinMaxAABB box;
    box.m_Min = Vector3f(lowX, lowY, lowZ);
    box.m_Max = Vector3f(highX, highY, highZ);
    // A stretched particle reaches back along its velocity by its drawn length.
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    const ParticleSystemRenderer* renderer =
        gameObject != nullptr ? gameObject->QueryComponent<ParticleSystemRenderer>() : nullptr;
    if (renderer != nullptr && renderer->GetRenderMode() == kParticleStretched)
    {
        const float velocityScale = renderer->GetVelocityScale(), lengthScale = renderer->GetLengthScale();
        for (size_t i = 0; i < count; ++i)
        {
            const float squared = SqrMagnitude(m_Particles.velocity[i] + m_Particles.moduleVelocity[i]);
            // Nearly still particles are left out, which also avoids a division by 0. A velocity
            // of (3, 0, 0) without module velocity, size 1, velocity scale 0.1 and length scale 2
            // reaches 3 * (0.1 + 2 / 3) = 2.3 units back.
            if (squared > 0.00001f)
                box.Encapsulate(position[i] - m_Particles.velocity[i] * (velocityScale + lengthScale *
                                                                             m_Particles.size[i] / std::sqrt(squared)));
        }
    }
    m_State.boundsMin = box.m_Min;
    m_State.boundsMax = box.m_Max;
}

void ParticleSystem::MergeStagingBuffer()
{
    const size_t staged = m_Staging.GetCount();
    if (staged == 0)
        return;
    const size_t at = m_Particles.GetCount();
    if (m_Particles.SetCount(at + staged))
        m_Particles.CopyFrom(m_Staging, at, m_Particles.HasRotationAxis(), m_Particles.GetSubEmitterAccumulatorCount() > 0);
    // Emptied even when the main buffer could not grow; the staged particles are then dropped
    // instead of being tried again.
    m_Staging.SetCount(0);
}

// The queued sub emissions are played while the sub emitters are still held, and those are
// released next. The bounds go to the renderer last, after the final merge.
void ParticleSystem::FinishUpdate()
{
    PlayQueuedSubEmissions();
    ReleaseSubEmitters();
    ExternalForcesModule::ReleaseWindZones(m_State);
    CollisionModule::ReleaseFrameData(m_State);
    MergeStagingBuffer();
    m_State.deferSubEmission = false;
    HandBoundsToRenderer();
}

void ParticleSystem::HandBoundsToRenderer()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (ParticleSystemRenderer* renderer = gameObject != nullptr ? gameObject->QueryComponent<ParticleSystemRenderer>() : nullptr)
        renderer->SetLocalAABB(CombineDrawnBounds(*this));
}

bool ParticleSystem::NeedsWorldCollision()
{
    return IsGameObjectActive() && m_CollisionModule->GetEnabled() &&
           m_CollisionModule->GetType() == CollisionModule::kWorld && m_CollisionFrameCountdown == 0;
}

void ParticleSystem::UpdateCollisionPeriod()
{
    const int quality = m_CollisionModule->GetQuality();
    if (quality == m_LastCollisionQuality)
        return;
    // A period of 4 counts 4, 3, 2, 1, 0, so such a system qualifies for world collision in one
    // frame out of five, first in the fifth. Other qualities have a period of 0 and qualify each
    // frame.
    m_CollisionFramePeriod = quality == 2 ? 4 : 0;
    m_CollisionFrameCountdown = m_CollisionFramePeriod;
    m_LastCollisionQuality = quality;
}

void ParticleSystem::AdvanceCollisionCountdown()
{
    m_CollisionFrameCountdown = m_CollisionFrameCountdown == 0 ? m_CollisionFramePeriod : m_CollisionFrameCountdown - 1;
}
