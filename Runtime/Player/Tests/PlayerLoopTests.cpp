/*
 * Runs whole frames of the player loop on a booted player and checks which steps run, how often
 * and in what order. Hooks, delayed calls, script messages, the tracing device and the test
 * modules append their names to one shared PlayerTrace, which the tests compare with an expected
 * list or search. RunFrame puts a recorder in every hook slot, so tests that need a hook of their
 * own set it and call PlayerLoop directly. The trace, hook table, clock and module pointers are
 * global, so leftovers from one step would show up in the next unless cleared or restored.
 */
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Collector.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Fonts/FrameCount.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Interfaces/IAudio.h"
#include "Runtime/Interfaces/ISubstanceLoading.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Testing/PlayerTestClasses.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/Player/Testing/TracingGfxDevice.h"
#include "Runtime/Scripting/ScriptingCycleCollection.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Time/TimeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Trace = std::vector<std::string>;

// Object the delayed calls are scheduled on. It is null outside a PlayerLoopTest, and RecordSlot
// then schedules nothing.
Ruvov::GameObject* gLoopTracer = nullptr;

// Passes the mode twice, as the pass mask and as the user data, so the trace entry names the pass
// it was meant for: mode 4 is recorded as "delayed:4". The zero delay makes the call due at once,
// which leaves the mask alone to decide when it runs.
void ScheduleMaskCall(int mode)
{
    const auto record = [](Object*, void* userData) { PlayerTrace().push_back("delayed:" + std::to_string(intptr_t(userData))); };
    GetDelayedCallManager().CallDelayed(record, gLoopTracer, 0.0f, reinterpret_cast<void*>(intptr_t(mode)), 0.0f, nullptr, mode);
}

// A hook receives no argument that could tell it its slot, so the index is a template parameter
// and each slot gets its own function.
template<int N> void RecordSlot()
{
    PlayerTrace().push_back(std::string("hook:") + PlayerLoopCallbacks::SlotName(N));
    // The frame-start slot also schedules one delayed call per pass mask.
    if (N == 20 && gLoopTracer)
        for (int mode : {kRunAtFrameStart, kRunInFixedStep, kRunAfterUpdate, kRunAtEndOfFrame})
            ScheduleMaskCall(mode);
}

// The fold expands to one assignment per index: Slot(0) gets RecordSlot<0>, Slot(1) gets
// RecordSlot<1>, and so on.
template<int... N> void InstallRecorders(std::integer_sequence<int, N...>)
{
    ((GetPlayerLoopCallbacks().Slot(N) = &RecordSlot<N>), ...);
}

class RecordingEvent : public PlayerLoopEvent
{
public:
    void Invoke() override { PlayerTrace().push_back("event"); }
};

void Append(Trace& trace, std::initializer_list<const char*> items)
{
    for (const char* item : items)
        trace.push_back(item);
}

