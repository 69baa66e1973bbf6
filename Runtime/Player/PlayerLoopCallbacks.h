#pragma once
// The hooks through which optional modules join the player loop. Each slot is
// null until its module stores a function at start-up; the loop calls a slot
// only when it is set. Main thread only.
using PlayerLoopHook = void (*)();

struct PlayerLoopCallbacks
{
    PlayerLoopHook animatorFixedStepSecondPass = nullptr; // 0
    PlayerLoopHook animatorFrameSecondPass = nullptr;     // 1
    PlayerLoopHook animatorFrameFirstPass = nullptr;      // 2
    PlayerLoopHook animatorFixedStepFirstPass = nullptr;  // 3
    PlayerLoopHook physicsFixedStep = nullptr;            // 4
    PlayerLoopHook physicsAfterFixedSteps = nullptr;      // 5
    PlayerLoopHook physicsWhileTimeStopped = nullptr;     // 6
    PlayerLoopHook physicsLateFrame = nullptr;            // 7
    PlayerLoopHook physicsBeforeFirstFixedStep = nullptr; // 8
    PlayerLoopHook physics2DDynamicUpdate = nullptr;      // 9
    PlayerLoopHook physics2DFixedUpdate = nullptr;        // 10
    PlayerLoopHook navMeshUpdate = nullptr;               // 11
    PlayerLoopHook legacyAnimationSpare = nullptr;        // 12, never called
    PlayerLoopHook legacyAnimationUpdate = nullptr;       // 13
    PlayerLoopHook uiWorldCanvasesBeforeRender = nullptr; // 14
    PlayerLoopHook uiCameraCanvasesBeforeRender = nullptr;// 15
    PlayerLoopHook uiRenderOverlay = nullptr;             // 16
    PlayerLoopHook uiEarlyFrame = nullptr;                // 17
    PlayerLoopHook uiCameraCanvasesPrepare = nullptr;     // 18
    PlayerLoopHook uiSendWillRender = nullptr;            // 19
    PlayerLoopHook reserved = nullptr;                    // 20, at frame start

    static constexpr int kSlotCount = 21;
    // Slot 0 to 20 in table order.
    PlayerLoopHook& Slot(int index);
    static const char* SlotName(int index);
};

PlayerLoopCallbacks& GetPlayerLoopCallbacks();
