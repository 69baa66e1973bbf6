// Sub-emitters fired by the births and deaths of another system's particles,
// through whole frames: the queue of a job update, its cap, and cycles.
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Particles/SubModule.h"
#include "Runtime/Particles/Tests/ParticleSystemTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Wires particle systems together as parent and sub-emitter, runs whole frames and checks what the
// children end up with. MakeBurst gives a system a single burst at time 0, and Reference puts
// another system into one of its birth or death slots. Playing the parent and calling Frame then
// turns its births and deaths into emissions of the child. The counts can be predicted because
// particle lives, frame rates and seeds are fixed. Systems are destroyed through their game
// objects before a test ends.
class SubEmissionTest : public ParticleSystemTest
{
protected:
    // A system firing `count` particles at once that live `lifetime` seconds.
    ParticleSystem* MakeBurst(const char* name, int count, float lifetime, float speed = 0.0f)
    {
        ParticleSystem* system = MakeSystem(name);
        system->GetSettings().moveWithTransform = false;
        system->GetEmissionModule().SetBurst(0, 0.0f, std::uint16_t(count));
        system->GetInitialModule().GetStartLifetime().SetScalar(lifetime);
        system->GetInitialModule().GetStartSpeed().SetScalar(speed);
        // Above a new system's cap of 1000, so that the cap is not what limits a swarm of 2000 or
        // its 1024 puffs.
        system->GetInitialModule().SetMaxNumParticles(5000);
        return system;
    }
    void Reference(ParticleSystem& parent, int kind, int slot, ParticleSystem& child)
    {
        parent.GetSubModule().SetEnabled(true);
        parent.GetSubModule().SetSubEmitter(kind, slot, PPtr<ParticleSystem>(&child));
    }
    void Destroy(std::initializer_list<ParticleSystem*> systems)
    {
        for (ParticleSystem* system : systems)
            DestroyObjectHighLevel(system->GetGameObjectPtr());
    }
};

TEST_F(SubEmissionTest, BirthSubEmitterEmitsAlongTheParticleAndNeverOnItsOwn)
{
    ParticleSystem* parent = MakeBurst("Rocket", 1, 10.0f, 5.0f); // one particle along +z
    ParticleSystem* child = MakeSystem("Trail");
    child->GetSettings().moveWithTransform = false;
    child->GetEmissionModule().GetRate().SetScalar(20.0f);
    child->GetInitialModule().GetStartLifetime().SetScalar(10.0f);
    child->GetInitialModule().GetStartSpeed().SetScalar(0.0f);
    Reference(*parent, SubModule::kBirth, 1, *child); // only the second birth slot
    ParticleSystem* found[SubModule::kPerKind] = {};
    // The reference sits in slot 1, yet it comes back as found[0] with a count of 1: the empty
    // slot is passed over and the result packed to the front.
    EXPECT_EQ(parent->GetSubModule().GetBirthSubEmitters(found), 1);
    EXPECT_EQ(found[0], child);
    EXPECT_EQ(parent->GetSubModule().CountSubEmitters(SubModule::kBirth), 1);
    EXPECT_EQ(parent->GetSubModule().CountSubEmitters(3), 0);

    // Had the child emitted for itself as well, its own 20 per second would double the count below
    // to about 40.
    child->Play(); // as on awake
    parent->Play();
    for (int frame = 0; frame < 50; ++frame)
        Frame();
    // One second of 20 per second from the one parent particle, and none of its own.
    EXPECT_NEAR(double(child->GetParticleCount()), 20.0, 1.0);
    const ParticleBuffer& trail = child->GetParticles();
    for (size_t i = 0; i < trail.GetCount(); ++i)
    {
        EXPECT_NEAR(trail.position[i].x, 0.0f, 1e-4f) << i;
        EXPECT_GE(trail.position[i].z, -1e-4f) << i;
        // Trail particles have speed 0 and stay where they were emitted, so they lie between the
        // start and the parent's present position, about z = 5 after 1 s at speed 5.
        EXPECT_LE(trail.position[i].z, parent->GetParticles().position[0].z + 1e-4f) << i;
    }
    EXPECT_TRUE(child->GetState().isSubEmitter);
    Destroy({parent, child});
}