// The frame's order as the loop promises it, with hooks and delayed calls
// scheduled at frame start.
Trace ExpectedFrame(int fixedSteps, bool rendering, bool withEvent)
{
    // The number after "delayed:" is the mask value: 4 runs at frame start, 1 in the fixed step, 2
    // after Update and 32 at the end of the frame.
    Trace t;
    Append(t, {"hook:reserved", "hook:uiEarlyFrame", "delayed:4"});
    for (int step = 0; step < fixedSteps; ++step)
    {
        // This hook belongs to the frame's first fixed step and does not repeat with later ones.
        if (step == 0)
            t.push_back("hook:physicsBeforeFirstFixedStep");
        Append(t, {"FixedUpdate", "hook:animatorFixedStepFirstPass", "hook:legacyAnimationUpdate",
                   "hook:physicsFixedStep", "hook:physics2DFixedUpdate", "hook:animatorFixedStepSecondPass"});
        // The call was scheduled once, so the first step uses it up. Five steps therefore give 1 +
        // 5 * 6 + 1 = 32 entries, with a single "delayed:1".
        if (step == 0)
            t.push_back("delayed:1");
    }
    // Expected even when no fixed step ran. The legacy animation hook is listed here as well as in
    // each fixed step.
    Append(t, {"hook:physicsAfterFixedSteps", "hook:physics2DDynamicUpdate", "hook:navMeshUpdate", "Update",
               "delayed:2", "hook:animatorFrameFirstPass", "hook:legacyAnimationUpdate",
               "hook:animatorFrameSecondPass", "LateUpdate"});
    if (rendering)
        t.push_back("hook:physicsLateFrame");
    // The caller's event is invoked twice in a row within one frame.
    if (withEvent)
        Append(t, {"event", "event"});
    Append(t, {"hook:uiCameraCanvasesPrepare", "hook:uiSendWillRender", "hook:uiWorldCanvasesBeforeRender",
               "hook:uiCameraCanvasesBeforeRender"});
    // The end-of-frame call falls between the overlay and EndFrame, so a frame that is not
    // rendered does not list it.
    if (rendering)
        Append(t, {"BeginFrame", "hook:uiRenderOverlay", "delayed:32", "EndFrame", "PresentFrame"});
    return t;
}

// Comparing joined text lets a failure print both frames in full, one step per line.
std::string Join(const Trace& trace)
{
    std::string text;
    for (const std::string& item : trace)
        text += item + "\n";
    return text;
}

class PlayerLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Player.BootWithCodeManagers();
        GetBuildSettings().usesOnMouseEvents = false;
        gLoopTracer = CreateGameObject("Tracer", {"OffMeshLink"});
        // Settle the clock: the first frames after a reset add no or nominal time.
        GetTimeManager().SetCaptureFramerate(1000);
        // At 1000 frames per second four frames add only 0.004 s of game time, well below the 0.02
        // s fixed step.
        m_Player.StepFrames(4);
        PlayerTrace().clear();
    }
    void TearDown() override
    {
        // A test's tracing device is a local of the test body and is already destroyed here, so
        // the global pointer must be dropped before the player shuts down.
        SetGfxDevice(nullptr);
        gLoopTracer = nullptr;
        m_Player.Shutdown();
        PlayerTrace().clear();
    }

    // One frame of the given length (capture rate), recorders in every slot.
    Trace RunFrame(int captureRate, bool rendering, PlayerLoopEvent* event = nullptr)
    {
        // Overwrites whatever hooks a test set earlier, and the recorders stay installed after the
        // frame.
        InstallRecorders(std::make_integer_sequence<int, PlayerLoopCallbacks::kSlotCount>());
        GetTimeManager().SetCaptureFramerate(captureRate);
        PlayerTrace().clear();
        PlayerLoop(false, rendering, event);
        // Copies the shared trace before it is cleared, so a later look at PlayerTrace shows only
        // what happened after this frame.
        Trace trace = PlayerTrace();
        PlayerTrace().clear();
        return trace;
    }

    TestPlayer m_Player;
};
} // namespace

TEST_F(PlayerLoopTest, HooksBehavioursAndDelayedCallsRunInTheFrameOrder)
{
    TracingGfxDevice device;
    struct Case
    {
        int captureRate; // frames per second of game time: 0.001 s, 0.02 s, 0.1 s
        // Follows from the fixed step of 0.02 s: a frame of 0.001 s holds none, 0.02 s holds one
        // and 0.1 s holds five.
        int fixedSteps;
        bool rendering;
        bool event;
    };
    const Case cases[] = {
        {1000, 0, false, false}, {50, 1, false, false}, {10, 5, false, true},
        {1000, 0, true, false},  {50, 1, true, true},   {10, 5, true, false},
    };
    for (const Case& c : cases)
    {
        SetGfxDevice(c.rendering ? &device : nullptr);
        RecordingEvent event;
        // A frame of a whole fixed step first, so the next frame's count depends on its own length only.
        RunFrame(50, c.rendering);
        // Only this second frame is compared. The one before it also takes up delayed calls an
        // earlier case left waiting, such as "delayed:1" after a frame without a fixed step.
        const Trace trace = RunFrame(c.captureRate, c.rendering, c.event ? &event : nullptr);
        EXPECT_EQ(Join(trace), Join(ExpectedFrame(c.fixedSteps, c.rendering, c.event)))
            << "rate " << c.captureRate << " rendering " << c.rendering;
        EXPECT_EQ(GetPlayerFrameTimings().fixedStepCount, c.rendering ? 0 : c.fixedSteps)
            << "presenting zeroes the timings";
    }
}

