/*
 * Bounces particles off planes or off world geometry found by raycasts. In plane mode,
 * PrepareFrame must first fill the state's plane list, which Update then tests particle by
 * particle. In world mode, DetectWorld writes one plane record per particle, from a fresh ray or
 * from the plane cache, and Respond turns the records into contacts. Both modes share FindContact
 * and RespondParticle, and both kill particles by letting the last one take the freed slot. The
 * raycast cursor and budget live in the system state, so successive updates spread their rays over
 * different particles.
 */
#include "Runtime/Particles/CollisionModule.h"

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/SubEmission.h"
#include "Runtime/Particles/SubModule.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace
{
// NaN takes the lower bound.
float ClampCollisionSetting(float value, float low, float high)
{
    return value > low ? std::min(value, high) : low;
}

// Marks a record without a plane. Respond compares with ==, so the exact value has to be stored,
// not a merely large one.
constexpr float kNoPlane = FLT_MAX;

// Values fixed for one Update call. A null cache means that each particle gets its own ray;
// otherwise the rays cover a window from raycastStart of at most budget particles.
struct CollisionParameters
{
    float oneMinusBounce;
    float energyLoss;
    float minKillSpeedSquared;
    float radius;
    float oneMinusDampen;
    ParticleCollisionCache* cache;
    IRaycast* raycast;
    int budget;
    size_t raycastStart;
    float voxelSize;
};

// A plane in the particles' simulation space: points x on it satisfy Dot(normal, x) + distance =
// 0. The exact flag says that the ray covered just this step's path, so a hit needs no further
// range test.
struct ParticleCollisionRecord
{
    Vector3f normal{0, 0, 0};
    float distance = kNoPlane;
    bool exact = false;
    int colliderID = -1;
    int bodyID = -1;
};

// The records are indexed by particle, not by position in the ray batch, and must be sized to the
// particle count before DetectWorld runs.
struct CollisionDetection
{
    unsigned raysCast = 0;
    unsigned leftToCache = 0;
    std::vector<ParticleCollisionRecord> records;
};

// Steps back along the total velocity, so it gives the start of the step only if the particles
// have already been moved by dt and their velocity has not changed since.
Vector3f PreviousPosition(const ParticleBuffer& p, size_t i, float dt)
{
    return p.position[i] - (p.velocity[i] + p.moduleVelocity[i]) * dt;
}

void LookupCachedPlanes(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                        const CollisionParameters& parameters, const ParticleBuffer& p, size_t from, size_t to,
                        float dt, CollisionDetection& result)
{
    for (size_t i = from; i < to; ++i)
    {
        // Reset first, so a cache miss leaves kNoPlane and the particle passes freely.
        result.records[i] = ParticleCollisionRecord();
        Vector3f prev = PreviousPosition(p, i, dt), position = p.position[i];
        // The cache is searched with world-space segments, as Insert receives them, while the
        // planes stored in it are in simulation space. A found plane therefore goes into the
        // record without conversion.
        if (settings.moveWithTransform)
        {
            prev = state.localToWorld.MultiplyPoint3(prev);
            position = state.localToWorld.MultiplyPoint3(position);
        }
        float plane[4];
        int collider = -1, body = -1;
        if (parameters.cache->Find(prev, position - prev, plane, collider, body, parameters.voxelSize))
            result.records[i] = {Vector3f(plane[0], plane[1], plane[2]), plane[3], false, collider, body};
    }
}

void DetectWorld(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                 const CollisionParameters& parameters, const ParticleBuffer& p, size_t first, float dt,
                 std::uint32_t layerMask, CollisionDetection& result)
{
    const size_t count = p.GetCount();
    const bool cached = parameters.cache != nullptr;
    const size_t start = cached ? parameters.raycastStart : first;
    // With 100 particles, first 0, start 30 and budget 50, rays go to 30 through 79 and the cache
    // answers for 0 through 29 and 80 through 99. Without a cache the budget does not limit the
    // window.
    const size_t end = cached ? std::min(count, start + size_t(std::max(parameters.budget, 0))) : count;
    result.raysCast = unsigned(end > start ? end - start : 0);
    result.leftToCache = unsigned(count - first - result.raysCast);
    if (end > start)
    {
        DynamicArray<RaycastSegment> segments(kMemParticles);
        DynamicArray<BatchRaycastHit> hits(kMemParticles);
        // Out of memory: no particle of this step meets the world.
        if (!segments.resize(end - start) || !hits.reserve(end - start))
            return;
        const float probe = std::max(parameters.voxelSize, 4.0f * parameters.voxelSize);
        for (size_t i = start; i < end; ++i)
        {
            const Vector3f prev = PreviousPosition(p, i, dt);
            Vector3f to = p.position[i];
            if (cached)
            {
                const Vector3f step = p.position[i] - prev;
                const float squared = SqrMagnitude(step);
                // A particle that did not move gets a zero direction, which avoids dividing by
                // zero.
                const Vector3f dir = squared > 0.0f ? step * (1.0f / std::sqrt(squared)) : Vector3f(0, 0, 0);
                // In cached mode the ray has the probe length and not the step length, so it can
                // find a plane that later steps will reach. The hit may thus lie beyond this step,
                // which is why the record is not exact and FindContact checks the range.
                to = prev + dir * probe;
            }
            RaycastSegment& segment = segments[i - start];
            segment.userData = std::int32_t(i);
            segment.start = settings.moveWithTransform ? state.localToWorld.MultiplyPoint3(prev) : prev;
            segment.end = settings.moveWithTransform ? state.localToWorld.MultiplyPoint3(to) : to;
            result.records[i] = {Vector3f(0, 0, 0), kNoPlane, !cached, -1, -1};
        }
        parameters.raycast->BatchIntersect(segments, hits, layerMask, cached);
        // Answers naming a segment outside this batch, or one already answered, are ignored.
        std::vector<bool> answered(end - start, false);
        for (const BatchRaycastHit& hit : hits)
        {
            if (hit.segmentIndex < 0 || size_t(hit.segmentIndex) >= end - start || answered[size_t(hit.segmentIndex)])
                continue;
            answered[size_t(hit.segmentIndex)] = true;
            Vector3f point = hit.hit.point, normal = hit.hit.normal;
            if (settings.moveWithTransform)
            {
                point = state.worldToLocal.MultiplyPoint3(point);
                normal = state.worldToLocal.MultiplyVector3(normal);
            }
            const size_t i = start + size_t(hit.segmentIndex);
            ParticleCollisionRecord& record = result.records[i];
            record.normal = normal;
            // A hit at (0, 2, 0) with normal (0, 1, 0) gives distance -2, so a particle at height
            // 5 is 3 in front of the plane.
            record.distance = -Dot(point, normal);
            record.colliderID = hit.hit.colliderInstanceID;
            record.bodyID = hit.hit.rigidbodyOrColliderInstanceID;
            if (cached)
            {
                const RaycastSegment& segment = segments[size_t(hit.segmentIndex)];
                const float plane[4] = {record.normal.x, record.normal.y, record.normal.z, record.distance};
                parameters.cache->Insert(segment.start, segment.end - segment.start, plane, record.colliderID,
                                         record.bodyID, parameters.voxelSize);
            }
        }
    }
    // Runs after the hits are inserted, so particles outside the window can already use planes
    // found in this step.
    if (cached)
    {
        if (start > first)
            LookupCachedPlanes(settings, state, parameters, p, first, start, dt, result);
        if (count > end)
            LookupCachedPlanes(settings, state, parameters, p, end, count, dt, result);
    }
}

// Moves particle i from the contact c by its mirrored, damped overshoot and
// reflects its velocity; fires its collision sub-emitters, costs it
// lifetime and records the event of a world collision.
void RespondParticle(const ParticleSystemMainSettings& settings, ParticleSystemState& state,
                     const CollisionParameters& parameters, ParticleBuffer& particles, size_t i, const Vector3f& p,
                     const Vector3f& v, const Vector3f& c, const Vector3f& n, int colliderID, int bodyID)
{
    // Take contact (0, 0, 0), normal (0, 1, 0), p (1, -2, 0), bounce 0.5 and no dampen: the
    // overshoot is mirrored to (1, 2, 0) and its normal part halved, giving (1, 1, 0). Dampen
    // scales the whole vector, bounce only the part along the normal.
    const Vector3f e = p - c;
    const Vector3f r = (e - n * (2.0f * Dot(e, n))) * parameters.oneMinusDampen;
    particles.position[i] = c + r - n * (parameters.oneMinusBounce * Dot(r, n));
    const Vector3f reflected = (v - n * (2.0f * Dot(v, n))) * parameters.oneMinusDampen;
    // v is the total velocity, so moduleVelocity is taken out again before storing.
    particles.velocity[i] =
        reflected - n * (parameters.oneMinusBounce * Dot(reflected, n)) - particles.moduleVelocity[i];
    // Fired after position and velocity are written, so the buffer already holds the state after
    // the bounce.
    if (!state.subEmitters[SubModule::kCollision].empty())
        FireInstantSubEmissions(settings, state, particles, SubModule::kCollision, i);
    // The loss is a share of the starting lifetime, not of what remains: 0.25 of a start of 4
    // costs 1 on each collision.
    particles.lifetime[i] -= parameters.energyLoss * particles.startLifetime[i];
    // Plane collisions pass collider 0 and so end here without an event.
    if (!particles.AreCollisionEventsEnabled() || colliderID == 0)
        return;
    // The event carries the total velocity from before the bounce. Its vectors are converted to
    // world space below when the particles are simulated in local space.
    ParticleCollisionEvent event{c, n, v, colliderID, bodyID};
    if (settings.moveWithTransform)
    {
        event.intersection = state.localToWorld.MultiplyPoint3(c);
        event.normal = state.localToWorld.MultiplyVector3(n);
        event.velocity = state.localToWorld.MultiplyVector3(v);
    }
    particles.collisionEvents.AddCollisionEvent(event);
}

// The contact of particle i with its record's plane, or false when this
// step does not reach it.
bool FindContact(bool world, const CollisionParameters& parameters, const ParticleCollisionRecord& record,
                 const Vector3f& p, const Vector3f& v, float dt, Vector3f& contact)
{
    const Vector3f& n = record.normal;
    if (world)
    {
        const Vector3f d = v * dt;
        // A negative dn means that the step runs against the normal, towards the front of the
        // plane. Cached planes accept only that case, and the negated test also turns away NaN.
        const float dn = Dot(n, d);
        // An exact ray always collides, but a step along the surface has no crossing.
        if (record.exact ? dn == 0.0f : !(dn < 0.0f))
            return false;
        const Vector3f prev = p - d;
        // The fraction of the step at which the plane is crossed: from height 1 to -3 over a plane
        // at 0, dn is -4 and t is 0.25. A cached plane counts only when t lies within the step.
        const float t = -(Dot(n, prev) + record.distance) / dn;
        if (!record.exact && (t < 0.0f || t > 1.0f))
            return false;
        // The small offset keeps the contact just in front of the surface, not on it.
        contact = prev + d * t + n * 0.00001f;
        return true;
    }
    const float s = Dot(n, p) + record.distance;
    if (s > parameters.radius)
        return false;
    const float vn = Dot(n, v);
    if (vn == 0.0f)
        return false;
    // Slides along the velocity until the distance equals the radius. With s = 0.2, radius 0.5 and
    // vn = -2 the factor is -0.15, so the contact lies 0.15 time units back. The zero test above
    // protects this division.
    contact = p + v * ((parameters.radius - s) / vn);
    return true;
}

void Respond(const ParticleSystemMainSettings& settings, ParticleSystemState& state,
             const CollisionParameters& parameters, ParticleBuffer& particles, size_t first, float dt,
             std::vector<ParticleCollisionRecord>& records)
{
    size_t count = particles.GetCount();
    for (size_t i = first; i < count;)
    {
        const ParticleCollisionRecord record = records[i];
        if (record.distance == kNoPlane)
        {
            ++i;
            continue;
        }
        const Vector3f p = particles.position[i];
        const Vector3f v = particles.velocity[i] + particles.moduleVelocity[i];
        Vector3f contact;
        if (!FindContact(true, parameters, record, p, v, dt, contact))
        {
            ++i;
            continue;
        }
        RespondParticle(settings, state, parameters, particles, i, p, v, contact, record.normal, record.colliderID,
                        record.bodyID);
        const Vector3f speed = particles.velocity[i] + particles.moduleVelocity[i];
        // Tested after the bounce, on the reduced lifetime and the new total speed. Both
        // comparisons are strict, so a kill speed of 0 removes nothing.
        if (particles.lifetime[i] < 0.0f || SqrMagnitude(speed) < parameters.minKillSpeedSquared)
        {
            // KillParticle moves the last particle into slot i, so its record has to move as well,
            // or it would answer to the dead particle's plane. Killing 3 of 10 brings record 9 to
            // slot 3, and the count drops to 9.
            records[i] = records[count - 1];
            KillParticle(settings, state, particles, i);
            --count;
            continue; // the particle moved here is examined too
        }
        ++i;
    }
}

// Plane collision finds and answers each particle in one pass: the first
// plane it touches or lies behind (planes are one-sided) is its plane.
// A killed particle's slot takes the last particle, which is examined next.
void CollideWithPlanes(const ParticleSystemMainSettings& settings, ParticleSystemState& state,
                       const CollisionParameters& parameters, ParticleBuffer& particles, size_t first, float dt)
{
    size_t count = particles.GetCount();
    for (size_t i = first; i < count;)
    {
        const Vector3f p = particles.position[i];
        const Plane* touched = nullptr;
        // The first match in list order wins, not the nearest plane, so the order of the planes
        // matters where they meet.
        for (const Plane& plane : state.collisionPlanes)
            if (plane.GetDistanceToPoint(p) <= parameters.radius)
            {
                touched = &plane;
                break;
            }
        const Vector3f v = particles.velocity[i] + particles.moduleVelocity[i];
        Vector3f contact;
        if (touched == nullptr ||
            !FindContact(false, parameters, {touched->normal, touched->distance, false, 0, 0}, p, v, dt, contact))
        {
            ++i;
            continue;
        }
        RespondParticle(settings, state, parameters, particles, i, p, v, contact, touched->normal, 0, 0);
        const Vector3f speed = particles.velocity[i] + particles.moduleVelocity[i];
        if (particles.lifetime[i] < 0.0f || SqrMagnitude(speed) < parameters.minKillSpeedSquared)
        {
            // No record has to move here, because the planes are tested afresh for whatever
            // particle lands in the slot.
            KillParticle(settings, state, particles, i);
            --count;
            continue;
        }
        ++i;
    }
}
} // namespace