TEST_F(SubEmissionTest, DeathSubEmitterFiresItsBurstsOncePerDyingParticle)
{
    ParticleSystem* parent = MakeBurst("Firework", 5, 0.1f);
    ParticleSystem* child = MakeBurst("Sparks", 3, 10.0f);
    // At this rate 0.0001 s yields 100 x 0.0001 = 0.01 particle per death, so the 15 counted below
    // are the bursts alone, 5 deaths x 3.
    child->GetEmissionModule().GetRate().SetScalar(100.0f); // practically nothing in 0.0001 s
    Reference(*parent, SubModule::kDeath, 0, *child);
    parent->Play();
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_EQ(child->GetParticleCount(), 0u) << "alive yet";
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(parent->GetParticleCount(), 0u);
    EXPECT_EQ(child->GetParticleCount(), 15u);
    // The test never calls Play on the child; the sub-emission set it going.
    EXPECT_TRUE(child->IsPlaying());
    Destroy({parent, child});
}

TEST_F(SubEmissionTest, AFullQueueDropsTheRestOfTheFrame)
{
    // A life of 0.05 s at 0.02 s a frame ends all 2000 particles in the same frame, so their
    // requests meet in one queue. The frames run after that show that the 976 over the cap aren't
    // made up later.
    ParticleSystem* parent = MakeBurst("Swarm", 2000, 0.05f);
    ParticleSystem* child = MakeBurst("Puff", 1, 10.0f);
    Reference(*parent, SubModule::kDeath, 0, *child);
    parent->Play();
    Frame(); // the swarm is born
    ASSERT_EQ(parent->GetParticleCount(), 2000u);
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_EQ(parent->GetParticleCount(), 0u);
    EXPECT_EQ(child->GetParticleCount(), size_t(kMaxQueuedSubEmissions)) << "2000 deaths, 1024 requests";
    Destroy({parent, child});
}

// R feeds A; A and B fire each other; C names itself. Nothing recurses
// without end and no system grows past its cap.
TEST_F(SubEmissionTest, CyclesAndSelfReferencesStayBounded)
{
    ParticleSystem* root = MakeBurst("Root", 2, 5.0f, 1.0f);
    ParticleSystem* a = MakeBurst("A", 1, 5.0f, 1.0f);
    ParticleSystem* b = MakeBurst("B", 1, 5.0f, 1.0f);
    ParticleSystem* c = MakeBurst("C", 1, 5.0f, 1.0f);
    // a and b feed each other, so unchecked each particle would bring about 30 more a second on
    // the other side. The cap of 300 is what the counts below are held to.
    for (ParticleSystem* system : {a, b, c})
    {
        system->GetEmissionModule().GetRate().SetScalar(30.0f);
        system->GetInitialModule().SetMaxNumParticles(300);
    }
    Reference(*root, SubModule::kBirth, 0, *a);
    Reference(*a, SubModule::kBirth, 0, *b);
    Reference(*b, SubModule::kBirth, 0, *a);
    Reference(*c, SubModule::kBirth, 0, *c);
    Reference(*c, SubModule::kDeath, 0, *c);
    for (ParticleSystem* system : {root, a, b, c})
        system->Play();
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    EXPECT_GT(a->GetParticleCount(), 0u);
    EXPECT_GT(b->GetParticleCount(), 0u);
    for (ParticleSystem* system : {a, b, c})
        EXPECT_LE(system->GetParticleCount(), 300u);
    EXPECT_EQ(c->GetParticleCount(), 0u) << "a system naming itself is a sub-emitter and never emits alone";
    Destroy({root, a, b, c});
}