namespace
{
// Reports every batch as done and itself as idle, so nothing has to wait for it, and records only
// Update. The two texts show which argument the loop passed.
class TracingSubstanceLoading final : public ISubstanceLoading
{
public:
    void BeginLoadBatch() override {}
    bool IsLoadBatchDone() override { return true; }
    bool IsIdle() const override { return true; }
    void WaitForLoadBatch(LoadProgress*) override {}
    void Update(bool discard) override { PlayerTrace().push_back(discard ? "substance:discard" : "substance:update"); }
};
} // namespace

TEST_F(PlayerLoopTest, TheProceduralMaterialUpdateIsTheFramesFirstStep)
{
    ISubstanceLoading* const system = GetISubstanceLoading();
    TracingSubstanceLoading tracer;
    SetISubstanceLoading(&tracer);
    const Trace trace = RunFrame(1000, false);
    // Put back before the assertions: tracer is a local, and a failed ASSERT would return with the
    // global still pointing at it.
    SetISubstanceLoading(system);
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0], "substance:update");
    EXPECT_EQ(trace[1], "hook:reserved");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "substance:update"), 1);
}

TEST_F(PlayerLoopTest, TheShellsMessagesAndReleasedDownloadsRunOncePerFrameInThatOrder)
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    // A copy, while services is a reference to the live table. It is written back before the
    // assertions so that an early return cannot leave the lambdas installed.
    const PlayerFrameServices saved = services;
    services.deliverPluginMessages = [] { PlayerTrace().push_back("plugin messages"); };
    services.releaseFinalizedDownloads = [] { PlayerTrace().push_back("released downloads"); };
    const Trace trace = RunFrame(1000, false);
    services = saved;
    const auto messages = std::find(trace.begin(), trace.end(), "plugin messages");
    ASSERT_NE(messages, trace.end());
    // Keeps the dereference below from reading past the end when the messages are the last entry.
    ASSERT_NE(messages + 1, trace.end());
    EXPECT_EQ(*(messages + 1), "released downloads");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "released downloads"), 1);
}

// A frame that draws nothing still runs the pass that stands in for drawing,
// after the last canvas pass; a drawn frame draws instead and does not run it.
TEST_F(PlayerLoopTest, OnlyAFrameNotDrawnRunsTheUnrenderedPass)
{
    TracingGfxDevice device;
    // The device stays installed for both frames, so the rendering argument alone makes the
    // difference between them.
    SetGfxDevice(&device);
    PlayerFrameServices& services = GetPlayerFrameServices();
    const PlayerFrameServices saved = services;
    services.unrenderedFrame = [] { PlayerTrace().push_back("unrendered"); };
    const Trace drawn = RunFrame(1000, true);
    const Trace undrawn = RunFrame(1000, false);
    services = saved;
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "unrendered"), 0) << Join(drawn);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "PresentFrame"), 1) << Join(drawn);
    ASSERT_EQ(std::count(undrawn.begin(), undrawn.end(), "unrendered"), 1) << Join(undrawn);
    EXPECT_EQ(std::count(undrawn.begin(), undrawn.end(), "PresentFrame"), 0) << Join(undrawn);
    const auto lastCanvasPass = std::find(undrawn.begin(), undrawn.end(), "hook:uiCameraCanvasesBeforeRender");
    // Compares positions from the start of the trace. If the canvas hook were absent, find would
    // return the end, whose position is larger, and the check would fail.
    EXPECT_LT(lastCanvasPass - undrawn.begin(), std::find(undrawn.begin(), undrawn.end(), "unrendered") - undrawn.begin());
}