void CollisionModule::CheckConsistency()
{
    dampen = ClampCollisionSetting(dampen, 0.0f, 1.0f);
    // The normal part of the velocity is scaled by bounce, so 2 sends a particle off at twice its
    // approach speed along the normal, before dampen.
    bounce = ClampCollisionSetting(bounce, 0.0f, 2.0f);
    energyLossOnCollision = ClampCollisionSetting(energyLossOnCollision, 0.0f, 1.0f);
    particleRadius = particleRadius > 0.01f ? particleRadius : 0.01f;
}

void CollisionModule::PrepareFrame(const ParticleSystemMainSettings& settings, ParticleSystemState& state) const
{
    // Emptied on each call, so planes from an earlier frame do not pile up.
    state.collisionPlanes.clear();
    for (const PPtr<Transform>& reference : planes)
    {
        // A reference that resolves to null is skipped, so positions in collisionPlanes need not
        // match those in planes.
        Transform* transform = reference;
        if (transform == nullptr)
            continue;
        Vector3f p = transform->GetPosition();
        Vector3f n = RotateVectorByQuat(transform->GetRotation(), Vector3f(0, 1, 0));
        // The planes are moved into the particles' space once here, which spares a conversion per
        // particle in CollideWithPlanes.
        if (settings.moveWithTransform)
        {
            p = state.worldToLocal.MultiplyPoint3(p);
            n = state.worldToLocal.MultiplyVector3(n);
        }
        // A zero normal becomes the up plane through the origin.
        float inverseLength;
        const Vector3f unit = NormalizeRobust(n, inverseLength);
        // The distance is scaled along with the normal: n = (0, 2, 0) and p = (0, 3, 0) give a dot
        // product of 6 and an inverse length of 0.5, so -3.
        state.collisionPlanes.push_back(Plane{unit, -Dot(n, p) * inverseLength});
    }
}

