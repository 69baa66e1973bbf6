#pragma once
// Test support: one generic animator over a controller described by plain
// lists, with everything its evaluation needs. The animated values are one
// position (x from each clip), one float and the description's extra
// values; each clip table entry is a constant clip. Step runs the state machines and the layers (EvaluateController).
//
// With a root-motion bone the avatar is a root node with one child, the
// bone, whose position is the animated position; every clip then walks its
// motion curves linearly from the origin to its walk over one cycle, turning
// by its turn, unless it has none. A
// humanoid rig plays the stick-figure human, and each clip moves the left
// foot goal from the origin to its walk instead (no motion curves).
#include "Runtime/Animation/dozivar/Testing/HumanRig.h"
#include "Runtime/Animation/dozivar/Testing/StateMachineBuilder.h"
#include "Runtime/Animation/dozivar/animation/ControllerEvaluation.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dozivar_testing
{
struct RigLayer
{
    std::uint32_t machine = 0; // ~0u: none
    std::uint32_t motionSet = 0;
    float weight = 1;
    bool additive = false;
    bool syncedAffectsTiming = false;
    // The layer's binding mask lets it write these values.
    bool writesPosition = true;
    bool writesFloat = true;
};

// A constant clip: position (x, 0, 0) and the float, and the start and stop
// values of its curves; a clip without float curve leaves the float to the
// defaults.
struct RigClip
{
    float x = 0;
    float f = 0;
    bool hasPosition = true;
    bool hasFloat = true;
    bool hasExtras = true; // curves of the rig's extra values (RigExtraLanes)
    // A walking clip's float takes the walk's first curve, so it changes
    // over the clip.
    bool floatWalks = false;
    // The float takes a streamed key curve instead, rising by one a second
    // from f, so it changes over the clip.
    bool floatStreams = false;
    float startX = 0, startF = 0;
    float stopX = 0, stopF = 0;
    bool loopBlend = false;
    bool loop = false;
    bool loopBlendPositionY = false;
    float4 walk = float4(0, 0, 0, 0);
    // The walk's turn about y over one cycle, in radians: the motion
    // curves' rotation goes from the unit one to it.
    float turn = 0;
    // false: no motion curves, even in a rig whose clips walk.
    bool motionCurves = true;
    // The clip constant's time range and its own cycle offset.
    float startTime = 0;
    float stopTime = 1;
    float cycleOffset = 0;
};

struct RigDescription
{
    std::vector<MachineDescription> machines; // parameter types from the first
    std::vector<RigLayer> layers;
    // Per clip table entry: machine k's entries follow machine k - 1's,
    // state s of a machine with M motion sets at s * M + m.
    std::vector<RigClip> clips;
    // Parameter index driven by the animated float, -1 none.
    std::int32_t floatDrivesParameter = -1;
    // Float value whose curve gives the root motion's gravity weight, -1 none.
    std::int32_t gravityFromFloat = -1;
    bool rootBone = false;
    bool humanoid = false;
    // The clips carry their motion curves even without a root-motion bone.
    bool walkingClips = false;
    // Values animated besides the position and the float, each of
    // kQuaternionType, kScaleType or kFloatType, after those two in their
    // types' arrays. Each clip holds constant curves of them (RigExtraLanes).
    std::vector<std::uint32_t> extraValues;
};

// The constant lanes a clip of position x gives the rig's extra value k of
// this type (four for a quaternion, three for a scale, one for a float).
std::vector<float> RigExtraLanes(std::uint32_t type, std::uint32_t k, float x);

constexpr float kRigDefaultX = 100;
constexpr float kRigDefaultFloat = -100;

class ControllerRig
{
public:
    explicit ControllerRig(const RigDescription& description);
    ~ControllerRig();
    ControllerRig(const ControllerRig&) = delete;
    ControllerRig& operator=(const ControllerRig&) = delete;

    void Step(float deltaTime);

    float X() const { return m_Output->m_AnimatedValues->m_PositionValues[0].x; }
    float Float() const { return m_Output->m_AnimatedValues->m_FloatValues[0]; }
    bool Bool(std::uint32_t slot) const { return Parameters().m_BoolValues[slot]; }
    void SetBool(std::uint32_t slot, bool value) { Parameters().m_BoolValues[slot] = value; }
    void SetFloat(std::uint32_t slot, float value) { Parameters().m_FloatValues[slot] = value; }
    ValueArray& Parameters() const { return *m_Memory->m_ControllerMemory->m_Values; }
    float& LayerWeight(std::uint32_t layer) { return m_Memory->m_ControllerMemory->m_LayerWeights[layer]; }
    StateMachineMemory& Machine(std::uint32_t i) { return *m_Memory->m_ControllerMemory->m_StateMachineMemory[i]; }
    ControllerWorkspace& Workspace() { return *m_Workspace->m_ControllerWorkspace; }
    GotoStateInfo& Goto(std::uint32_t layer) { return m_Input->m_GotoStateInfos[layer]; }
    // Runs only the state machines (by hand, for the machine order tests).
    void StepMachines(float deltaTime);
    // The bindings take another animation set: the same clips in the
    // reverse order of the clip table, with clip memories of their own.
    void ReverseClipTable();
    // The bindings take clip memories of their own over the same clip table.
    void RenewClipMemories();
    // The animator takes a copy of its memory: the same values in other
    // records, down to each machine's.
    void CopyMemory();
    // The layers take a copy of the controller constant (the machines keep
    // theirs) whose layer 0 adds to the defaults instead of overriding.
    void RebindAdditiveController();
    // Clip memories and bindings, for callers that evaluate by hand.
    const AnimatorEvaluationBindings& Bindings() const { return m_Bindings; }
    AnimatorEvaluationBindings& Bindings() { return m_Bindings; }
    const ClipMemorySet& ClipMemories() const { return *m_ClipMemories; }
    EvaluationInput& Input() { return *m_Input; }
    const RootMotionOutput& RootMotion() const { return *m_Output->m_RootMotion; }
    const AvatarConstant& Avatar() const { return *m_Avatar; }
    EvaluationOutput& Output() { return *m_Output; }
    AvatarMemory& Memory() { return *m_Memory; }
    EvaluationWorkspace& EvalWorkspace() { return *m_Workspace; }
    ClipTable Clips() const { return ClipTable{m_Set->m_ClipBindings, m_Set->m_ClipCount}; }

private:
    memory::ChainedAllocator m_Alloc;
    std::unique_ptr<HumanRig> m_Human;
    ControllerConstant* m_Controller = nullptr;
    AvatarConstant* m_Avatar = nullptr;
    AnimationSet* m_Set = nullptr;
    ClipMemorySet* m_ClipMemories = nullptr;
    AnimatorEvaluationBindings m_Bindings;
    EvaluationInput* m_Input = nullptr;
    EvaluationOutput* m_Output = nullptr;
    EvaluationWorkspace* m_Workspace = nullptr;
    AvatarMemory* m_Memory = nullptr;
};
} // namespace dozivar_testing
