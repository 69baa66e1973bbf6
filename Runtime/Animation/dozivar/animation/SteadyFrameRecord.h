#pragma once
// What a frame of a one-machine, one-layer generic controller needs when
// its state held through the last frame and layer 0 played the state's one
// clip from its layer record: the records the frame writes, reached
// without the constant's and memory's pointer arrays. Such a frame leaves
// the machine's clip lists and weights, the trigger flags, the masks and
// the slot weight as the last frame left them; it only advances the state's
// times, samples the clip into the output and records it. Kept by the frame
// that qualified, dropped by any frame that does not.
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineRecords.h"

namespace dozivar
{
struct AvatarMemory;

struct SteadyFrameRecord
{
    const ControllerConstant* m_Controller = nullptr; // null: no record
    const AvatarMemory* m_Memory = nullptr;
    const StateMachineConstant* m_Machine = nullptr;
    StateMachineMemory* m_MachineMemory = nullptr;
    StateMachineOutput* m_MachineOutput = nullptr;
    const SteadyStateRecord* m_State = nullptr;
    // This frame's machines only advanced the times; its layers follow suit.
    bool m_MachinesRepeated = false;
};
} // namespace dozivar
