// Script code driving a particle system through its script class.
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/PlayingParticleSystems.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Particles/ParticleSystemBindings.h"
#include "Runtime/ScriptBindings/Particles/Tests/ParticleBindingsStartup.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Time/TimeManager.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Particles/ParticleSystemInternalCalls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
namespace S = DivivUvozev;

// The class ID picks what is produced and the cast is unchecked, so T must be the class registered
// under its own kClassID.
template <class T>
T* ProduceForParticleBindings()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Pairs an engine particle system with its script object; the tests drive the script side and look
// at the engine side, or the reverse.
class ParticleSystemBindingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        StartParticleBindingsRuntime();
        auto* manager = ProduceForParticleBindings<MonoManager>();
        manager->GetAssemblyNames() = {"DivivUvozev.dll"};
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetManualTimeSinceStartup(10.0);
        // The time manager is in the context before the particle systems start and before the
        // component, which plays on awake, is added.
        SetManagerPtrInContext(ManagerContext::kTimeManager, ProduceForParticleBindings<TimeManager>());
        StartParticleSystems();
        Ruvov::GameObject* gameObject = CreateGameObject("Effect", {"Transform"});
        std::string error;
        engine = static_cast<ParticleSystem*>(AddComponent(*gameObject, ParticleSystem::kClassID, nullptr, &error));
        ASSERT_NE(engine, nullptr) << error;
        script = ScriptingWrapperFor<S::ParticleSystem>(engine);
        ASSERT_TRUE(script);
    }
    void TearDown() override
    {
        // Matches StartParticleSystems in SetUp, so one test's systems do not carry over into the
        // next.
        StopParticleSystems();
        ClearManualTimeSinceStartup();
    }

    ParticleSystem* engine = nullptr;
    Ref<S::ParticleSystem> script;
};

// NaN and infinity are both needed: a range limit alone would stop infinity but let NaN pass.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
} // namespace

TEST_F(ParticleSystemBindingsTest, EveryScriptSlotFindsItsNative)
{
    EXPECT_EQ(std::vector<std::string>{}, S::CheckParticleSystemInternalCalls());
}

TEST_F(ParticleSystemBindingsTest, PlayStopAndClearFromScript)
{
    EXPECT_TRUE(script->isPlaying()) << "plays on awake";
    // With a rate of 0 and no looping, the burst below is the only source of particles, and it
    // comes once.
    script->set_emissionRate(0);
    script->set_loop(false);
    // The burst of 12 at time 0 is set on the engine object directly, since the natives offer no
    // property for bursts.
    engine->GetEmissionModule().SetBurst(0, 0, 12);
    // Stop and Clear end the run that began on awake, so the count after Play comes from the new
    // run alone.
    script->Stop();
    script->Clear();
    EXPECT_FALSE(script->isPlaying());
    script->Play();
    // The test advances the system by hand. A step of 0.02 s from time 0 passes the burst and
    // leaves the time at 0.02.
    engine->Update(0.02f, false, 0);
    EXPECT_EQ(script->particleCount(), 12);
    EXPECT_NEAR(script->time(), 0.02f, 1e-6f);
    script->set_time(99);
    EXPECT_EQ(script->time(), script->duration()) << "a time past the cycle is its end";
    script->Clear();
    EXPECT_EQ(script->particleCount(), 0);
    EXPECT_TRUE(script->isPlaying()) << "clearing a playing system keeps it playing";
}

TEST_F(ParticleSystemBindingsTest, PropertiesReachTheSettingsWithTheirClamps)
{
    script->set_startSize(3);
    EXPECT_EQ(script->startSize(), 3);
    // Evaluating in the middle of the cycle with a middle random factor would expose a curve or
    // range left over from before.
    EXPECT_EQ(engine->GetInitialModule().GetStartSize().Evaluate(0.5f, 0.5f), 3) << "one constant";
    // A lifetime of 0 is raised to the module's minimum.
    script->set_startLifetime(0);
    EXPECT_EQ(script->startLifetime(), 0.05f);
    script->set_startSpeed(kNaN);
    EXPECT_EQ(script->startSpeed(), 0);
    // Infinity becomes 0 and is not cut to the largest allowed value, because the filter runs
    // before the module's limits.
    script->set_startRotation(kInf);
    EXPECT_EQ(script->startRotation(), 0);
    script->set_gravityModifier(kNaN);
    EXPECT_EQ(script->gravityModifier(), 0);
    script->set_maxParticles(-4);
    EXPECT_EQ(script->maxParticles(), 0);
    // NaN and -1 take the same way to 0: neither is greater than 0 in SetEmissionRate.
    script->set_emissionRate(kNaN);
    EXPECT_EQ(script->emissionRate(), 0);
    script->set_emissionRate(-1);
    EXPECT_EQ(script->emissionRate(), 0);
    script->set_playbackSpeed(kInf);
    EXPECT_EQ(script->playbackSpeed(), 0) << "no update runs forever";
    script->set_startDelay(-2);
    EXPECT_EQ(script->startDelay(), 0);
    script->set_time(kNaN);
    EXPECT_EQ(script->time(), 0);
    script->set_enableEmission(false);
    EXPECT_FALSE(engine->GetEmissionModule().GetEnabled());
    script->set_playOnAwake(false);
    EXPECT_FALSE(script->playOnAwake());
    // The channels cover a full value, a rounded one and both sides outside the range: 0.5 becomes
    // 128, 2 becomes 255 and -1 becomes 0.
    script->set_startColor(S::Color(1, 0.5f, 2, -1));
    EXPECT_EQ(engine->GetInitialModule().GetStartColor().maxColor, (ColorRGBA32{255, 128, 255, 0}));
    const S::Color color = script->startColor();
    // The colour went through a byte, so green reads back as about 0.502 and not as the 0.5 that
    // was set.
    EXPECT_NEAR(color.g, 128 / 255.0f, 1e-6f);
}