// With the list empty no particle touches a plane, so PrepareFrame has to run again before the
// next plane update.
void CollisionModule::ReleaseFrameData(ParticleSystemState& state) { state.collisionPlanes = {}; }

void CollisionModule::Update(const ParticleSystemMainSettings& settings, ParticleSystemState& state,
                             ParticleBuffer& particles, size_t first, float dt)
{
    const size_t count = particles.GetCount();
    if (count == first)
        return;
    // Set before any response, because RespondParticle and the final sort both ask the buffer for
    // this flag.
    particles.EnableCollisionEvents(collisionMessages);
    const size_t cursor = size_t(std::max(state.raycastCursor, 0));
    const CollisionParameters parameters{1.0f - bounce,
                                         energyLossOnCollision,
                                         minKillSpeed * minKillSpeed,
                                         particleRadius,
                                         1.0f - dampen,
                                         quality > 0 ? &planeCache : nullptr,
                                         GetRaycastInterface(),
                                         state.raycastBudget,
                                         cursor < count ? std::max(cursor, first) : first,
                                         voxelSize};
    // The cursor moves on by the whole budget; past the count the next pass starts again at first.
    const size_t budget = size_t(std::max(parameters.budget, 0));
    // With 100 particles and budget 40 the cursor goes 40, 80, 120; the third pass casts only 80
    // through 99, and the fourth starts over at first. The cap keeps the conversion to int in
    // range.
    state.raycastCursor = int(std::min<size_t>(budget + parameters.raycastStart, INT32_MAX));
    if (type == kPlanes)
        CollideWithPlanes(settings, state, parameters, particles, first, dt);
    else if (parameters.raycast != nullptr)
    {
        CollisionDetection result;
        result.records.resize(count);
        DetectWorld(settings, state, parameters, particles, first, dt, collidesWith.m_Bits, result);
        // What is left stays in the state for the next caller. Uncached rays are charged too and
        // can exceed the budget, so the result stops at 0.
        state.raycastBudget = state.raycastBudget > int(result.raysCast) ? state.raycastBudget - int(result.raysCast) : 0;
        if (result.raysCast + result.leftToCache == 0)
            return;
        Respond(settings, state, parameters, particles, first, dt, result.records);
    }
    // Sorted once, after all responses have added their events.
    if (particles.AreCollisionEventsEnabled())
        particles.collisionEvents.SortCollisionEvents();
}
