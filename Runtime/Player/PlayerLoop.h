#pragma once
// One frame of the engine, in its fixed order, and the application-state
// entry points the shell calls: pause, focus and quit. Main thread only.
#include <cstdint>

// The frame's state between and during frames.
struct PlayerFrameState
{
    bool insidePlayerLoop = false;
    bool presentPending = false;
    bool focusMessagesComputed = false;
    bool focusMessagesEnabled = false;
    int32_t pauseState = 0; // 0 running, 2 paused
    // Frames this engine has ended; fonts and text caches read it through
    // the engine hooks' frame count.
    int frameCount = 0;
};

// Platform clock ticks spent per phase since the last presentation.
struct PlayerFrameTimings
{
    int64_t fixedBehaviourUpdate = 0;
    int64_t physics = 0;
    int64_t behaviourUpdate = 0;
    int64_t delayedCalls = 0;
    int64_t skinning = 0;
    int64_t animation = 0;
    int64_t render = 0;
    int32_t fixedStepCount = 0;
};

// The operation a caller may have the loop run twice late in the frame.
class PlayerLoopEvent
{
public:
    virtual ~PlayerLoopEvent() = default;
    virtual void Invoke() = 0;
};

// What the shell above the engine does at its points of the frame; a null
// entry is skipped.
struct PlayerFrameServices
{
    void (*dispatchPlatformEvents)() = nullptr;          // pending script events of the shell
    void (*sendMouseEvents)(int mouseUsed, int one) = nullptr; // the script-side mouse messages
    void (*deliverPluginMessages)() = nullptr;           // queued plug-in messages
    void (*releaseFinalizedDownloads)() = nullptr;       // script downloads their finalizers let go
    void (*deliverGameCenterResult)() = nullptr;         // one queued social-platform answer
    void (*renderCameras)() = nullptr;                   // instead of the render manager's camera loops
    void (*repaintGUI)() = nullptr;                      // the immediate-mode GUI repaint
    void (*frameStatsComplete)() = nullptr;              // the device's draw statistics of the frame, before their reset
    void (*unrenderedFrame)() = nullptr;                 // where a frame not drawn would draw: what input needs of drawing
};

PlayerFrameServices& GetPlayerFrameServices();
PlayerFrameState& GetPlayerFrameState();
PlayerFrameTimings& GetPlayerFrameTimings();

// Runs one frame; true also when refused as re-entrant. An exception escaping
// a step clears insidePlayerLoop and passes on.
bool PlayerLoop(bool batchMode = false, bool performRendering = true, PlayerLoopEvent* hookEvent = nullptr);
// Renders the frame (needs a graphics device); with present it ends the
// device's frame and presents it.
void PlayerRender(bool present);
void PlayerPresentFrame();

void PlayerSetPause(int32_t state);
int32_t PlayerGetPauseState();
void PlayerSetFocus(bool focused);
// True when the quit goes ahead; false when a script cleared the quit flag in
// OnApplicationQuit and force was not given.
bool PlayerRequestQuit(bool force);

// Platform clock ticks, not converted to seconds: the time-stamp counter on
// x86-64 (monotonic where it is invariant, as on current processors), else
// the steady clock.
int64_t GetPlayerClockTicks();
