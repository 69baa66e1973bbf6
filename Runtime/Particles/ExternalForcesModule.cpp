/*
 * Copies the scene's wind zones into the particle state and adds their push to particle
 * velocities. PrepareWindZones allocates the snapshot with each zone's strength already pulsed,
 * Update applies it to a range of particles, and ReleaseWindZones frees it. Update reads the
 * snapshot and no scene object, so preparation has to come first; with no zones recorded it
 * returns at once. Particle positions are read but not changed.
 */
#include "Runtime/Particles/ExternalForcesModule.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/WindManager.h"
#include "Runtime/Filters/WindZone.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kZonePi = 3.1415927f;
constexpr float kZonePulseAverage = 0.333f;
// Particles this close to a spherical zone's centre get no direction from it.
constexpr float kMinZoneDistance = 0.00001f;

// Without a time manager the time is 0, where the pulse is at its peak.
float SecondsSinceLevelLoad()
{
    const auto* time = static_cast<const TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
    return time != nullptr ? float(time->GetTimeSinceLevelLoad()) : 0.0f;
}

int CountZones(WindManager* manager)
{
    int count = 0;
    if (manager != nullptr)
        manager->GetZones().ForEach([&](WindZone&) { ++count; });
    return count;
}

// A zone's snapshot; false for a zone without a transform.
bool SnapshotZone(WindZone& zone, float time, ParticleWindZone& out)
{
    Ruvov::GameObject* gameObject = zone.GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return false;
    out.worldPosition = transform->GetPosition();
    out.forward = transform->GetLocalToWorldMatrix().GetAxisZ();
    out.mode = zone.GetMode();
    out.radius = zone.GetRadius();
    out.strength = ExternalForcesModule::ComputeZoneStrength(time, zone.GetWindMain(), zone.GetWindPulseMagnitude(),
                                                             zone.GetWindPulseFrequency());
    return true;
}

void ApplyDirectionalZone(const Vector3f& direction, float strength, ParticleBuffer& particles, size_t first, size_t end,
                          float dt)
{
    const Vector3f dv = (direction * strength) * dt;
    Vector3f* velocity = particles.velocity.data();
    for (size_t i = first; i < end; ++i)
        velocity[i] += dv;
}

// Pulls towards the centre with a falloff of 1 - q * q: at half the radius 0.75 of the strength is
// left, at the radius and beyond none. The radius divides the distance, so it must be above zero;
// Update checks that before calling.
void ApplySphericalZone(const Vector3f& centre, float radius, float strength, ParticleBuffer& particles, size_t first,
                        size_t end, float dt)
{
    Vector3f* velocity = particles.velocity.data();
    const Vector3f* position = particles.position.data();
    for (size_t i = first; i < end; ++i)
    {
        const Vector3f v = centre - position[i];
        const float distance = Magnitude(v);
        // At the centre itself v / distance would be 0 / 0 and put NaN into the velocity.
        const Vector3f u = distance > kMinZoneDistance ? v / distance : Vector3f(0, 0, 0);
        float q = distance / radius;
        q = q < 0.0f ? 0.0f : std::min(q, 1.0f);
        velocity[i] += ((u * strength) * (1.0f - q * q)) * dt;
    }
}
} // namespace

// The two slower cosines, at 0.375 and 0.05 of the base rate, vary the gusts from one period to
// the next. At time 0 all three are 1 and pulse is 0.999, so windMain 2 with magnitude 0.5 gives 2
// * 1.4995 = 2.999.
float ExternalForcesModule::ComputeZoneStrength(float time, float windMain, float pulseMagnitude, float pulseFrequency)
{
    const float a = (time * kZonePi) * pulseFrequency;
    const float pulse = ((std::cos(a) + std::cos(a * 0.375f)) + std::cos(a * 0.05f)) * kZonePulseAverage;
    return windMain * (pulseMagnitude * pulse + 1.0f);
}

void ExternalForcesModule::PrepareWindZones(ParticleSystemState& state)
{
    // Frees the snapshot of an earlier call and leaves null and zero behind, which is the state
    // the early returns below rely on.
    ReleaseWindZones(state);
    WindManager* manager = GetWindManagerIfExists();
    const int count = CountZones(manager);
    if (count == 0)
        return;
    auto* zones = static_cast<ParticleWindZone*>(
        MallocInternal(sizeof(ParticleWindZone) * size_t(count), 16, kMemParticles, 0, __FILE__, __LINE__));
    if (zones == nullptr)
        return; // memory refused: no wind this update
    const float time = SecondsSinceLevelLoad();
    int filled = 0;
    manager->GetZones().ForEach([&](WindZone& zone) {
        // filled advances only on success, so the slot of a zone without a transform is reused by
        // the next zone; the test against count keeps writes inside the allocation.
        if (filled < count && SnapshotZone(zone, time, zones[filled]))
            ++filled;
    });
    state.windZones = zones;
    // Can be below count, even 0 with the buffer still allocated, which is why ReleaseWindZones
    // tests the pointer and not the count.
    state.windZoneCount = filled;
}

void ExternalForcesModule::ReleaseWindZones(ParticleSystemState& state)
{
    if (state.windZones != nullptr)
        FreeInternal(state.windZones, kMemParticles);
    state.windZones = nullptr;
    state.windZoneCount = 0;
}

void ExternalForcesModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                                  ParticleBuffer& particles, size_t first, size_t end, float dt) const
{
    if (state.windZoneCount == 0)
        return;
    // Zones are in world space; a local-space system sees them through the
    // inverse it keeps beside its matrix.
    const Matrix4x4f& m = state.worldToLocal;
    const bool local = settings.moveWithTransform;
    // Centre and half-size: a side from -1 to 3 becomes 1 and 2. The box lets a spherical zone
    // that misses it be skipped without visiting the particles.
    const AABB bounds{(state.boundsMin + state.boundsMax) * 0.5f, (state.boundsMax - state.boundsMin) * 0.5f};
    // The zones' pushes add up; a mode other than 0 or 1 adds nothing.
    for (int z = 0; z < state.windZoneCount; ++z)
    {
        const ParticleWindZone& zone = state.windZones[z];
        const Vector3f p = local ? m.MultiplyPoint3(zone.worldPosition) : zone.worldPosition;
        // A negative product turns a spherical zone's pull into a push away from its centre.
        const float s = zone.strength * multiplier;
        if (zone.mode == 0)
        {
            // forward is a direction, so it takes MultiplyVector3 where the position above took
            // MultiplyPoint3: where the system stands must not alter the wind.
            ApplyDirectionalZone(local ? m.MultiplyVector3(zone.forward) : zone.forward, s, particles, first, end, dt);
        }
        else if (zone.mode == 1)
        {
            // A zone without reach (radius 0, negative or NaN) does nothing.
            const float sphere[4] = {p.x, p.y, p.z, zone.radius};
            if (zone.radius > 0.0f && IntersectAABBSphere(bounds, sphere))
                ApplySphericalZone(p, zone.radius, s, particles, first, end, dt);
        }
    }
}
