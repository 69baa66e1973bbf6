#include "Runtime/Animation/dozivar/Testing/ControllerRig.h"

#include "Runtime/Animation/dozivar/Testing/ClipBuilder.h"
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/Testing/SkeletonBuilder.h"
#include "Runtime/Animation/dozivar/animation/AnimatorMemoryRecords.h"

#include <algorithm>
#include <cmath>

namespace dozivar_testing
{
namespace
{
ValueArrayConstant* BuildRigValues(memory::Allocator& alloc)
{
    ValueArrayConstant* values = NewRecord<ValueArrayConstant>(alloc);
    values->m_Count = 2;
    values->m_ValueArray = NewRecords<ValueConstant>(alloc, 2);
    values->m_ValueArray[0] = ValueConstant{1, 0, kPositionType, 0};
    values->m_ValueArray[1] = ValueConstant{2, 0, kFloatType, 0};
    return values;
}

std::int16_t* RigIndex(std::int16_t curve, memory::Allocator& alloc)
{
    std::int16_t* index = NewRecords<std::int16_t>(alloc, 1);
    index[0] = curve;
    return index;
}

ValueArrayMask* RigLayerMask(const ValueArrayConstant* values, const RigLayer& layer, memory::Allocator& alloc)
{
    ValueArrayMask* mask = CreateValueArrayMask(values, alloc);
    mask->m_PositionValues[0] = layer.writesPosition;
    mask->m_FloatValues[0] = layer.writesFloat;
    return mask;
}
constexpr std::int16_t kRigMotionCurves = 7;

// The clip's turn about y as a rotation.
float4 RigTurn(const RigClip& clip) { return float4(0, std::sin(clip.turn / 2), 0, std::cos(clip.turn / 2)); }

// Seven dense motion curves from the origin and no turn to the clip's walk
// and turn.
void AddRigWalk(const RigClip& clip, dozivar::testing::ClipDescription& built)
{
    built.denseFrameCount = 2;
    built.denseCurveCount = kRigMotionCurves;
    const float4 q = RigTurn(clip);
    built.denseSamples = {0, 0, 0, 0, 0, 0, 1, clip.walk.x, clip.walk.y, clip.walk.z, q.x, q.y, q.z, q.w};
    const std::vector<float> constantDeltas(kRigMotionCurves, 0.0f);
    built.startValues.insert(built.startValues.begin(), constantDeltas.begin(), constantDeltas.end());
    built.stopValues.insert(built.stopValues.begin(), constantDeltas.begin(), constantDeltas.end());
}

// One streamed key curve ahead of the others: the float from f rising by
// one a second.
void AddRigFloatStream(const RigClip& clip, dozivar::testing::ClipDescription& built)
{
    built.stream = dozivar::testing::KeyStreamBuilder().Frame(0, {{0, 0, 0, 1, clip.f}}).Close().Words();
    built.streamCurveCount = 1;
    built.startValues.insert(built.startValues.begin(), clip.startF);
    built.stopValues.insert(built.stopValues.begin(), clip.stopF);
}

// The motion curves walk for a root-motion bone, the left foot for a human.
void SetRigWalkSlots(const RigClip& clip, bool humanoid, ClipMuscleConstant& muscle)
{
    const std::uint32_t first = humanoid ? kGoalSlot : kMotionSlot;
    for (std::int32_t i = 0; i < kRigMotionCurves; ++i)
        muscle.m_IndexArray[first + std::uint32_t(i)] = i;
    muscle.m_KeepOriginalPositionY = false;
    if (!humanoid)
    {
        muscle.m_MotionStopX.t = clip.walk;
        muscle.m_MotionStopX.q = RigTurn(clip);
    }
}

// A root node and its child, the root-motion bone.
AvatarConstant* BuildRootBoneAvatar(memory::Allocator& alloc)
{
    Skeleton* skeleton = BuildSkeleton({-1, 0}, {}, {}, alloc);
    SkeletonPose* pose = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    return CreateAvatarConstant(skeleton, pose, pose, nullptr, skeleton, 1, xform(), alloc);
}
} // namespace

ControllerRig::ControllerRig(const RigDescription& description)
{
    m_Controller = NewRecord<ControllerConstant>(m_Alloc);
    m_Controller->m_StateMachineCount = std::uint32_t(description.machines.size());
    m_Controller->m_StateMachineArray = NewRecords<OffsetPtr<StateMachineConstant>>(m_Alloc, m_Controller->m_StateMachineCount);
    std::uint32_t clipOffset = 0;
    for (std::uint32_t i = 0; i < m_Controller->m_StateMachineCount; ++i)
    {
        const MachineDescription& machine = description.machines[i];
        m_Controller->m_StateMachineArray[i] = BuildStateMachine(machine, clipOffset, m_Alloc);
        clipOffset += std::uint32_t(machine.states.size()) * machine.motionSets;
    }
    m_Controller->m_LayerCount = std::uint32_t(description.layers.size());
    m_Controller->m_LayerArray = NewRecords<OffsetPtr<LayerConstant>>(m_Alloc, m_Controller->m_LayerCount);
    for (std::uint32_t j = 0; j < m_Controller->m_LayerCount; ++j)
    {
        const RigLayer& from = description.layers[j];
        LayerConstant* layer = NewRecord<LayerConstant>(m_Alloc);
        layer->m_StateMachineIndex = from.machine;
        layer->m_StateMachineMotionSetIndex = from.motionSet;
        layer->m_DefaultWeight = from.weight;
        layer->m_LayerBlendingMode = from.additive ? 1 : 0;
        layer->m_SyncedLayerAffectsTiming = from.syncedAffectsTiming;
        layer->m_BodyMask = FullHumanPoseMask();
        m_Controller->m_LayerArray[j] = layer;
    }
    m_Controller->m_Values = BuildParameters(description.machines.at(0).parameterTypes, m_Alloc);
    m_Controller->m_DefaultValues = CreateValueArray(m_Controller->m_Values.Get(), m_Alloc);
    if (description.humanoid)
        m_Human = std::make_unique<HumanRig>();
    if (description.rootBone)
        m_Avatar = BuildRootBoneAvatar(m_Alloc);
    else
        m_Avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, m_Human ? m_Human->human : nullptr, nullptr, -1,
                                        xform(), m_Alloc);
    const bool rigWalks = description.rootBone || description.humanoid || description.walkingClips;

