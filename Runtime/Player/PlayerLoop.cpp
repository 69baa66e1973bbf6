/*
 * Runs the engine's frame and answers the shell's render, present, pause, focus and quit requests.
 * PlayerLoop refuses re-entry and a device that stays invalid, then RunFrame goes through time,
 * input, fixed steps, behaviour updates, late updates, rendering and end-of-frame clean-up. Work
 * of other modules is reached through the loop callbacks and frame services, whose null entries
 * are skipped. The steps share gFrameState and gTimings without locks, so they must stay on the
 * main thread.
 */
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Interfaces/IAudio.h"
#include "Runtime/Interfaces/ISubstanceLoading.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/BehaviourManager.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/MonoCalls/ScriptCoroutineObject.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Player/PlayerLoopCallbacks.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Scripting/ScriptingCycleCollection.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/WebStream/WebStream.h"

#include <chrono>
#include <cmath>

#if defined(__x86_64__)
#include <x86intrin.h>
#endif

namespace
{
PlayerFrameState gFrameState;
// Phases add to these fields until PlayerPresentFrame replaces them with zeros, so frames that are
// not presented pile up in the same sums; only fixedStepCount is overwritten by each frame.
PlayerFrameTimings gTimings;

// The version of old content that receives no focus messages ("2.6.1f3").
constexpr uint32_t kLastVersionWithoutFocusMessages = 0x02618003;
constexpr int kRenderTextureFramesToKeep = 15;

void CallLoopHook(PlayerLoopHook hook)
{
    if (hook)
        hook();
}

// Adds the clock difference around a phase to one field of the timings.
class PhaseTimer
{
public:
    // Holds a reference, so the field must outlive the timer; the time is added when the scope
    // ends, also when an exception ends it.
    explicit PhaseTimer(int64_t& field) : m_Field(field), m_Start(GetPlayerClockTicks()) {}
    ~PhaseTimer() { m_Field += GetPlayerClockTicks() - m_Start; }
    PhaseTimer(const PhaseTimer&) = delete;
    PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
    int64_t& m_Field;
    int64_t m_Start;
};

// Times phases that follow each other with one clock reading per boundary:
// the end of one phase is the start of the next.
class PhaseSequence
{
public:
    PhaseSequence() : m_Boundary(GetPlayerClockTicks()) {}
    // Adds the time since the last boundary to the field.
    void EndPhase(int64_t& field)
    {
        // With a boundary at 100 and readings of 130 and 150, the first phase gets 30 ticks and
        // the second 20; no tick between the two is lost or counted twice.
        const int64_t now = GetPlayerClockTicks();
        field += now - m_Boundary;
        m_Boundary = now;
    }

private:
    int64_t m_Boundary;
};

// Clears the re-entry flag on every way out of the frame.
struct InsideLoopGuard
{
    InsideLoopGuard() { gFrameState.insidePlayerLoop = true; }
    ~InsideLoopGuard() { gFrameState.insidePlayerLoop = false; }
};

// Null while the slot is empty, so callers test the result. The cast is unchecked and relies on
// the slot holding this type.
TimeManager* TryGetTimeManager()
{
    return static_cast<TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager));
}

InputManager* TryGetInputManager()
{
    return static_cast<InputManager*>(GetGameManagerIfExists(ManagerContext::kInputManager));
}

// The network manager's step, then the master-server interface's.
void RunNetworkStep(void (GameManager::*step)())
{
    // The step is passed as a member pointer so that the per-frame update and the shutdown at quit
    // share this order; an empty slot is passed over.
    for (int slot : {ManagerContext::kNetworkManager, ManagerContext::kMasterServerInterface})
        if (auto* manager = static_cast<GameManager*>(GetGameManagerIfExists(slot)))
            (manager->*step)();
}

// Untimed on purpose: callers inside a PhaseSequence charge the time themselves, and a timer here
// would count it twice.
void RunDelayedCalls(int mask)
{
    if (auto* manager = static_cast<DelayedCallManager*>(GetGameManagerIfExists(ManagerContext::kDelayedCallManager)))
        manager->Update(mask);
}

void TimedDelayedCalls(int mask)
{
    PhaseTimer timer(gTimings.delayedCalls);
    RunDelayedCalls(mask);
}

