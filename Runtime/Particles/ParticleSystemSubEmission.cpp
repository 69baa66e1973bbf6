// A particle system's side of sub-emission: the frame's records of its
// sub-emitters, the queue a job update fills, and emitting a request into
// the receiving system.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemTransfer.h"
#include "Runtime/Particles/PlayingParticleSystems.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// Bounds on the work one request or one estimate may cause.
constexpr int kMaxSubEmissionSteps = 10000;

// Gives 0 without a time manager; EstimateEmissionCount then skips its walk and EmitSubEmission
// its catch-up.
float SubEmissionFixedStep()
{
    const auto* time = static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
    return time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
}

// Translation to the request's place, looking along its velocity.
Matrix4x4f SubEmissionPlacement(const SubEmissionRequest& request)
{
    const float speed = Magnitude(request.velocity);
    const Vector3f d = speed > 0.00001f ? request.velocity / speed : Vector3f(0, 0, 0);
    const float alongZ = std::fabs(Dot(d, Vector3f(0, 0, 1)));
    // The up vector turns from z to y as the direction nears the z axis, so looking along z does
    // not meet an up vector parallel to it. A request at rest has no direction and may fall back
    // to the identity.
    const Vector3f up = Vector3f(0, 0, 1) * (1.0f - alongZ) + Vector3f(0, 1, 0) * alongZ;
    Quaternionf orientation;
    if (!LookRotationToQuaternion(d, up, &orientation))
        orientation = Quaternionf::identity();
    Matrix4x4f m;
    m.SetTR(request.position, orientation);
    return m;
}
} // namespace

// Renews the records of each kind and answers their number; a system used for two kinds counts
// twice. A record's place in its list follows GetSubEmittersOfKind, the same order
// PlayQueuedSubEmissions indexes.
int ParticleSystem::PrepareSubEmitters()
{
    int count = 0;
    for (int kind = SubModule::kBirth; kind <= SubModule::kDeath; ++kind)
    {
        std::vector<SubEmitterRecord>& records = m_State.subEmitters[kind];
        // Cleared even when the module is off, so no record of an earlier frame stays behind.
        records.clear();
        if (!m_SubModule->GetEnabled())
            continue;
        ParticleSystem* systems[SubModule::kPerKind];
        const int n = m_SubModule->GetSubEmittersOfKind(kind, systems);
        for (int i = 0; i < n; ++i)
        {
            ParticleSystem& system = *systems[i];
            SubEmitterRecord record;
            record.emission = system.m_EmissionModule;
            record.startLifetime = system.m_InitialModule.GetStartLifetime().GetScalar();
            record.startDelay = system.m_Settings.startDelay;
            record.duration = system.m_Settings.looping ? FLT_MAX : system.m_Settings.lengthInSec;
            record.system = &system;
            records.push_back(std::move(record));
            // The receiver stops emitting by itself, and the block keeps it out of the closed
            // form, which would rebuild its particles from its own batches and lose those emitted
            // into it.
            system.m_State.stopEmitting = true;
            system.m_State.proceduralBlocked = true;
            system.m_State.isSubEmitter = true;
        }
        count += n;
    }
    return count;
}

// Estimates how many requests `dt` may cause by adding up the particle count at each step, as each
// particle may emit in each one. With 10 particles, dt 0.75, a fixed step of 0.25 and no emission,
// that is 5 + 30 + 10 = 45. Deaths are not subtracted, and the 64-bit sum is clamped to an int.
int ParticleSystem::EstimateEmissionCount(float dt, bool fixedStep) const
{
    float step = dt;
    if (fixedStep)
        step = SubEmissionFixedStep();
    else if (dt > kMaxStep)
        step = dt / std::ceil(dt / kMaxStep);
    long long count = (long long)(m_Particles.GetCount());
    if (step > dt)
        return int(std::min<long long>(5 + count, INT32_MAX));
    // A step of zero would never use up `r`, and the walk would run to its limit for nothing.
    if (!(step > 0.0f))
        return int(std::min<long long>(5 + count, INT32_MAX));
    EmissionState pair;
    long long sum = 0;
    float t = m_State.time;
    float r = dt;
    for (int i = 0; r >= step && i < kMaxSubEmissionSteps; ++i)
    {
        r -= step;
        float t1 = t + step;
        float span = step;
        if (m_Settings.looping)
            t1 = std::fmod(t1, m_Settings.lengthInSec);
        else
        {
            // Past the end of a system that does not loop the span shrinks to 0, so no continuous
            // time is counted there.
            t1 = std::min(t1, m_Settings.lengthInSec);
            span = t1 - t;
        }
        if (m_EmissionModule.GetEnabled())
            count += m_EmissionModule.ComputeEmission(pair, m_State.emitterVelocity, t, t1, span, m_Settings.lengthInSec).total;
        sum += count;
        t = t1;
    }
    return int(std::min<long long>(5 + sum + count, INT32_MAX));
}