    ValueArrayConstant* values = BuildRigValues(m_Alloc);
    m_Set = CreateAnimationSet(*m_Controller, clipOffset, m_Alloc);
    for (std::uint32_t e = 0; e < clipOffset; ++e)
    {
        const RigClip clip = e < description.clips.size() ? description.clips[e] : RigClip();
        const bool walks = rigWalks && clip.motionCurves;
        const std::int16_t firstCurve = walks ? kRigMotionCurves : 0;
        dozivar::testing::ClipDescription built;
        built.constants = {clip.x, 0, 0, clip.f};
        built.startValues = {clip.startX, 0, 0, clip.startF};
        built.stopValues = {clip.stopX, 0, 0, clip.stopF};
        if (walks)
            AddRigWalk(clip, built);
        if (clip.floatStreams)
            AddRigFloatStream(clip, built);
        ClipMuscleConstant* muscle = dozivar::testing::BuildMuscleClip(built, m_Alloc);
        if (walks)
            SetRigWalkSlots(clip, description.humanoid, *muscle);
        muscle->m_LoopTime = clip.loopBlend || clip.loop;
        muscle->m_LoopBlend = clip.loopBlend;
        muscle->m_LoopBlendPositionY = clip.loopBlendPositionY;
        ClipBinding& binding = m_Set->m_ClipBindings[e];
        binding.m_ClipConstant = muscle;
        binding.m_ClipIndex = std::int32_t(e);
        binding.m_CurveCount = 4 + std::uint32_t(firstCurve);
        binding.m_PositionIndices = RigIndex(firstCurve, m_Alloc);
        binding.m_QuaternionIndices = nullptr;
        // A streamed curve comes before the dense and constant ones.
        const std::int16_t streamed = clip.floatStreams ? 1 : 0;
        binding.m_CurveCount += std::uint32_t(streamed);
        binding.m_PositionIndices[0] = std::int16_t(firstCurve + streamed);
        std::int16_t floatCurve = walks && clip.floatWalks ? streamed : std::int16_t(firstCurve + streamed + 3);
        if (clip.floatStreams)
            floatCurve = 0;
        binding.m_FloatIndices = RigIndex(clip.hasFloat ? floatCurve : std::int16_t(-1), m_Alloc);
    }
    for (std::uint32_t j = 0; j < m_Controller->m_LayerCount; ++j)
        m_Set->m_LayerValueMasks[j] = RigLayerMask(values, description.layers[j], m_Alloc);
    if (description.floatDrivesParameter >= 0)
        m_Set->m_ParameterBindingIndices[description.floatDrivesParameter] = 1;
    m_Set->m_GravityWeightIndex = description.gravityFromFloat;
    m_ClipMemories = CreateClipMemorySet(*m_Set, false, m_Alloc);