// Runs as many fixed steps as the time manager grants, which may be none; without a time manager
// there are none. With three steps the before-first hook runs once, the rest of the body three
// times, and fixedStepCount ends as 3.
void RunFixedSteps(TimeManager* time)
{
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    int steps = 0;
    while (time && time->StepFixedTime())
    {
        if (steps == 0)
            CallLoopHook(hooks.physicsBeforeFirstFixedStep);
        ++steps;
        PhaseSequence phases;
        // Fixed behaviours and the first animation pass come before physics, so what they change
        // is in place when physics steps. The second animator pass follows physics.
        GetFixedBehaviourManager().Update();
        phases.EndPhase(gTimings.fixedBehaviourUpdate);
        CallLoopHook(hooks.animatorFixedStepFirstPass);
        CallLoopHook(hooks.legacyAnimationUpdate);
        phases.EndPhase(gTimings.animation);
        CallLoopHook(hooks.physicsFixedStep);
        CallLoopHook(hooks.physics2DFixedUpdate);
        phases.EndPhase(gTimings.physics);
        // This pass and the audio update fall after the last EndPhase, so they are charged to no
        // field.
        CallLoopHook(hooks.animatorFixedStepSecondPass);
        if (const IAudio* audio = GetIAudio())
            audio->FixedUpdate();
        TimedDelayedCalls(kRunInFixedStep);
    }
    // Assigned even when no step ran, so the count of an earlier frame does not linger.
    gTimings.fixedStepCount = steps;
}

void RunEndOfFrameRendering(bool batchMode)
{
    PhaseTimer timer(gTimings.render);
    // Passing false leaves the device's frame open, so the end-of-frame delayed calls below still
    // run before it is ended and shown. Batch mode draws nothing and neither ends nor presents a
    // frame.
    if (!batchMode)
        PlayerRender(false);
    else
        CallLoopHook(GetPlayerFrameServices().unrenderedFrame);
    RunDelayedCalls(kRunAtEndOfFrame);
    if (!batchMode)
    {
        if (GfxDevice* device = GetGfxDevice())
            device->EndFrame();
        PlayerPresentFrame();
    }
    // Resolution changes asked for during the frame take effect after it is shown.
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->ApplyPendingResolution();
}