// Records the resolution changes the loop applies.
class LoopRecordingScreen : public ScreenManager
{
public:
    // Writes the request into the trace and reports success without touching a display.
    bool SetResolutionImmediate(int width, int height, bool, int) override
    {
        PlayerTrace().push_back("resolution:" + std::to_string(width) + "x" + std::to_string(height));
        return true;
    }
};

TEST_F(PlayerLoopTest, APendingResolutionIsAppliedOnceAfterThePresent)
{
    TracingGfxDevice device;
    SetGfxDevice(&device);
    // Installed before the request is made, because the request is kept by the manager that
    // receives it.
    InitScreenManager([]() -> ScreenManager* { return new LoopRecordingScreen; });
    GetScreenManager().RequestResolution(800, 600, true, 0);
    Trace trace = RunFrame(1000, true);
    // Without this, size() - 2 would wrap around on a shorter trace.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[trace.size() - 2], "PresentFrame");
    EXPECT_EQ(trace.back(), "resolution:800x600");
    // A width of -1 means no request is pending, so the next frame has nothing to apply.
    EXPECT_EQ(GetScreenManager().GetRequestedWidth(), -1);
    trace = RunFrame(1000, true);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "resolution:800x600"), 0);
}

TEST_F(PlayerLoopTest, TimeScaleZeroRunsNoFixedStepButTheStoppedTimeHook)
{
    // Only a scale of exactly zero counts as stopped. With 0.00001 a frame of 0.02 s still
    // advances by 0.0000002 s, so the hook must stay silent.
    for (float scale : {0.0f, 0.00001f})
    {
        GetTimeManager().SetTimeScale(scale);
        const Trace trace = RunFrame(50, false);
        const bool stoppedHook = std::find(trace.begin(), trace.end(), "hook:physicsWhileTimeStopped") != trace.end();
        EXPECT_EQ(stoppedHook, scale == 0.0f) << scale;
        if (scale == 0.0f)
        {
            EXPECT_EQ(GetPlayerFrameTimings().fixedStepCount, 0);
            EXPECT_EQ(std::find(trace.begin(), trace.end(), "FixedUpdate"), trace.end());
        }
    }
}

TEST_F(PlayerLoopTest, ARecursiveCallIsRefusedOnceAndTheRunningFrameGoesOn)
{
    LogCapture capture;
    // Static so that the hook's lambda can reach it without a capture. It stays -1 if the hook
    // never runs.
    static int innerResult = -1;
    GetPlayerLoopCallbacks().navMeshUpdate = [] { innerResult = PlayerLoop(false, false, nullptr) ? 1 : 0; };
    PlayerTrace().clear();
    EXPECT_TRUE(PlayerLoop(false, false, nullptr));
    // The refused call returns true as well, so the log message is what reveals the refusal.
    EXPECT_EQ(innerResult, 1);
    EXPECT_EQ(capture.CountContaining("PlayerLoop called recursively!"), 1u);
    const Trace& trace = PlayerTrace();
    // One Update and one LateUpdate show that the nested call ran no behaviours of its own and
    // that the outer frame finished after it.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Update"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "LateUpdate"), 1);
    EXPECT_FALSE(GetPlayerFrameState().insidePlayerLoop);
}

