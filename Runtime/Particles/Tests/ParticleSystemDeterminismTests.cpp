// The same seeds give bit-identical particles whether the updates run on
// the calling thread or on worker threads, run after run.
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Particles/Testing/FixedGravity.h"
#include "Runtime/Particles/Tests/ParticleSystemTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using Snapshot = std::vector<unsigned char>;

// Copies the raw bytes of the elements, so a later comparison is stricter than one of floats: 0
// and -0 count as different, and a NaN equals itself when its bits match.
template <class T>
void Append(Snapshot& out, const DynamicArray<T>& array)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(array.data());
    out.insert(out.end(), bytes, bytes + array.size() * sizeof(T));
}

// The arrays follow each other without separators. Two systems with different particle counts give
// different lengths, which already makes the vectors unequal.
Snapshot TakeSnapshot(const ParticleSystem& system)
{
    const ParticleBuffer& p = system.GetParticles();
    Snapshot out;
    Append(out, p.position);
    Append(out, p.velocity);
    Append(out, p.rotation);
    Append(out, p.size);
    Append(out, p.color);
    Append(out, p.randomSeed);
    Append(out, p.lifetime);
    Append(out, p.startLifetime);
    return out;
}

// Both keys of a curve get the same value, which makes each curve flat at its limit. The curves
// must already have two keys, since none is added here.
void RandomBetween(MinMaxCurve& curve, float low, float high)
{
    curve.GetMinCurve().GetKey(0).value = low;
    curve.GetMinCurve().GetKey(1).value = low;
    curve.GetMaxCurve().GetKey(0).value = high;
    curve.GetMaxCurve().GetKey(1).value = high;
    curve.SetState(kMinMaxRandomBetweenScalars);
}
} // namespace

class ParticleDeterminismTest : public ParticleSystemTest
{
protected:
    // Five cone systems with random start values under gravity, one moving.
    std::vector<Snapshot> Run(int processors)
    {
        // With 0 no scheduler is created and the updates run on the calling thread. Otherwise it
        // must exist before the first frame and outlast the last system, so it is destroyed at the
        // end.
        if (processors > 0)
            CreateJobScheduler(processors);
        std::vector<ParticleSystem*> systems;
        for (int i = 0; i < 5; ++i)
        {
            ParticleSystem* system = MakeSystem("Cone", Vector3f(float(i), 0, 0));
            system->GetSettings().randomSeed = 100 + std::uint32_t(i);
            system->GetSettings().moveWithTransform = i % 2 == 0;
            system->GetShapeModule().SetEnabled(true);
            system->GetEmissionModule().GetRate().SetScalar(300.0f);
            system->GetEmissionModule().SetBurst(0, 0.5f, 40);
            system->GetInitialModule().SetGravityModifier(0.5f);
            RandomBetween(system->GetInitialModule().GetStartLifetime(), 0.5f, 1.5f);
            RandomBetween(system->GetInitialModule().GetStartSpeed(), 1.0f, 4.0f);
            RandomBetween(system->GetInitialModule().GetStartSize(), 0.1f, 0.3f);
            system->AwakeFromLoad(kDefaultAwakeFromLoad);
            system->Play();
            systems.push_back(system);
        }
        for (int frame = 0; frame < 90; ++frame)
        {
            // System 1 has an odd index and so moveWithTransform off. Moving its emitter therefore
            // changes where new particles are born without carrying the old ones along.
            systems[1]->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(1, 0.05f * float(frame), 0));
            // 30 frames of 1/15 s and 60 of 1/60 s add up to 3 s. That is twice the longest
            // lifetime, so removal of dead particles is part of what gets compared.
            Frame(frame % 3 == 0 ? 15 : 60);
        }
        std::vector<Snapshot> result;
        for (ParticleSystem* system : systems)
        {
            result.push_back(TakeSnapshot(*system));
            DestroyObjectHighLevel(system->GetGameObjectPtr());
        }
        if (processors > 0)
            DestroyJobScheduler();
        return result;
    }
};

TEST_F(ParticleDeterminismTest, SameSeedsSameParticlesOnAnyNumberOfThreads)
{
    FixedGravity gravity(Vector3f(0, -9.81f, 0));
    // The runs without workers enclose the threaded ones, so the last run also shows that the
    // threaded runs left nothing behind that changes a later result.
    const std::vector<Snapshot> inline0 = Run(0);
    const std::vector<Snapshot> threaded = Run(4);
    const std::vector<Snapshot> again = Run(4);
    const std::vector<Snapshot> inline1 = Run(0);
    ASSERT_EQ(inline0.size(), 5u);
    for (size_t i = 0; i < inline0.size(); ++i)
    {
        // Two empty snapshots would compare equal, so each system must have produced particles.
        EXPECT_GT(inline0[i].size(), 0u) << i;
        EXPECT_TRUE(inline0[i] == threaded[i]) << "system " << i << ": workers against none";
        EXPECT_TRUE(threaded[i] == again[i]) << "system " << i << ": run after run";
        EXPECT_TRUE(inline0[i] == inline1[i]) << "system " << i << ": run after run without workers";
    }
    // Systems 0 and 2 both have moveWithTransform on, so that setting does not account for their
    // difference.
    EXPECT_FALSE(inline0[0] == inline0[2]) << "different seeds differ";
}
