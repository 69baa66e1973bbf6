/*
 * Maps the numbered slots of the player loop's hooks to the struct's fields through one constant
 * table, so code can walk the hooks by index while the loop uses them by name. Slot and SlotName
 * read the same row, which keeps a hook and its printed name in step. The hooks themselves live in
 * one process-wide object that GetPlayerLoopCallbacks makes on its first call.
 */
#include "Runtime/Player/PlayerLoopCallbacks.h"

#include "Runtime/Base/Assert.h"

namespace
{
using Member = PlayerLoopHook PlayerLoopCallbacks::*;
struct SlotEntry
{
    Member member;
    const char* name;
};
// A row's position is its slot number, so the order must follow the numbers beside the fields in
// the header: row 4 is physicsFixedStep. A missing row would still compile and leave a null member
// and name at the end.
constexpr SlotEntry kPlayerLoopCallbacksSlots[PlayerLoopCallbacks::kSlotCount] = {
    {&PlayerLoopCallbacks::animatorFixedStepSecondPass, "animatorFixedStepSecondPass"},
    {&PlayerLoopCallbacks::animatorFrameSecondPass, "animatorFrameSecondPass"},
    {&PlayerLoopCallbacks::animatorFrameFirstPass, "animatorFrameFirstPass"},
    {&PlayerLoopCallbacks::animatorFixedStepFirstPass, "animatorFixedStepFirstPass"},
    {&PlayerLoopCallbacks::physicsFixedStep, "physicsFixedStep"},
    {&PlayerLoopCallbacks::physicsAfterFixedSteps, "physicsAfterFixedSteps"},
    {&PlayerLoopCallbacks::physicsWhileTimeStopped, "physicsWhileTimeStopped"},
    {&PlayerLoopCallbacks::physicsLateFrame, "physicsLateFrame"},
    {&PlayerLoopCallbacks::physicsBeforeFirstFixedStep, "physicsBeforeFirstFixedStep"},
    {&PlayerLoopCallbacks::physics2DDynamicUpdate, "physics2DDynamicUpdate"},
    {&PlayerLoopCallbacks::physics2DFixedUpdate, "physics2DFixedUpdate"},
    {&PlayerLoopCallbacks::navMeshUpdate, "navMeshUpdate"},
    {&PlayerLoopCallbacks::legacyAnimationSpare, "legacyAnimationSpare"},
    {&PlayerLoopCallbacks::legacyAnimationUpdate, "legacyAnimationUpdate"},
    {&PlayerLoopCallbacks::uiWorldCanvasesBeforeRender, "uiWorldCanvasesBeforeRender"},
    {&PlayerLoopCallbacks::uiCameraCanvasesBeforeRender, "uiCameraCanvasesBeforeRender"},
    {&PlayerLoopCallbacks::uiRenderOverlay, "uiRenderOverlay"},
    {&PlayerLoopCallbacks::uiEarlyFrame, "uiEarlyFrame"},
    {&PlayerLoopCallbacks::uiCameraCanvasesPrepare, "uiCameraCanvasesPrepare"},
    {&PlayerLoopCallbacks::uiSendWillRender, "uiSendWillRender"},
    {&PlayerLoopCallbacks::reserved, "reserved"},
};
} // namespace

// Returns a reference, so a caller can store a hook through it as well as read one.
PlayerLoopHook& PlayerLoopCallbacks::Slot(int index)
{
    RUVOV_ASSERT(index >= 0 && index < kSlotCount);
    return this->*kPlayerLoopCallbacksSlots[index].member;
}

const char* PlayerLoopCallbacks::SlotName(int index)
{
    RUVOV_ASSERT(index >= 0 && index < kSlotCount);
    return kPlayerLoopCallbacksSlots[index].name;
}

PlayerLoopCallbacks& GetPlayerLoopCallbacks()
{
    static PlayerLoopCallbacks callbacks;
    return callbacks;
}