TEST_F(PlayerLoopTest, AnEscapingExceptionClearsTheFrameFlag)
{
    GetPlayerLoopCallbacks().navMeshUpdate = [] { throw std::runtime_error("boom"); };
    EXPECT_THROW(PlayerLoop(false, false, nullptr), std::runtime_error);
    // This is the telling check: with the flag still set the next call would be refused as
    // recursive, yet would return true just the same.
    EXPECT_FALSE(GetPlayerFrameState().insidePlayerLoop);
    // Removed before the next frame, which would otherwise throw again.
    GetPlayerLoopCallbacks().navMeshUpdate = nullptr;
    EXPECT_TRUE(PlayerLoop(false, false, nullptr));
}

TEST_F(PlayerLoopTest, PauseBroadcastsOnlyOnChange)
{
    PlayerSetPause(2);
    // Setting the state it already has sends no second message.
    PlayerSetPause(2);
    EXPECT_EQ(PlayerGetPauseState(), 2);
    PlayerSetPause(0);
    EXPECT_EQ(PlayerGetPauseState(), 0);
    EXPECT_EQ(Join(PlayerTrace()), "Pause:true\nPause:false\n");
}

TEST_F(PlayerLoopTest, FocusMessagesFollowTheContentVersionComputedOnce)
{
    // Clearing the flag makes the next focus change work out the answer again from the content
    // version.
    GetPlayerFrameState().focusMessagesComputed = false;
    GetBuildSettings().numericContentVersion = 0x02618003; // "2.6.1f3": too old
    PlayerSetFocus(true);
    GetBuildSettings().numericContentVersion = 0x04608000;
    PlayerSetFocus(true); // the first answer is kept
    EXPECT_TRUE(PlayerTrace().empty());
    // Only now does the newer version take effect, and the message goes out.
    GetPlayerFrameState().focusMessagesComputed = false;
    PlayerSetFocus(false);
    EXPECT_EQ(Join(PlayerTrace()), "Focus:false\n");
}

TEST_F(PlayerLoopTest, AScriptCancelsTheQuitUnlessForced)
{
    TracingBehaviour::cancelQuit = true;
    EXPECT_FALSE(PlayerRequestQuit(false));
    EXPECT_FALSE(PlayerCleanup(true, false));
    EXPECT_EQ(PlayerGetPauseState(), 0);
    EXPECT_TRUE(PlayerRequestQuit(true));
    TracingBehaviour::cancelQuit = false;
    EXPECT_TRUE(GetInputManager().GetQuitRequested() == false); // the script cleared it even when forced
    // The first request adds "Quit". The cleanup pauses, asks, is refused and resumes, which adds
    // "Pause:true", "Quit" and "Pause:false". The forced request adds the last "Quit": the script
    // is still asked, but its refusal is ignored.
    EXPECT_EQ(Join(PlayerTrace()), "Quit\nPause:true\nQuit\nPause:false\nQuit\n");
}

TEST_F(PlayerLoopTest, TheDynamicFontFrameStampAdvancesOncePerFrame)
{
    const int before = CurrentFrameCount();
    m_Player.StepFrames(3);
    EXPECT_EQ(CurrentFrameCount(), before + 3);
}

// Text stamps glyphs and cached meshes with the frame count: a restarted
// engine counts its own frames from 0, and nothing reads the stopped one's.
TEST(PlayerFrameCount, ARestartedEngineReadsItsOwnCount)
{
    // Uses its own player rather than the fixture's, because it has to shut down and boot again
    // within one test.
    TestPlayer player;
    player.BootWithCodeManagers();
    // The boot may already have counted frames, so later values are compared with this one and not
    // with zero.
    const int booted = CurrentFrameCount();
    player.StepFrames(5);
    EXPECT_EQ(CurrentFrameCount(), booted + 5);
    player.Shutdown();
    EXPECT_EQ(CurrentFrameCount(), 0);

    player.BootWithCodeManagers();
    EXPECT_EQ(CurrentFrameCount(), booted);
    player.StepFrames(1);
    EXPECT_EQ(CurrentFrameCount(), booted + 1);
    // The count that text reads and the loop's own frame count have to agree.
    EXPECT_EQ(GetPlayerFrameState().frameCount, booted + 1);
}

