// Script code driving the legacy particle components through their script
// classes: the emitter's particles both ways, Emit and the settings with
// their clamps.
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Particles/Tests/ParticleBindingsStartup.h"
#include "Runtime/Time/TimeManager.h"
#include "ScriptAPI/Core/LegacyParticleComponents.h"
#include "ScriptAPI/Particles/LegacyParticleInternalCalls.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace
{
namespace S = DivivUvozev;

// Holds one emitter from both sides, the engine component and its script object, so that a test
// can write through one and read through the other.
class LegacyParticleBindingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The runtime starts once for the whole program, whereas the managers below are made anew
        // for each test.
        StartParticleBindingsRuntime();
        auto* manager =
            static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The names are filled in before AwakeFromLoad, so the manager wakes with the engine image
        // already listed.
        manager->GetAssemblyNames() = {"DivivUvozev.dll"};
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        // The clock is held at 10 before the time manager is made, so frame times do not depend on
        // how fast the test runs. TearDown releases it, because the setting outlives the fixture.
        SetManualTimeSinceStartup(10.0);
        auto* time =
            static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kTimeManager, time);
        // At 50 frames a second a frame lasts 1 / 50 = 0.02 s, whatever the held clock says.
        time->SetCaptureFramerate(50);
        time->Update();
        time->Update();
        time->Update();

        gameObject = CreateGameObject("Sparks", {"Transform"});
        emitter = static_cast<EllipsoidParticleEmitter*>(Add(EllipsoidParticleEmitter::kClassID));
        // With its own emission off, the emitter gains particles only through the tests' calls,
        // which makes the expected counts exact.
        emitter->GetSettings().emit = false;
        script = ScriptingWrapperFor<S::ParticleEmitter>(emitter);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // the script object without checking it again.
        ASSERT_TRUE(script);
    }
    void TearDown() override { ClearManualTimeSinceStartup(); }

    Ruvov::Component* Add(int classID)
    {
        std::string error;
        Ruvov::Component* component = AddComponent(*gameObject, classID, nullptr, &error);
        // EXPECT is used because gtest's fatal assertions return without a value, which does not
        // compile in a function that returns a pointer.
        EXPECT_NE(component, nullptr) << error;
        return component;
    }

    Ruvov::GameObject* gameObject = nullptr;
    EllipsoidParticleEmitter* emitter = nullptr;
    Ref<S::ParticleEmitter> script;
};

constexpr float kLegacyNaN = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST_F(LegacyParticleBindingsTest, EveryScriptSlotFindsItsNative)
{
    // The check returns a list of problems, so a failure prints the entries concerned and not just
    // a count.
    EXPECT_EQ(std::vector<std::string>{}, S::CheckLegacyParticleInternalCalls());
}

TEST_F(LegacyParticleBindingsTest, ParticlesReadAndWrittenAsAnArray)
{
    script->Emit(3);
    EXPECT_EQ(script->particleCount(), 3);
    System::ArrayOf<S::Particle> particles = script->particles();
    ASSERT_EQ(particles.Length(), 3u);
    EXPECT_EQ(particles[0].energy(), emitter->GetParticles()[0].energy);
    EXPECT_EQ(particles[0].color().a, 1.0f) << "opaque white";

    // The edits are made on the script's array; set_particles below is the step that hands them to
    // the emitter.
    particles[1].set_position(S::Vector3(4, 5, 6));
    particles[1].set_color(S::Color(1, 0, 0, 0.5f));
    script->set_particles(particles);
    EXPECT_EQ(emitter->GetParticles()[1].position, Vector3f(4, 5, 6));
    // Alpha 0.5 is 127.5 of 255 and is stored as 128.
    EXPECT_EQ(emitter->GetParticles()[1].color, (ColorRGBA32{255, 0, 0, 128}));
    EXPECT_EQ(emitter->GetEmitterState().bounds.m_Max.z, 6.0f) << "the bounds follow the new positions";

    // The length of the array becomes the particle count, so writing one element over three
    // particles drops the other two.
    script->set_particles(System::ArrayOf<S::Particle>::New(1));
    EXPECT_EQ(script->particleCount(), 1);
    // Of these 20000 elements, 20000 - 16250 = 3750 are left out.
    script->set_particles(System::ArrayOf<S::Particle>::New(20000));
    EXPECT_EQ(script->particleCount(), 16250) << "one emitter holds 16250 at most";
    // A null array counts as an empty one and clears the emitter.
    script->set_particles(nullptr);
    EXPECT_EQ(script->particleCount(), 0);
    script->Emit(2);
    script->ClearParticles();
    EXPECT_EQ(script->particleCount(), 0);
    script->Emit(-5);
    EXPECT_EQ(script->particleCount(), 0) << "a negative count emits nothing";
}

