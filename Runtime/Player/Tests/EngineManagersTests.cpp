#include "Runtime/Core/Scene/Testing/SceneTestObjects.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/RenderPluginEvents.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Player/EngineManagers.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// What a started engine has, read through the managers' own accessors.
struct EngineManagersSeen
{
    bool screenManager, jobScheduler, loopHooks;
};

EngineManagersSeen SeeEngineManagers()
{
    return {GetScreenManagerPtr() != nullptr, GetJobScheduler() != nullptr,
            GetPlayerLoopCallbacks().physics2DFixedUpdate != nullptr};
}
} // namespace

TEST(EngineManagersTest, EveryRowIsNamedOnceAndDoesSomething)
{
    std::set<std::string> names;
    for (EngineStage stage : {EngineStage::kEngine, EngineStage::kGraphics})
        for (const EngineManagerRow& row : GetEngineManagerRows(stage))
        {
            ASSERT_NE(row.name, nullptr);
            EXPECT_TRUE(names.insert(row.name).second) << row.name << " is listed twice";
            EXPECT_TRUE(row.start || row.stop) << row.name;
        }
}

// The engine started again in one process (as the benchmarks and the shell
// tests do) finds its managers made anew: cleanup stopped every one, and the
// frames of the second run schedule into fresh pools.
TEST(EngineManagersTest, ACleanupStopsEveryStageAndTheNextStartMakesThemAgain)
{
    for (int run = 0; run < 2; ++run)
    {
        TestPlayer player;
        player.BootWithCodeManagers();
        const EngineManagersSeen started = SeeEngineManagers();
        EXPECT_TRUE(started.screenManager) << "run " << run;
        EXPECT_TRUE(started.jobScheduler) << "run " << run;
        EXPECT_TRUE(started.loopHooks) << "run " << run;
        EXPECT_TRUE(IsEngineInitialized()) << "run " << run;
        MakeGameObject("Runs Frames");
        player.StepFrames(3);
        player.Shutdown();
        const EngineManagersSeen stopped = SeeEngineManagers();
        EXPECT_FALSE(stopped.screenManager) << "run " << run;
        EXPECT_FALSE(stopped.jobScheduler) << "run " << run;
        EXPECT_FALSE(stopped.loopHooks) << "run " << run;
        EXPECT_FALSE(IsEngineInitialized()) << "run " << run;
    }
}

// A runtime cleaned up and started again in one process (the shell's runs
// do this) has its process-wide tables back, and an engine boots on them.
TEST(EngineManagersTest, ARuntimeStartedAgainAfterItsCleanupHasItsTablesBack)
{
    RuntimeCleanup();
    EXPECT_EQ(GetBuiltinResourceManagerIfExists(), nullptr) << "the cleanup destroyed it";
    RuntimeInitialize();
    ASSERT_NE(GetBuiltinResourceManagerIfExists(), nullptr);
    TestPlayer player;
    player.BootWithCodeManagers();
    EXPECT_GT(GetBuiltinResourceManager().GetResources().size(), 0u);
    MakeGameObject("After The Restart");
    player.StepFrames(3);
}

// A plug-in's render callback belongs to the run that registered it: once
// that engine has stopped, an event on the next device does not reach it.
TEST(EngineManagersTest, ARunsRenderPluginCallbacksAreNotCalledAfterItsCleanup)
{
    static int calls = 0;
    calls = 0;
    RecordingGfxDevice device;
    {
        TestPlayer player;
        player.BootWithCodeManagers();
        RegisterRenderPluginCallback([](int) { ++calls; });
        SetGfxDevice(&device);
        device.SendPluginEvent(1);
        SetGfxDevice(nullptr);
        EXPECT_EQ(calls, 1) << "called while its run goes on";
    }
    SetGfxDevice(&device);
    device.SendPluginEvent(2);
    SetGfxDevice(nullptr);
    EXPECT_EQ(calls, 1);
}

// The LOD fade keyword's index belongs to the run's keyword registry: a run
// that registers another keyword first, so that the registry hands the
// previous run's index to that one, still switches the LOD fade keyword.
TEST(EngineManagersTest, TheLODFadeKeywordIsTheRunsOwnAfterARestart)
{
    RecordingGfxDevice device;
    ShaderKeywordSet& keywords = GetGlobalShaderKeywordSet();
    int firstRunIndex = -1;
    {
        TestPlayer player;
        player.BootWithCodeManagers();
        keywords.Reset();
        SetupObjectLODFadeAndScale(device, 0.5f, 1.0f);
        firstRunIndex = ShaderKeywords::Create("ENABLE_LOD_FADE");
        EXPECT_EQ(keywords.GetMask(), uint64_t{1} << firstRunIndex);
    }
    TestPlayer player;
    player.BootWithCodeManagers();
    int probe = -1;
    for (int i = 0; probe < firstRunIndex && i < kMaxShaderKeywords; ++i)
        probe = ShaderKeywords::Create("RESTART_PROBE_" + std::to_string(i));
    ASSERT_EQ(probe, firstRunIndex) << "the second run gave the old index to another keyword";
    keywords.Reset();
    SetupObjectLODFadeAndScale(device, 0.5f, 1.0f);
    const int secondRunIndex = ShaderKeywords::Create("ENABLE_LOD_FADE");
    EXPECT_NE(secondRunIndex, firstRunIndex);
    EXPECT_EQ(keywords.GetMask(), uint64_t{1} << secondRunIndex);
    keywords.Reset();
}