TEST_F(PlayerLoopTest, AFrameEndFreesScriptGarbageCyclesOnceEnoughHaveGrown)
{
    // Collects earlier garbage first, so the growth measured below comes from this test's arrays
    // alone.
    ScriptingCollectCycles();
    const std::size_t before = ScriptRuntime::EnrolledObjectCount();
    for (std::size_t i = 0; i < kFrameCollectionGrowth; ++i)
    {
        auto selfHolding = System::ArrayOf<Ref<System::Object>>::New(1);
        // The array's only element refers to the array itself. When the local goes out of scope
        // that inner reference keeps it alive, so only a cycle collection can free it.
        selfHolding[0] = Ref<System::Object>(selfHolding.Get());
    }
    EXPECT_EQ(ScriptRuntime::EnrolledObjectCount(), before + kFrameCollectionGrowth);
    m_Player.StepFrames(1);
    // At most rather than equal, as the collection may also free objects that were part of the
    // starting count.
    EXPECT_LE(ScriptRuntime::EnrolledObjectCount(), before);
}

TEST_F(PlayerLoopTest, InputEventsNoGUIReadLastOneFrame)
{
    InputEvent event;
    // Nothing in the test consumes the event, so an empty queue afterwards means the frame itself
    // discarded it.
    GetInputEventQueue().Push(event);
    m_Player.StepFrames(1);
    EXPECT_TRUE(GetInputEventQueue().IsEmpty());
}

TEST_F(PlayerLoopTest, AWaitForTheNextFrameRunsAfterUpdateOfTheNextFrame)
{
    static bool schedule = true;
    // The initialiser of a static runs once per process; this assignment arms the test again when
    // it is repeated.
    schedule = true;
    GetPlayerLoopCallbacks().navMeshUpdate = [] {
        // Schedules in the first frame only. The hook runs before Update, so a plain after-update
        // call would still run in the same frame; this mode has to hold it back until the next
        // one.
        if (schedule)
            ScheduleMaskCall(kWaitForNextFrame);
        schedule = false;
    };
    PlayerTrace().clear();
    PlayerLoop(false, false, nullptr);
    EXPECT_EQ(Join(PlayerTrace()), "Update\nLateUpdate\n") << "not in the frame that scheduled it";
    PlayerTrace().clear();
    PlayerLoop(false, false, nullptr);
    // The value 10 includes the after-update bit, 2, which is why the call sits between Update and
    // LateUpdate.
    EXPECT_EQ(Join(PlayerTrace()), "Update\ndelayed:10\nLateUpdate\n");
}

TEST_F(PlayerLoopTest, DelayedCallsWaitForTheTimeManagersGameTime)
{
    static int ranInFrame = 0;
    ranInFrame = 0;
    GetTimeManager().SetCaptureFramerate(50); // 0.02 s of game time per frame
    const auto mark = [](Object*, void*) { ranInFrame = GetTimeManager().GetFrameCount(); };
    GetDelayedCallManager().CallDelayed(mark, gLoopTracer, 0.05f, nullptr, 0.0f, nullptr, kRunAfterUpdate);
    const int start = GetTimeManager().GetFrameCount();
    // Game time reaches 0.02, 0.04 and 0.06 s, so the call is due in the third frame. The fourth
    // lets a call that comes one frame late show up with its own number.
    m_Player.StepFrames(4);
    EXPECT_EQ(ranInFrame, start + 3) << "0.05 s are due in the third frame of 0.02 s";
}