    ValueArray* defaults = CreateValueArray(values, m_Alloc);
    defaults->m_PositionValues[0] = float4(kRigDefaultX, 0, 0, 0);
    defaults->m_FloatValues[0] = kRigDefaultFloat;
    m_Bindings.m_ValuesConstant = values;
    m_Bindings.m_DefaultValues = defaults;
    m_Bindings.m_AvatarConstant = m_Avatar;
    m_Bindings.m_ControllerConstant = m_Controller;
    m_Bindings.m_AnimationSet = m_Set;
    if (description.rootBone)
    {
        m_Bindings.m_SkeletonNodeCount = 2;
        m_Bindings.m_SkeletonBindingIndices = NewRecords<std::int32_t>(m_Alloc, 6);
        const std::int32_t indices[6] = {-1, -1, -1, 0, -1, -1};
        std::copy(indices, indices + 6, m_Bindings.m_SkeletonBindingIndices);
        m_Bindings.m_LayerCount = m_Controller->m_LayerCount;
        m_Bindings.m_RootMotionLayerMask = NewRecords<bool>(m_Alloc, m_Controller->m_LayerCount);
        std::fill(m_Bindings.m_RootMotionLayerMask, m_Bindings.m_RootMotionLayerMask + m_Controller->m_LayerCount, true);
    }

    m_Input = CreateEvaluationInput(*m_Avatar, m_Alloc);
    m_Input->m_GotoStateInfos = NewRecords<GotoStateInfo>(m_Alloc, m_Controller->m_LayerCount);
    m_Output = CreateEvaluationOutput(*m_Avatar, true, m_Alloc);
    m_Output->m_AnimatedValues = CreateValueArray(values, m_Alloc);
    m_Workspace = CreateEvaluationWorkspace(*m_Avatar, m_Alloc);
    m_Workspace->m_ControllerWorkspace = CreateControllerWorkspace(*m_Controller, *m_Avatar, *m_Set, values, m_Alloc);
    m_Memory = CreateAvatarMemory(*m_Avatar, m_Alloc);
    m_Memory->m_ControllerMemory = CreateControllerMemory(*m_Controller, *m_Avatar, values, m_Alloc);
}

// The chained allocator frees every block as a whole.
ControllerRig::~ControllerRig() = default;

void ControllerRig::ReverseClipTable()
{
    AnimationSet* set = CreateAnimationSet(*m_Controller, m_Set->m_ClipCount, m_Alloc);
    for (std::uint32_t e = 0; e < set->m_ClipCount; ++e)
        set->m_ClipBindings[e] = m_Set->m_ClipBindings[set->m_ClipCount - 1 - e];
    std::copy_n(m_Set->m_LayerValueMasks, set->m_LayerCount, set->m_LayerValueMasks);
    std::copy_n(m_Set->m_ParameterBindingIndices, set->m_ParameterCount, set->m_ParameterBindingIndices);
    m_Set = set;
    m_ClipMemories = CreateClipMemorySet(*set, false, m_Alloc);
    m_Bindings.m_AnimationSet = set;
}

void ControllerRig::RenewClipMemories() { m_ClipMemories = CreateClipMemorySet(*m_Set, false, m_Alloc); }

void ControllerRig::CopyMemory()
{
    const ControllerMemory& controller = *m_Memory->m_ControllerMemory;
    ControllerMemory* copied = NewRecord<ControllerMemory>(m_Alloc);
    *copied = controller;
    copied->m_StateMachineMemory = NewRecords<OffsetPtr<StateMachineMemory>>(m_Alloc, controller.m_StateMachineCount);
    for (std::uint32_t i = 0; i < controller.m_StateMachineCount; ++i)
    {
        StateMachineMemory* machine = NewRecord<StateMachineMemory>(m_Alloc);
        *machine = *controller.m_StateMachineMemory[i];
        copied->m_StateMachineMemory[i] = machine;
    }
    AvatarMemory* memory = NewRecord<AvatarMemory>(m_Alloc);
    *memory = *m_Memory;
    memory->m_ControllerMemory = copied;
    m_Memory = memory;
}

void ControllerRig::RebindAdditiveController()
{
    ControllerConstant* controller = NewRecord<ControllerConstant>(m_Alloc);
    *controller = *m_Controller;
    controller->m_LayerArray = NewRecords<OffsetPtr<LayerConstant>>(m_Alloc, controller->m_LayerCount);
    for (std::uint32_t j = 0; j < controller->m_LayerCount; ++j)
    {
        LayerConstant* layer = NewRecord<LayerConstant>(m_Alloc);
        *layer = *m_Controller->m_LayerArray[j];
        controller->m_LayerArray[j] = layer;
    }
    controller->m_LayerArray[0]->m_LayerBlendingMode = 1;
    m_Bindings.m_ControllerConstant = controller;
}

void ControllerRig::StepMachines(float deltaTime)
{
    m_Input->m_DeltaTime = deltaTime;
    EvaluateStateMachines(*m_Avatar, *m_Input, *m_Output, *m_Memory, *m_Workspace, m_Controller, Clips());
}

void ControllerRig::Step(float deltaTime)
{
    m_Input->m_DeltaTime = deltaTime;
    EvaluateController(m_Bindings, *m_Avatar, *m_Input, *m_Output, *m_Memory, *m_Workspace, m_Controller, Clips(),
                       *m_ClipMemories);
}
} // namespace dozivar_testing