// Adds a request's particles to this system, up to its particle limit. The flag drops a request
// that comes back here through a cycle of sub-emitters while one is being emitted; it must be
// lowered again on each path out.
void ParticleSystem::EmitSubEmission(const SubEmissionRequest& request, bool intoStaging)
{
    if (request.count <= 0 || m_EmittingSubEmission)
        return;
    m_EmittingSubEmission = true;
    Matrix4x4f emitter = SubEmissionPlacement(request);
    Vector3f velocity = request.velocity;
    // Requests arrive in world space; a system that simulates in its own space needs both
    // placement and velocity converted.
    if (m_Settings.moveWithTransform)
    {
        Matrix4x4f local;
        MultiplyMatrices4x4(&m_State.worldToLocal, &emitter, &local);
        emitter = local;
        velocity = m_State.worldToLocal.MultiplyVector3(velocity);
    }
    ParticleBuffer& target = intoStaging ? m_Staging : m_Particles;
    const size_t count = target.GetCount();
    const size_t cap = size_t(std::max(m_InitialModule.GetMaxNumParticles(), 0));
    const size_t newCount = std::min(cap, count + size_t(request.count));
    if (target.SetCount(newCount))
    {
        // The first new particle: with a maximum of 100, 95 alive and 10 requested, the buffer
        // grows to 100 and 95 to 99 are started.
        const size_t start = std::min(count, newCount);
        const float t = m_Settings.looping ? std::fmod(request.t0, m_Settings.lengthInSec) : request.t0;
        StartParticles(target, emitter, velocity, request.pair, start, t, request.dt, request.continuous, 0.0f);
        // The buffer was empty, so the system may no longer be on the playing list.
        if (start == 0)
            PlayAsSubEmitter();
        // A queued request waited while its sender's time ran on: catch up in fixed steps.
        const float fixedStep = SubEmissionFixedStep();
        if (!intoStaging && fixedStep > 0.0001f)
        {
            float age = request.age;
            // An age of 0.05 with a step of 0.02 gives two steps; the last 0.01 is left out.
            for (int i = 0; age >= fixedStep && i < kMaxSubEmissionSteps; ++i)
            {
                UpdateStep(start, fixedStep);
                age -= fixedStep;
            }
        }
    }
    m_EmittingSubEmission = false;
}

// Playing with emission stopped: the system gets its updates but makes no particles of its own
// accord.
void ParticleSystem::PlayAsSubEmitter()
{
    if (!IsGameObjectActive())
        return;
    m_State.playing = true;
    m_State.stopEmitting = true;
    GetPlayingParticleSystems().Add(*this);
}

void ParticleSystem::PlayQueuedSubEmissions()
{
    // Requests queued while these play wait for no one: only this frame's count is played.
    const size_t queued = m_State.subEmissionQueue.size();
    for (size_t q = 0; q < queued; ++q)
    {
        // Taken by value, because emitting may add to the queue and move its storage.
        const SubEmissionRequest request = m_State.subEmissionQueue[q];
        ParticleSystem* systems[SubModule::kPerKind];
        const int n = request.kind >= SubModule::kBirth && request.kind <= SubModule::kDeath
                          ? m_SubModule->GetSubEmittersOfKind(request.kind, systems)
                          : 0;
        // The sub-emitters are looked up again for each request, so an index that no longer fits
        // is skipped.
        if (request.index >= 0 && request.index < n)
            systems[request.index]->EmitSubEmission(request, false);
    }
    m_State.subEmissionQueue.clear();
}

// The records point at other systems and hold for one frame only, so they are dropped along with
// the queue.
void ParticleSystem::ReleaseSubEmitters()
{
    for (std::vector<SubEmitterRecord>& records : m_State.subEmitters)
        records = {};
    m_State.subEmissionQueue = {};
    m_State.subEmissionCapacity = 0;
}