void RunFrame(bool batchMode, bool performRendering, PlayerLoopEvent* hookEvent)
{
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    PlayerFrameServices& services = GetPlayerFrameServices();
    if (ISubstanceLoading* substance = GetISubstanceLoading())
        substance->Update(false);
    CallLoopHook(hooks.reserved);
    TimeManager* time = TryGetTimeManager();
    // Time moves on before the time-scale test and the fixed steps below, which depend on it.
    if (time)
        time->Update();
    UpdateAllWebStreams();
    GetPreloadManager().UpdateFrame();
    GetRenderBufferManager().GarbageCollect(kRenderTextureFramesToKeep);
    TextMeshGenerator::GarbageCollect();
    if (performRendering)
        GetRendererScene().NotifyInvisible();
    CallLoopHook(hooks.uiEarlyFrame);
    if (InputManager* input = TryGetInputManager())
        input->ProcessInput();
    TimedDelayedCalls(kRunAtFrameStart);
    // Compared with a small tolerance instead of exact zero: a scale of 0 or 0.0000005 counts as
    // stopped, 0.001 does not.
    if (time && std::fabs(time->GetTimeScale()) < 0.000001f)
        CallLoopHook(hooks.physicsWhileTimeStopped);
    CallLoopHook(services.dispatchPlatformEvents);
    RunFixedSteps(time);
    CallLoopHook(hooks.physicsAfterFixedSteps);
    CallLoopHook(hooks.physics2DDynamicUpdate);
    GUIManager* gui = GetGUIManagerIfExists();
    if (gui)
        gui->ProcessInputEvents();
    // The GUI has processed its input events just above, so the first argument tells the script
    // side whether it used the mouse: 1 if so, 0 if not or without a GUI manager.
    if (BuildSettings* build = TryGetBuildSettings(); build && build->usesOnMouseEvents && services.sendMouseEvents)
        services.sendMouseEvents(gui && gui->GetMouseUsed() ? 1 : 0, 1);
    CallLoopHook(hooks.navMeshUpdate);
    {
        PhaseSequence phases;
        GetBehaviourManager().Update();
        phases.EndPhase(gTimings.behaviourUpdate);
        // The same mask runs again after the late behaviours, so delayed calls get a chance to run
        // after each of the two updates.
        RunDelayedCalls(kRunAfterUpdate);
        phases.EndPhase(gTimings.delayedCalls);
        CallLoopHook(hooks.animatorFrameFirstPass);
        CallLoopHook(hooks.legacyAnimationUpdate);
        CallLoopHook(hooks.animatorFrameSecondPass);
        phases.EndPhase(gTimings.animation);
    }
    RunNetworkStep(&GameManager::NetworkUpdate);
    // Paired with EndUpdateAll below. Late behaviours, audio and the legacy emitters run between
    // the two, so a step moved across either call changes whether it overlaps the particle update.
    ParticleSystem::BeginUpdateAll();
    {
        PhaseSequence phases;
        GetLateBehaviourManager().Update();
        phases.EndPhase(gTimings.behaviourUpdate);
        RunDelayedCalls(kRunAfterUpdate);
        phases.EndPhase(gTimings.delayedCalls);
    }
    if (const IAudio* audio = GetIAudio())
        audio->Update();
    UpdateLegacyParticleEmitters();
    if (performRendering)
        CallLoopHook(hooks.physicsLateFrame);
    ParticleSystem::EndUpdateAll();
    // First of two invocations in the frame: this one comes before renderers and skinned meshes
    // are updated, the second after the update manager has run.
    if (hookEvent)
        hookEvent->Invoke();
    RenderManager::UpdateAllRenderers();
    // Timed only when it runs: without a device that can draw there is no
    // skinning to take time.
    if (GfxDevice* device = GetGfxDevice(); device != nullptr && device->IsValidState())
    {
        PhaseTimer timer(gTimings.skinning);
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kFramePass);
    }
    CallLoopHook(services.deliverPluginMessages);
    CallLoopHook(services.releaseFinalizedDownloads);
    GetUpdateManager().Update();
    if (hookEvent)
        hookEvent->Invoke();
    if (performRendering)
        if (const IAudio* audio = GetIAudio())
            audio->UpdateVideoTextures();
    CallLoopHook(hooks.uiCameraCanvasesPrepare);
    CallLoopHook(hooks.uiSendWillRender);
    CallLoopHook(hooks.uiWorldCanvasesBeforeRender);
    CallLoopHook(hooks.uiCameraCanvasesBeforeRender);
    if (performRendering)
        RunEndOfFrameRendering(batchMode);
    else
        CallLoopHook(services.unrenderedFrame);
    GetRendererScene().ClearIntermediateRenderers();
    // Input is closed only after rendering, which includes the GUI repaint. Events still queued at
    // this point are dropped and do not reach the next frame.
    if (InputManager* input = TryGetInputManager())
        input->InputEndFrame();
    GetInputEventQueue().Clear();
    // Raised after rendering, so the steps above see the number of frames already finished: 0
    // during the first one.
    ++gFrameState.frameCount;
    GetMemoryManager().FrameMaintenance(false);
    ProcessPendingCoroutineReleases();
    ScriptingCollectCyclesAtFrameEnd();
    CallLoopHook(services.deliverGameCenterResult);
    if (GfxDevice* device = GetGfxDevice())
    {
        // Must come before BeginFrameStats, which starts the next frame's statistics.
        CallLoopHook(services.frameStatsComplete);
        device->BeginFrameStats();
    }
}

bool SendsFocusMessages()
{
    if (!gFrameState.focusMessagesComputed)
    {
        gFrameState.focusMessagesComputed = true;
        // Strictly greater: content version 0x02618003 gets no focus messages, 0x02618004 does.
        // The answer is computed once and kept, and the build settings must exist by then;
        // PlayerSetFocus checks that first.
        gFrameState.focusMessagesEnabled = GetBuildSettings().numericContentVersion > kLastVersionWithoutFocusMessages;
    }
    return gFrameState.focusMessagesEnabled;
}
} // namespace

PlayerFrameServices& GetPlayerFrameServices()
{
    // Created on first use with every entry null. Callers share this one object, so an entry set
    // through the reference takes effect the next time the frame reads it.
    static PlayerFrameServices services;
    return services;
}

PlayerFrameState& GetPlayerFrameState() { return gFrameState; }
PlayerFrameTimings& GetPlayerFrameTimings() { return gTimings; }