TEST_F(PlayerLoopTest, TheFrameAfterAPauseAdvancesByANominalStep)
{
    GetTimeManager().SetCaptureFramerate(0); // real (manual) time from here
    m_Player.StepFrames(3, 0.01);
    PlayerSetPause(2);
    PlayerSetPause(0);
    m_Player.StepFrames(1, 5.0); // five seconds spent paused
    // The five seconds are replaced by one nominal step of 0.02 s, so game time does not jump
    // after a pause. The following frame measures real time again.
    EXPECT_FLOAT_EQ(GetTimeManager().GetDeltaTime(), 0.02f);
    m_Player.StepFrames(1, 0.01);
    EXPECT_NEAR(GetTimeManager().GetDeltaTime(), 0.01f, 1e-4f);
}

namespace
{
// An audio module that writes its steps into the player trace.
class RecordingAudio : public IAudio
{
public:
    void SetPause(bool paused) const override { PlayerTrace().push_back(paused ? "audio:pause" : "audio:resume"); }
    void FixedUpdate() const override { PlayerTrace().push_back("audio:FixedUpdate"); }
    void Update() const override { PlayerTrace().push_back("audio:Update"); }
    void StopVideoTextures() const override {}
    void UpdateVideoTextures() const override {}
    void PauseVideoTextures() const override {}
    AudioClip* CreateAudioClipFromWWW(WWW&, bool, bool, bool, int) const override { return nullptr; }
    AudioClip* CreateAudioClipFromMemory(WWW&) const override { return nullptr; }
    bool IsAudioTypeSupported(const std::string&) const override { return false; }
    AudioKit::DSP* GetOrCreateDSPFromCustomFilter(AudioCustomFilter*) const override { return nullptr; }
    AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour*) const override { return nullptr; }
    AudioKit::DSP* GetDSPFromAudioCustomFilter(AudioCustomFilter*) const override { return nullptr; }
    void SetDSPBypass(AudioKit::DSP*, bool) const override {}
    void AudioManagerAwakeFromLoad(AwakeFromLoadMode) const override {}
};

// The entry that follows `item` in the trace; empty when none.
std::string AfterInTrace(const Trace& trace, const char* item)
{
    auto it = std::find(trace.begin(), trace.end(), item);
    // The second test is reached only if the item was found, since stepping past the end iterator
    // is undefined.
    return it != trace.end() && it + 1 != trace.end() ? *(it + 1) : std::string();
}
} // namespace

TEST_F(PlayerLoopTest, TheAudioModuleStepsAfterEachFixedStepAndLateUpdateAndPausesWithThePlayer)
{
    const IAudio* const installed = GetIAudio();
    RecordingAudio audio;
    SetIAudio(&audio);
    // Run for its effect on the clock only, so that the next frame holds exactly one fixed step.
    RunFrame(50, false);
    Trace trace = RunFrame(50, false);
    EXPECT_EQ(AfterInTrace(trace, "hook:animatorFixedStepSecondPass"), "audio:FixedUpdate") << Join(trace);
    EXPECT_EQ(AfterInTrace(trace, "LateUpdate"), "audio:Update") << Join(trace);
    PlayerSetPause(2);
    PlayerSetPause(2);
    PlayerSetPause(0);
    // The module is paused and resumed before the scripts hear of it, and the repeated pause adds
    // nothing for either.
    EXPECT_EQ(Join(PlayerTrace()), "audio:pause\nPause:true\naudio:resume\nPause:false\n");

    // Without the module the loop and the pause skip the audio steps.
    SetIAudio(nullptr);
    PlayerTrace().clear();
    trace = RunFrame(50, false);
    PlayerSetPause(2);
    PlayerSetPause(0);
    // rfind with position 0 matches only at the start of the text, so this is a prefix test.
    for (const std::string& item : trace)
        EXPECT_EQ(item.rfind("audio:", 0), std::string::npos) << item;
    EXPECT_EQ(Join(PlayerTrace()), "Pause:true\nPause:false\n");
    // The local module must not stay installed after the test. The checks above are non-fatal, so
    // a failed one still reaches this line.
    SetIAudio(installed);
}
