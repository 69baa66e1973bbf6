// Particle systems in the real player loop on a small bundle: the frame
// prepares and simulates them on the job threads and ends their cycles.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/PlayingParticleSystems.h"
#include "Runtime/Player/Testing/TestPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
ParticleSystem* AddParticleSystem(const char* name)
{
    Ruvov::GameObject* gameObject = CreateGameObject(name, {"Transform"});
    std::string error;
    auto* system = static_cast<ParticleSystem*>(AddComponent(*gameObject, ParticleSystem::kClassID, nullptr, &error));
    EXPECT_NE(system, nullptr) << error;
    return system;
}

class ParticlePlayerLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteTestBundle(bundle.Path(), {{}, {"Main Camera"}}));
        ASSERT_TRUE(player.BootBundle(bundle.Path()));
        player.StepFrames(3, 0.02); // past the frames that add no time
    }
    void TearDown() override { player.Shutdown(); }

    TempFolder bundle;
    TestPlayer player;
};
} // namespace

TEST_F(ParticlePlayerLoopTest, ALoopingBurstReachesItsCountAndAOneShotEndsItsCycle)
{
    LogCapture log;
    ParticleSystem* looping = AddParticleSystem("Sparkles");
    ASSERT_TRUE(looping->IsPlaying()) << "plays on awake";
    looping->GetSettings().lengthInSec = 1.0f;
    looping->GetInitialModule().GetStartLifetime().SetScalar(5.0f);
    looping->GetEmissionModule().GetRate().SetScalar(0.0f);
    looping->GetEmissionModule().SetBurst(0, 0.0f, 40);

    ParticleSystem* oneShot = AddParticleSystem("Puff");
    oneShot->GetSettings().looping = false;
    oneShot->GetSettings().lengthInSec = 0.4f;
    oneShot->GetInitialModule().GetStartLifetime().SetScalar(0.25f);
    oneShot->GetEmissionModule().GetRate().SetScalar(50.0f);

    int stopped = -1, emptied = -1, unlisted = -1;
    float timeAtStop = 0;
    for (int frame = 1; frame <= 60; ++frame)
    {
        player.StepFrames(1, 0.02);
        if (frame == 1)
        {
            EXPECT_EQ(looping->GetParticleCount(), 40u) << "the burst fires in the first frame";
        }
        if (stopped < 0 && oneShot->IsStopping())
        {
            stopped = frame;
            timeAtStop = oneShot->GetState().time;
        }
        if (emptied < 0 && stopped > 0 && oneShot->GetParticleCount() == 0)
            emptied = frame;
        if (unlisted < 0 && oneShot->GetPlayingListIndex() < 0)
            unlisted = frame;
    }
    EXPECT_GT(stopped, 0);
    EXPECT_FLOAT_EQ(timeAtStop, 0.4f) << "stops at its length";
    EXPECT_GT(emptied, stopped);
    EXPECT_EQ(unlisted, emptied) << "leaves the list in the frame its last particle dies";
    EXPECT_FALSE(oneShot->IsPlaying());
    EXPECT_EQ(looping->GetParticleCount(), 80u) << "the loop wrapped once: a second burst";
    EXPECT_EQ(looping->GetState().loopCount, 1);
    EXPECT_GE(looping->GetPlayingListIndex(), 0);
    EXPECT_EQ(GetPlayingParticleSystems().systems.size(), 1u);
    EXPECT_FALSE(GetPlayingParticleSystems().jobsPending) << "every frame's jobs are waited for";
    EXPECT_EQ(log.CountContaining("rror"), 0u);
}
