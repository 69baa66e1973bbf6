#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/Testing/PlayerTestClasses.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/Player/Testing/TracingGfxDevice.h"
#include "Runtime/Time/TimeManager.h"

#include <gtest/gtest.h>

namespace
{
class PlayerRenderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Player.BootWithCodeManagers();
        SetGfxDevice(&m_Device);
        PlayerTrace().clear();
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        m_Player.Shutdown();
        PlayerTrace().clear();
    }
    TestPlayer m_Player;
    TracingGfxDevice m_Device;
};

bool gPresentPendingAtEndOfFrame = false;
} // namespace

TEST_F(PlayerRenderTest, RenderingWithoutPresentingLeavesTheFramePending)
{
    PlayerRender(false);
    EXPECT_TRUE(GetPlayerFrameState().presentPending);
    EXPECT_TRUE(m_Device.IsInsideFrame());
    GetPlayerFrameTimings().render = 5;
    m_Device.EndFrame(); // as the loop does before presenting
    PlayerPresentFrame();
    EXPECT_FALSE(GetPlayerFrameState().presentPending);
    EXPECT_EQ(GetPlayerFrameTimings().render, 0) << "presenting zeroes the timings";

    PlayerTrace().clear();
    PlayerRender(true);
    EXPECT_FALSE(GetPlayerFrameState().presentPending);
    EXPECT_EQ(PlayerTrace(), (std::vector<std::string>{"BeginFrame", "EndFrame", "PresentFrame"}));
}

TEST_F(PlayerRenderTest, EndOfFrameCallsRunAfterRenderingWithThePresentPending)
{
    Ruvov::GameObject* owner = CreateGameObject("Owner", {});
    GetDelayedCallManager().CallDelayed([](Object*, void*) { gPresentPendingAtEndOfFrame = GetPlayerFrameState().presentPending; },
                                        owner, 0.0f, nullptr, 0.0f, nullptr, kRunAtEndOfFrame);
    PlayerLoop(false, true, nullptr);
    EXPECT_TRUE(gPresentPendingAtEndOfFrame);
    EXPECT_FALSE(GetPlayerFrameState().presentPending);
}

TEST_F(PlayerRenderTest, BatchModeSkipsRenderingAndPresentingButNotEndOfFrameCalls)
{
    static bool ran = false;
    ran = false;
    Ruvov::GameObject* owner = CreateGameObject("Owner", {});
    GetDelayedCallManager().CallDelayed([](Object*, void*) { ran = true; }, owner, 0.0f, nullptr, 0.0f, nullptr,
                                        kRunAtEndOfFrame);
    PlayerLoop(true, true, nullptr);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(PlayerTrace().empty()) << "the device saw no frame";
}

TEST_F(PlayerRenderTest, PhaseTimingsAddUpWhileFramesAreNotPresented)
{
    SetGfxDevice(nullptr);
    GetTimeManager().SetCaptureFramerate(10);
    m_Player.StepFrames(3);
    const PlayerFrameTimings& timings = GetPlayerFrameTimings();
    EXPECT_GT(timings.fixedStepCount, 0);
    EXPECT_GT(timings.behaviourUpdate, 0);
    EXPECT_GT(timings.delayedCalls, 0);
    EXPECT_GT(timings.physics, 0);
}

TEST(PlayerEngineHooks, StartUpJoinsTwoDimensionalPhysicsToTheLoop)
{
    TestPlayer player;
    player.BootWithCodeManagers();
    EXPECT_EQ(GetPlayerLoopCallbacks().physics2DFixedUpdate, &Physics2DFixedUpdate);
    EXPECT_EQ(GetPlayerLoopCallbacks().physics2DDynamicUpdate, &Physics2DDynamicUpdate);
    player.Shutdown();
    EXPECT_EQ(GetPlayerLoopCallbacks().physics2DFixedUpdate, nullptr) << "shutdown empties the table";
}
