// Plane collision at 10,000 particles inside a box of six planes, half of
// them through the floor this step: the collision module's update against a
// plain loop doing the same detection and response inline. Both restore
// the particles first, the same copy in each. Then world collision at
// quality 0 and at quality 1 with its plane cache, on a counting world.
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Particles/CollisionModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace
{
constexpr size_t kCollisionParticles = 10000;
constexpr float kCollisionStep = 1.0f / 60.0f;
constexpr float kRadius = 0.01f;

struct CollisionScene
{
    CollisionScene()
    {
        settings.moveWithTransform = false;
        const Plane walls[] = {{{0, 1, 0}, 0},  {{0, -1, 0}, 10}, {{1, 0, 0}, 5},
                               {{-1, 0, 0}, 5}, {{0, 0, 1}, 5},   {{0, 0, -1}, 5}};
        state.collisionPlanes.assign(std::begin(walls), std::end(walls));
        particles.SetCount(kCollisionParticles);
        for (size_t i = 0; i < kCollisionParticles; ++i)
        {
            const float x = float(i % 100) * 0.09f - 4.5f, z = float(i / 100) * 0.09f - 4.5f;
            particles.position[i] = Vector3f(x, i % 2 == 0 ? -0.005f : 3.0f, z);
            particles.velocity[i] = Vector3f(0.1f, -1.0f, 0.0f);
            particles.lifetime[i] = particles.startLifetime[i] = 5.0f;
        }
        positions.assign(particles.position.begin(), particles.position.end());
        velocities.assign(particles.velocity.begin(), particles.velocity.end());
        module.SetEnabled(true);
    }
    void Restore()
    {
        std::copy(positions.begin(), positions.end(), particles.position.begin());
        std::copy(velocities.begin(), velocities.end(), particles.velocity.begin());
    }

    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    ParticleBuffer particles;
    CollisionModule module;
    std::vector<Vector3f> positions, velocities;
};

void BM_PlaneCollisionModule(benchmark::State& bench)
{
    CollisionScene scene;
    for (auto _ : bench)
    {
        scene.Restore();
        scene.module.Update(scene.settings, scene.state, scene.particles, 0, kCollisionStep);
        benchmark::DoNotOptimize(scene.particles.position.data());
    }
}
BENCHMARK(BM_PlaneCollisionModule);

// The same response written out: the damped reflection with the bounce
// applied to its normal part, the lifetime cost and the kill-speed check.
void BM_PlaneCollisionInlineLoop(benchmark::State& bench)
{
    CollisionScene scene;
    const std::vector<Plane>& planes = scene.state.collisionPlanes;
    const float keep = 1.0f - scene.module.GetDampen(), lose = 1.0f - scene.module.GetBounce();
    const float energyLoss = scene.module.GetEnergyLoss();
    for (auto _ : bench)
    {
        scene.Restore();
        ParticleBuffer& p = scene.particles;
        for (size_t i = 0; i < p.GetCount(); ++i)
            for (const Plane& plane : planes)
            {
                const float s = plane.GetDistanceToPoint(p.position[i]);
                if (s > kRadius)
                    continue;
                const Vector3f n = plane.normal, v = p.velocity[i] + p.moduleVelocity[i];
                const float vn = Dot(n, v);
                if (vn != 0.0f)
                {
                    const Vector3f c = p.position[i] + v * ((kRadius - s) / vn);
                    const Vector3f e = p.position[i] - c;
                    const Vector3f r = (e - n * (2.0f * Dot(e, n))) * keep;
                    p.position[i] = c + r - n * (lose * Dot(r, n));
                    const Vector3f mirrored = (v - n * (2.0f * vn)) * keep;
                    p.velocity[i] = mirrored - n * (lose * Dot(mirrored, n)) - p.moduleVelocity[i];
                    p.lifetime[i] -= energyLoss * p.startLifetime[i];
                    benchmark::DoNotOptimize(p.lifetime[i] < 0.0f);
                }
                break;
            }
        benchmark::DoNotOptimize(p.position.data());
    }
}
BENCHMARK(BM_PlaneCollisionInlineLoop);
} // namespace

namespace
{
// The world as the ground plane y = 0, answering every segment that crosses
// it and counting the segments it is asked.
class CountingGround : public IRaycast
{
public:
    int BatchIntersect(const DynamicArray<RaycastSegment>& segments, DynamicArray<BatchRaycastHit>& hits,
                       std::uint32_t, bool) override
    {
        rays += segments.size();
        for (size_t k = 0; k < segments.size(); ++k)
        {
            const RaycastSegment& s = segments[k];
            if (!(s.start.y >= 0.0f && s.end.y <= 0.0f) || s.start.y == s.end.y)
                continue;
            BatchRaycastHit hit;
            hit.segmentIndex = std::int32_t(k);
            hit.hit.point = s.start + (s.end - s.start) * (s.start.y / (s.start.y - s.end.y));
            hit.hit.normal = Vector3f(0, 1, 0);
            hit.hit.colliderInstanceID = hit.hit.rigidbodyOrColliderInstanceID = 3;
            hits.push_back(hit);
        }
        return int(hits.size());
    }
    bool Raycast(const Ray&, float, std::uint32_t, RaycastResult&) override { return false; }

    size_t rays = 0;
};

// 10,000 particles falling onto the ground, a tenth of them through it this
// step. Quality 0 casts a ray per particle; quality 1 casts the frame's
// budget of 1,000 and answers the rest from the plane cache (filled by the
// warm-up frames). Counters: rays cast per frame.
void BM_WorldCollisionFrame(benchmark::State& bench)
{
    const int quality = int(bench.range(0));
    CountingGround ground;
    IRaycast* previous = GetRaycastInterface();
    SetRaycastInterface(&ground);
    CollisionScene scene;
    scene.state.collisionPlanes.clear();
    for (size_t i = 0; i < kCollisionParticles; ++i)
        scene.positions[i].y = i % 10 == 0 ? -0.005f : 0.3f + float(i % 7) * 0.1f;
    scene.module.SetType(CollisionModule::kWorld);
    scene.module.SetQuality(quality);
    auto frame = [&] {
        scene.Restore();
        scene.state.raycastBudget = quality == 0 ? int(kCollisionParticles) : 1000;
        scene.module.Update(scene.settings, scene.state, scene.particles, 0, kCollisionStep);
    };
    for (int warm = 0; warm < 10; ++warm)
        frame();
    ground.rays = 0;
    for (auto _ : bench)
    {
        frame();
        benchmark::DoNotOptimize(scene.particles.position.data());
    }
    bench.counters["rays/frame"] = benchmark::Counter(double(ground.rays), benchmark::Counter::kAvgIterations);
    SetRaycastInterface(previous);
}
BENCHMARK(BM_WorldCollisionFrame)->Arg(0)->Arg(1);
} // namespace