TEST_F(SubEmissionTest, ADestroyedSubEmitterIsSkipped)
{
    ParticleSystem* parent = MakeBurst("Firework", 5, 0.1f);
    ParticleSystem* child = MakeBurst("Sparks", 3, 10.0f);
    Reference(*parent, SubModule::kDeath, 0, *child);
    parent->Play();
    Frame();
    // The parent's five particles are still alive here, so their deaths come after the child is
    // gone, with the parent's slot never cleared by the test.
    DestroyObjectHighLevel(child->GetGameObjectPtr());
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_EQ(parent->GetParticleCount(), 0u);
    ParticleSystem* found[SubModule::kPerKind] = {};
    EXPECT_EQ(parent->GetSubModule().GetDeathSubEmitters(found), 0);
    Destroy({parent});
}

namespace
{
// Positions and then velocities as raw bytes, so two runs are compared bit for bit and even a
// rounding difference counts as a failure.
std::vector<unsigned char> SubEmissionSnapshot(const ParticleSystem& system)
{
    const ParticleBuffer& p = system.GetParticles();
    std::vector<unsigned char> out(p.GetCount() * sizeof(Vector3f) * 2);
    std::memcpy(out.data(), p.position.data(), p.GetCount() * sizeof(Vector3f));
    std::memcpy(out.data() + p.GetCount() * sizeof(Vector3f), p.velocity.data(), p.GetCount() * sizeof(Vector3f));
    return out;
}
} // namespace

TEST_F(SubEmissionTest, SubEmissionsAreTheSameOnAnyNumberOfThreads)
{
    // Builds the same systems, plays the same frames and returns their snapshots. With 0
    // processors no job scheduler is created; otherwise one lives for the length of the run and is
    // destroyed after the systems.
    auto run = [&](int processors) {
        if (processors > 0)
            CreateJobScheduler(processors);
        std::vector<ParticleSystem*> systems;
        for (int i = 0; i < 3; ++i)
        {
            ParticleSystem* parent = MakeBurst("Parent", 20, 0.3f + 0.1f * float(i), 2.0f);
            parent->GetShapeModule().SetEnabled(true);
            parent->GetEmissionModule().GetRate().SetScalar(40.0f);
            ParticleSystem* trail = MakeBurst("Trail", 0, 1.0f, 0.5f);
            trail->GetEmissionModule().SetBurstCount(0);
            trail->GetEmissionModule().GetRate().SetScalar(15.0f);
            ParticleSystem* sparks = MakeBurst("Sparks", 2, 0.5f, 1.0f);
            sparks->GetShapeModule().SetEnabled(true);
            Reference(*parent, SubModule::kBirth, 0, *trail);
            Reference(*parent, SubModule::kDeath, 0, *sparks);
            parent->Play();
            systems.insert(systems.end(), {parent, trail, sparks});
        }
        // Ten frames of 1/20 s and thirty of 1/60 s make 1 s. The parents' particles live 0.3, 0.4
        // and 0.5 s, so deaths as well as births feed the children, and at different times for
        // each parent.
        for (int frame = 0; frame < 40; ++frame)
            Frame(frame % 4 == 0 ? 20 : 60);
        std::vector<std::vector<unsigned char>> out;
        for (ParticleSystem* system : systems)
        {
            out.push_back(SubEmissionSnapshot(*system));
            DestroyObjectHighLevel(system->GetGameObjectPtr());
        }
        if (processors > 0)
            DestroyJobScheduler();
        return out;
    };
    const auto inline0 = run(0);
    const auto threaded = run(3);
    ASSERT_EQ(inline0.size(), threaded.size());
    for (size_t i = 0; i < inline0.size(); ++i)
        EXPECT_TRUE(inline0[i] == threaded[i]) << "system " << i;
    // Index 1 is the first trail and 2 the first sparks. Two empty snapshots would be equal, so
    // the comparison above means something only if particles were made.
    EXPECT_GT(inline0[1].size(), 0u) << "the trail was fed";
    EXPECT_GT(inline0[2].size(), 0u) << "sparks were fed";
}