int64_t GetPlayerClockTicks()
{
#if defined(__x86_64__)
    // The processor's invariant time-stamp counter: the frame reads the
    // clock around every timed phase, and the counter costs a third of a
    // system clock call.
    return int64_t(__rdtsc());
#else
    // The unit depends on the platform's clock, so readings are only good for differences and
    // ratios among themselves.
    return std::chrono::steady_clock::now().time_since_epoch().count();
#endif
}

bool PlayerLoop(bool batchMode, bool performRendering, PlayerLoopEvent* hookEvent)
{
    RUVOV_ASSERT(Thread::CurrentThreadIsMainThread());
    if (gFrameState.insidePlayerLoop)
    {
        ErrorString("PlayerLoop called recursively!");
        return true;
    }
    // Built after the re-entry test: a guard made before it would, on a refused nested call, clear
    // the flag while the outer frame is still running.
    InsideLoopGuard guard;
    // A device that cannot draw and does not recover (a render side that
    // stopped) skips the frame instead of waiting on it.
    if (GfxDevice* device = GetGfxDevice(); device && !device->IsValidState() && !device->HandleInvalidState())
    {
        // Nothing of the frame has run here: time, input and frameCount stay as they were. Having
        // no device at all does not lead here; such a frame runs on.
        ErrorString("Skipped rendering frame because GfxDevice is in invalid state (device lost)");
        return true;
    }
    RunFrame(batchMode, performRendering, hookEvent);
    return true;
}

void PlayerRender(bool present)
{
    RUVOV_ASSERT(Thread::CurrentThreadIsMainThread());
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    // The device may already be inside a frame, for example after an earlier call without present;
    // drawing then continues in that frame.
    if (!device->IsInsideFrame())
        device->BeginFrame();
    PlayerFrameServices& services = GetPlayerFrameServices();
    if (services.renderCameras != nullptr)
        services.renderCameras();
    else
    {
        GetRenderManager().RenderOffscreenCameras();
        GetRenderManager().RenderCameras();
    }
    CallLoopHook(GetPlayerLoopCallbacks().uiRenderOverlay);
    CallLoopHook(services.repaintGUI);
    // Stays set until the frame is presented, here or in PlayerPresentFrame.
    gFrameState.presentPending = true;
    if (present)
    {
        device->EndFrame();
        device->PresentFrame();
        gFrameState.presentPending = false;
    }
}

void PlayerPresentFrame()
{
    if (GfxDevice* device = GetGfxDevice())
        device->PresentFrame();
    // The flag and the timings are reset even without a device.
    gFrameState.presentPending = false;
    gTimings = PlayerFrameTimings();
}

void PlayerSetPause(int32_t state)
{
    // A repeated state does nothing. Without build settings the new state is not stored either, so
    // the same request can succeed later.
    if (state == gFrameState.pauseState || TryGetBuildSettings() == nullptr)
        return;
    if (TimeManager* time = TryGetTimeManager())
        time->NotifyPause();
    // Audio pauses for every state but 0, while scripts are told true only for 2: state 1 pauses
    // audio and sends false.
    if (const IAudio* audio = GetIAudio())
        audio->SetPause(state != 0);
    // Stored before the message goes out, so a handler that asks for the pause state gets the new
    // one.
    gFrameState.pauseState = state;
    SendMessageToEveryone(kOnApplicationPause, MessageData::Bool(state == 2));
}

int32_t PlayerGetPauseState() { return gFrameState.pauseState; }

void PlayerSetFocus(bool focused)
{
    if (TryGetBuildSettings() == nullptr)
        return;
    if (SendsFocusMessages())
        SendMessageToEveryone(kOnApplicationFocus, MessageData::Bool(focused));
}

bool PlayerRequestQuit(bool force)
{
    // Without player settings the quit is granted at once, with no message and no shutdown steps.
    if (TryGetPlayerSettings() == nullptr)
        return true;
    InputManager* input = TryGetInputManager();
    // Set before the message so that a script can clear it; the test below reads it back. Without
    // an input manager there is no flag, and the quit cannot be refused.
    if (input)
        input->SetQuitRequested(true);
    SendMessageToEveryone(kOnApplicationQuit, MessageData());
    if (!force && input && !input->GetQuitRequested())
        return false;
    // Shutdown starts only once the quit is certain, so a refused quit leaves video textures,
    // networking and loading running.
    if (const IAudio* audio = GetIAudio())
        audio->StopVideoTextures();
    RunNetworkStep(&GameManager::NetworkShutdown);
    StopPreloadManager();
    return true;
}