TEST_F(LegacyParticleBindingsTest, EmitterSettingsReachTheComponent)
{
    // The four numbers differ from each other, so a setter wired to the wrong field shows up. They
    // are checked on the engine's settings, because a getter and setter sharing the same wrong
    // field would agree with each other.
    script->set_minEnergy(1);
    script->set_maxEnergy(2);
    script->set_minEmission(5);
    script->set_maxEmission(7);
    script->set_worldVelocity(S::Vector3(0, 3, 0));
    script->set_useWorldSpace(false);
    script->set_emit(true);
    const ParticleEmitter::Settings& s = emitter->GetSettings();
    EXPECT_EQ(s.minEnergy, 1);
    EXPECT_EQ(s.maxEnergy, 2);
    EXPECT_EQ(s.minEmission, 5);
    EXPECT_EQ(s.maxEmission, 7);
    EXPECT_EQ(s.worldVelocity, Vector3f(0, 3, 0));
    EXPECT_EQ(script->worldVelocity().y, 3.0f);
    EXPECT_FALSE(s.simulateInWorldSpace);
    EXPECT_TRUE(script->emit());
}

TEST_F(LegacyParticleBindingsTest, TheOtherComponentsSettingsWithTheirClamps)
{
    auto* animator = static_cast<ParticleAnimator*>(Add(ParticleAnimator::kClassID));
    auto* collider = static_cast<WorldParticleCollider*>(Add(WorldParticleCollider::kClassID));
    auto* renderer = static_cast<ParticleRenderer*>(Add(ParticleRenderer::kClassID));
    Ref<S::ParticleAnimator> a = ScriptingWrapperFor<S::ParticleAnimator>(animator);
    Ref<S::WorldParticleCollider> c = ScriptingWrapperFor<S::WorldParticleCollider>(collider);
    Ref<S::ParticleRenderer> r = ScriptingWrapperFor<S::ParticleRenderer>(renderer);
    ASSERT_TRUE(a && c && r);

    a->set_autodestruct(true);
    // The script's flag is a bool while the engine keeps a state; true maps to the armed state.
    EXPECT_EQ(animator->GetAutodestructState(), ParticleAnimator::kAutodestructArmed);
    a->set_damping(1.5f);
    EXPECT_EQ(a->damping(), 1.0f);
    // NaN has to be caught apart from the range limit, as a comparison with it is false and a
    // plain clamp would let it through.
    a->set_damping(kLegacyNaN);
    EXPECT_EQ(a->damping(), 0.0f);
    a->set_force(S::Vector3(0, -9, 0));
    EXPECT_EQ(animator->GetSettings().force, Vector3f(0, -9, 0));
    System::ArrayOf<S::Color> keys = a->colorAnimation();
    ASSERT_EQ(keys.Length(), 5u);
    // The first default key has alpha 10 of 255, about 0.039.
    EXPECT_NEAR(keys[0].a, 10 / 255.0f, 1e-6f);
    // Two keys are fewer than the five the animator holds. Only the first two are overwritten, so
    // key 2 keeps its default white.
    System::ArrayOf<S::Color> two = System::ArrayOf<S::Color>::New(2);
    two[1] = S::Color(0, 1, 0, 1);
    a->set_colorAnimation(two);
    EXPECT_EQ(animator->GetSettings().colorAnimation[1], (ColorRGBA32{0, 255, 0, 255}));
    EXPECT_EQ(animator->GetSettings().colorAnimation[2], (ColorRGBA32{255, 255, 255, 255})) << "the rest stay";

    c->set_bounceFactor(0.8f);
    c->set_sendCollisionMessage(true);
    // 0x5 is binary 101, so bits 0 and 2 are set; two separate bits show that the whole mask
    // crosses and not a single layer number.
    c->set_collidesWith(S::LayerMask(0x5));
    EXPECT_EQ(collider->GetSettings().bounceFactor, 0.8f);
    EXPECT_TRUE(collider->GetSettings().sendCollisionMessage);
    EXPECT_EQ(collider->GetSettings().collidesWith.m_Bits, 0x5u);
    EXPECT_EQ(int32_t(c->collidesWith()), 0x5);

    r->set_particleRenderMode(S::ParticleRenderMode::SortedBillboard);
    EXPECT_EQ(renderer->GetSettings().stretchParticles, kLegacySortedBillboard);
    r->set_maxParticleSize(-1);
    EXPECT_EQ(r->maxParticleSize(), 0.0f);
    r->set_uvAnimationXTile(4);
    // A tile count of 0 is raised to 1, so the sheet has 4 x 1 = 4 rectangles. Without the limit
    // the table would be empty.
    r->set_uvAnimationYTile(0);
    EXPECT_EQ(r->uvAnimationYTile(), 1);
    EXPECT_EQ(renderer->GetUVRects().size(), 4u) << "the sheet table follows the tiles";
}