TEST_F(ParticleSystemBindingsTest, TheSystemsRendererAnswersAsAParticleRenderer)
{
    Ref<S::Renderer> renderer = script->renderer();
    ASSERT_TRUE(renderer);
    // The property is typed as the base Renderer, so only a dynamic_cast shows which class the
    // script object really has.
    auto* particleRenderer = dynamic_cast<S::ParticleSystemRenderer*>(renderer.Get());
    ASSERT_NE(particleRenderer, nullptr) << "the script object is of the particle renderer's class";
    ::ParticleSystemRenderer* native = engine->GetGameObjectPtr()->QueryComponent<::ParticleSystemRenderer>();
    ASSERT_NE(native, nullptr);

    particleRenderer->set_renderMode(S::ParticleSystemRenderMode::Stretch);
    EXPECT_EQ(native->GetRenderMode(), 1);
    EXPECT_EQ(particleRenderer->renderMode(), S::ParticleSystemRenderMode::Stretch);
    // The four numbers go through the same template with different setters; distinct values for
    // length and camera scale reveal swapped entries.
    particleRenderer->set_lengthScale(3);
    particleRenderer->set_velocityScale(kNaN);
    particleRenderer->set_cameraVelocityScale(0.5f);
    particleRenderer->set_maxParticleSize(-2);
    EXPECT_EQ(particleRenderer->lengthScale(), 3);
    EXPECT_EQ(particleRenderer->velocityScale(), 0) << "not finite reads as 0";
    EXPECT_EQ(particleRenderer->cameraVelocityScale(), 0.5f);
    EXPECT_EQ(particleRenderer->maxParticleSize(), 0) << "the size limit is never negative";

    // The smallest useful mesh, three corners and one triangle. It is woken before its vertices
    // are set.
    Mesh* mesh = CreateMeshFromCode();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    const Vector3f corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->SetVertices(corners, 3);
    const std::uint32_t triangle[] = {0, 1, 2};
    ASSERT_TRUE(mesh->SetTriangles(triangle, 3, 0, 0));
    Ref<S::Mesh> scriptMesh = ScriptingWrapperFor<S::Mesh>(mesh);
    particleRenderer->set_mesh(scriptMesh);
    EXPECT_EQ(native->GetCachedMesh(0), mesh) << "the cache follows at once";
    // Comparing pointers shows that the mesh keeps one script object, and that reading the
    // property does not make a second one.
    EXPECT_EQ(particleRenderer->mesh().Get(), scriptMesh.Get());
    // Setting null also empties the cache, so the renderer has let go of the mesh before it is
    // destroyed below.
    particleRenderer->set_mesh(nullptr);
    EXPECT_EQ(native->GetCachedMesh(0), nullptr);
    DestroySingleObject(mesh);
}

// The game lifts an effect over the sprites through the renderer's sorting.
TEST_F(ParticleSystemBindingsTest, TheParticleRendererSortsLikeOtherRenderers)
{
    Ref<S::Renderer> renderer = script->renderer();
    ASSERT_TRUE(renderer);
    ::ParticleSystemRenderer* native = engine->GetGameObjectPtr()->QueryComponent<::ParticleSystemRenderer>();
    // Written through the base class's property and read on the particle renderer, which shows
    // that the shared renderer natives accept this type.
    renderer->set_sortingOrder(7);
    EXPECT_EQ(native->GetSortingOrder(), 7);
    EXPECT_EQ(renderer->sortingOrder(), 7);
    // The layer is set by name and read by ID; "Default" is the layer with ID 0.
    renderer->set_sortingLayerName(System::String::New("Default"));
    EXPECT_EQ(renderer->sortingLayerID(), 0);
}

TEST_F(ParticleSystemBindingsTest, SimulateFromScriptAdvancesAtOnceAndStops)
{
    script->set_emissionRate(50);
    // A lifetime of 5 s outlasts the 1.5 s simulated in total, so no particle dies and the count
    // is simply rate times time.
    script->set_startLifetime(5);
    // 50 a second for 1 s gives 50. The tolerance of 2 leaves room for how emission falls on the
    // simulation steps.
    script->Simulate(1.0f);
    EXPECT_NEAR(double(script->particleCount()), 50.0, 2.0);
    EXPECT_FALSE(script->isPlaying()) << "a simulated system is left not playing";
    // Passing false continues the cycle: 50 + 50 x 0.5 = 75. A restart would give about 25.
    script->Simulate(0.5f, false); // on from there
    EXPECT_NEAR(double(script->particleCount()), 75.0, 2.0);
    // NaN is read as a time of 0, and leaving out the second argument restarts the cycle, so
    // nothing has been emitted yet.
    script->Simulate(kNaN);
    EXPECT_EQ(script->particleCount(), 0) << "a fresh cycle of no time";
}
