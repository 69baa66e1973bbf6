/*
 * Turns a RigDescription into a complete animator and then steps it. The constructor builds the
 * controller, the avatar, the animation set with one clip per table entry, and last the input,
 * output, workspace and memory made from those constants. Step passes all of them to the
 * evaluation, and the results are read back from the output. The methods in between swap single
 * pieces for copies, while replaced records stay in the allocator until the rig goes.
 */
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
// The values of each type before the extra ones.
std::uint32_t RigBaseCount(std::uint32_t type) { return type == kPositionType || type == kFloatType ? 1 : 0; }

// Value 0 is the position, value 1 the float, and the extras follow in the order of the
// description. RigIndices has to fill its arrays in the same order, as a value and its curve are
// matched by their index within the type.
ValueArrayConstant* BuildRigValues(const std::vector<std::uint32_t>& extras, memory::Allocator& alloc)
{
    ValueArrayConstant* values = NewRecord<ValueArrayConstant>(alloc);
    values->m_Count = 2 + std::uint32_t(extras.size());
    values->m_ValueArray = NewRecords<ValueConstant>(alloc, values->m_Count);
    values->m_ValueArray[0] = ValueConstant{1, 0, kPositionType, 0};
    values->m_ValueArray[1] = ValueConstant{2, 0, kFloatType, 0};
    for (std::uint32_t k = 0; k < extras.size(); ++k)
    {
        // The index counts the earlier values of the same type. Extras {float, quaternion, float}
        // get the indices 1, 0 and 2, since the base float holds float index 0.
        const std::uint32_t index =
            RigBaseCount(extras[k]) + std::uint32_t(std::count(extras.begin(), extras.begin() + k, extras[k]));
        values->m_ValueArray[2 + k] = ValueConstant{10 + k, 0, extras[k], index};
    }
    return values;
}

// One entry is enough because the rig animates a single position.
std::int16_t* RigIndex(std::int16_t curve, memory::Allocator& alloc)
{
    std::int16_t* index = NewRecords<std::int16_t>(alloc, 1);
    index[0] = curve;
    return index;
}

// A type's curve indices: the base value's (when the type has one), then
// the extra values' of the type, or -1 for a clip without them; null for a
// type without values.
std::int16_t* RigIndices(std::uint32_t type, std::int16_t baseCurve, const std::vector<std::uint32_t>& extras,
                         const std::vector<std::int16_t>& extraCurves, bool hasExtras, memory::Allocator& alloc)
{
    const std::uint32_t base = RigBaseCount(type);
    const std::uint32_t n = base + std::uint32_t(std::count(extras.begin(), extras.end(), type));
    if (n == 0)
        return nullptr;
    std::int16_t* indices = NewRecords<std::int16_t>(alloc, n);
    std::uint32_t i = 0;
    // The base value has index 0 of its type in BuildRigValues, so its curve has to come first.
    if (base != 0)
        indices[i++] = baseCurve;
    for (std::uint32_t k = 0; k < extras.size(); ++k)
        if (extras[k] == type)
            indices[i++] = hasExtras ? extraCurves[k] : std::int16_t(-1);
    return indices;
}

// Only the two base values follow the layer's flags; the extras are writable in every layer.
// BuildRigValues always declares one float, so the float count less one can't wrap below zero.
ValueArrayMask* RigLayerMask(const ValueArrayConstant* values, const RigLayer& layer, memory::Allocator& alloc)
{
    ValueArrayMask* mask = CreateValueArrayMask(values, alloc);
    mask->m_PositionValues[0] = layer.writesPosition;
    mask->m_FloatValues[0] = layer.writesFloat;
    std::fill_n(mask->m_FloatValues.Get() + 1, mask->m_FloatCount - 1, true);
    std::fill_n(mask->m_QuaternionValues.Get(), mask->m_QuaternionCount, true);
    std::fill_n(mask->m_ScaleValues.Get(), mask->m_ScaleCount, true);
    return mask;
}

// The extra values' defaults, apart from every clip's lanes.
void SetRigExtraDefaults(ValueArray& defaults)
{
    // Starts at 1 because the constructor sets float 0 itself. Extra floats get -101, -102 and so
    // on.
    for (std::uint32_t i = 1; i < defaults.m_FloatCount; ++i)
        defaults.m_FloatValues[i] = kRigDefaultFloat - float(i);
    // The first two quaternions are (0.5, -0.5, 0.5, -0.5) and (0.5, -0.5, 0.5, 0.5), both of unit
    // length.
    for (std::uint32_t i = 0; i < defaults.m_QuaternionCount; ++i)
        defaults.m_QuaternionValues[i] = float4(0.5f, -0.5f, 0.5f, float(i) - 0.5f);
    for (std::uint32_t i = 0; i < defaults.m_ScaleCount; ++i)
        defaults.m_ScaleValues[i] = float4(7, 8, float(i) + 9, 1);
}
// Three position lanes followed by the four lanes of a rotation.
constexpr std::int16_t kRigMotionCurves = 7;

// The clip's turn about y as a rotation.
float4 RigTurn(const RigClip& clip) { return float4(0, std::sin(clip.turn / 2), 0, std::cos(clip.turn / 2)); }

// Seven dense motion curves from the origin and no turn to the clip's walk
// and turn.
void AddRigWalk(const RigClip& clip, dozivar::testing::ClipDescription& built)
{
    // Two frames of seven curves make the 14 samples below. The sample rate stays at its default
    // of 1, which puts the second frame one second after the first.
    built.denseFrameCount = 2;
    built.denseCurveCount = kRigMotionCurves;
    const float4 q = RigTurn(clip);
    built.denseSamples = {0, 0, 0, 0, 0, 0, 1, clip.walk.x, clip.walk.y, clip.walk.z, q.x, q.y, q.z, q.w};
    // Dense curves come before the constant ones, so their deltas have to go in front too. Without
    // the insertion the clip's startX would land on the first motion curve instead of the
    // position.
    const std::vector<float> constantDeltas(kRigMotionCurves, 0.0f);
    built.startValues.insert(built.startValues.begin(), constantDeltas.begin(), constantDeltas.end());
    built.stopValues.insert(built.stopValues.begin(), constantDeltas.begin(), constantDeltas.end());
}

// One streamed key curve ahead of the others: the float from f rising by
// one a second.
void AddRigFloatStream(const RigClip& clip, dozivar::testing::ClipDescription& built)
{
    // The four numbers are the key's cubic coefficients, highest power first: a slope of 1 and a
    // value of clip.f at time 0.
    built.stream = dozivar::testing::KeyStreamBuilder().Frame(0, {{0, 0, 0, 1, clip.f}}).Close().Words();
    built.streamCurveCount = 1;
    // Goes to the very front, ahead of any deltas AddRigWalk has inserted, because streamed curves
    // come first in a clip.
    built.startValues.insert(built.startValues.begin(), clip.startF);
    built.stopValues.insert(built.stopValues.begin(), clip.stopF);
}

// The motion curves walk for a root-motion bone, the left foot for a human.
void SetRigWalkSlots(const RigClip& clip, bool humanoid, ClipMuscleConstant& muscle)
{
    // Slots that are not set here keep the -1 that BuildMuscleClip gives them.
    const std::uint32_t first = humanoid ? kGoalSlot : kMotionSlot;
    for (std::int32_t i = 0; i < kRigMotionCurves; ++i)
        muscle.m_IndexArray[first + std::uint32_t(i)] = i;
    muscle.m_KeepOriginalPositionY = false;
    if (!humanoid)
    {
        // The stop motion has to agree with the second dense frame, which holds the same walk and
        // the same turn.
        muscle.m_MotionStopX.t = clip.walk;
        muscle.m_MotionStopX.q = RigTurn(clip);
    }
}

// A root node and its child, the root-motion bone.
AvatarConstant* BuildRootBoneAvatar(memory::Allocator& alloc)
{
    // The list holds parent indices: node 0 has none and node 1 hangs below it. The 1 passed to
    // the avatar is the bone's node index, where a rig without the bone passes -1.
    Skeleton* skeleton = BuildSkeleton({-1, 0}, {}, {}, alloc);
    SkeletonPose* pose = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    return CreateAvatarConstant(skeleton, pose, pose, nullptr, skeleton, 1, xform(), alloc);
}
} // namespace

// The lanes depend on both x and k, so clips at different positions and extras of one type get
// different values. For x = 2 and k = 1, v is 2.25: a quaternion is (2.25, -0.25, 0.5, -2.25), not
// normalized, a scale is (2.25, 2, -2.25) and a float is -6.75.
std::vector<float> RigExtraLanes(std::uint32_t type, std::uint32_t k, float x)
{
    const float v = x + 0.125f * float(k + 1);
    if (type == kQuaternionType)
        return {v, -0.25f, 0.5f, -v};
    if (type == kScaleType)
        return {v, 2.0f, -v};
    return {-3.0f * v};
}

// The order of the steps matters: each Create call reads constants filled in before it, so a new
// piece has to go after everything it is made from.
ControllerRig::ControllerRig(const RigDescription& description)
{
    m_Controller = NewRecord<ControllerConstant>(m_Alloc);
    m_Controller->m_StateMachineCount = std::uint32_t(description.machines.size());
    m_Controller->m_StateMachineArray = NewRecords<OffsetPtr<StateMachineConstant>>(m_Alloc, m_Controller->m_StateMachineCount);
    // Counts the clip table entries handed out so far; after the loop it is the size of the whole
    // table.
    std::uint32_t clipOffset = 0;
    for (std::uint32_t i = 0; i < m_Controller->m_StateMachineCount; ++i)
    {
        const MachineDescription& machine = description.machines[i];
        m_Controller->m_StateMachineArray[i] = BuildStateMachine(machine, clipOffset, m_Alloc);
        // A machine with two states and two motion sets takes entries 0 to 3, so the next machine
        // starts at 4.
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
    // The first machine's types serve the whole controller. at() throws when the description has
    // no machine.
    m_Controller->m_Values = BuildParameters(description.machines.at(0).parameterTypes, m_Alloc);
    m_Controller->m_DefaultValues = CreateValueArray(m_Controller->m_Values.Get(), m_Alloc);
    if (description.humanoid)
        m_Human = std::make_unique<HumanRig>();
    if (description.rootBone)
        m_Avatar = BuildRootBoneAvatar(m_Alloc);
    else
        m_Avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, m_Human ? m_Human->human : nullptr, nullptr, -1,
                                        xform(), m_Alloc);
    // Decides for the rig as a whole; a single clip can still opt out through motionCurves.
    const bool rigWalks = description.rootBone || description.humanoid || description.walkingClips;

    ValueArrayConstant* values = BuildRigValues(description.extraValues, m_Alloc);
    // The layers and parameters have to be set by now, because the set carries a mask for each
    // layer and a binding index for each parameter.
    m_Set = CreateAnimationSet(*m_Controller, clipOffset, m_Alloc);
    for (std::uint32_t e = 0; e < clipOffset; ++e)
    {
        // A clip list shorter than the table is filled up with default clips, which hold position
        // 0 and float 0.
        const RigClip clip = e < description.clips.size() ? description.clips[e] : RigClip();
        const bool walks = rigWalks && clip.motionCurves;
        const std::int16_t firstCurve = walks ? kRigMotionCurves : 0;
        dozivar::testing::ClipDescription built;
        // Constant curves 0 to 2 are the position and 3 is the float. The start and stop lists run
        // parallel to this one, entry by entry.
        built.constants = {clip.x, 0, 0, clip.f};
        built.startValues = {clip.startX, 0, 0, clip.startF};
        built.stopValues = {clip.stopX, 0, 0, clip.stopF};
        // The extra values' constant curves follow the float's.
        std::vector<std::int16_t> extraCurves;
        for (std::uint32_t k = 0; k < description.extraValues.size(); ++k)
        {
            const std::vector<float> lanes = RigExtraLanes(description.extraValues[k], k, clip.x);
            // Notes the first lane's index before the lanes are added. With a quaternion and then
            // a scale, the quaternion starts at 4 and the scale at 8. These count constant curves
            // only and are shifted further down.
            extraCurves.push_back(std::int16_t(built.constants.size()));
            built.constants.insert(built.constants.end(), lanes.begin(), lanes.end());
            built.startValues.insert(built.startValues.end(), lanes.begin(), lanes.end());
            built.stopValues.insert(built.stopValues.end(), lanes.begin(), lanes.end());
        }
        // The walk goes in before the stream: both insert their deltas at the front, and the
        // streamed curve's has to end up first.
        if (walks)
            AddRigWalk(clip, built);
        if (clip.floatStreams)
            AddRigFloatStream(clip, built);
        ClipMuscleConstant* muscle = dozivar::testing::BuildMuscleClip(built, m_Alloc);
        if (walks)
            SetRigWalkSlots(clip, description.humanoid, *muscle);
        // Loop blending turns looping on by itself, even when clip.loop is false.
        muscle->m_LoopTime = clip.loopBlend || clip.loop;
        muscle->m_LoopBlend = clip.loopBlend;
        muscle->m_LoopBlendPositionY = clip.loopBlendPositionY;
        muscle->m_StartTime = clip.startTime;
        muscle->m_StopTime = clip.stopTime;
        muscle->m_CycleOffset = clip.cycleOffset;
        ClipBinding& binding = m_Set->m_ClipBindings[e];
        binding.m_ClipConstant = muscle;
        binding.m_ClipIndex = std::int32_t(e);
        // A walking clip with one quaternion extra has 8 constant and 7 dense curves, 15 in all,
        // plus one if its float is streamed.
        binding.m_CurveCount = std::uint32_t(built.constants.size()) + std::uint32_t(firstCurve);
        binding.m_PositionIndices = RigIndex(firstCurve, m_Alloc);
        // A streamed curve comes before the dense and constant ones.
        const std::int16_t streamed = clip.floatStreams ? 1 : 0;
        binding.m_CurveCount += std::uint32_t(streamed);
        // The position's x is the first constant curve, so its index is the number of curves ahead
        // of it: 0 in a plain clip, 7 in a walking one. -1 means the clip has no such curve.
        binding.m_PositionIndices[0] = clip.hasPosition ? std::int16_t(firstCurve + streamed) : std::int16_t(-1);
        // Normally the constant float, three past the position: curve 10 in a walking clip without
        // a stream. With floatWalks it shares the first dense curve, the walk's x. A streamed
        // float overrides either choice with curve 0.
        std::int16_t floatCurve = walks && clip.floatWalks ? streamed : std::int16_t(firstCurve + streamed + 3);
        if (clip.floatStreams)
            floatCurve = 0;
        // Turns positions among the constants into curve indices of the whole clip, so a first
        // extra at 4 becomes 11 in a walking clip. It has to run before the index arrays are
        // built, as they copy these numbers.
        for (std::int16_t& curve : extraCurves)
            curve = std::int16_t(curve + firstCurve + streamed);
        const auto indices = [&](std::uint32_t type, std::int16_t baseCurve) {
            return RigIndices(type, baseCurve, description.extraValues, extraCurves, clip.hasExtras, m_Alloc);
        };
        // Quaternions and scales have no base value, so the -1 passed for it is not used.
        binding.m_QuaternionIndices = indices(kQuaternionType, -1);
        binding.m_ScaleIndices = indices(kScaleType, -1);
        binding.m_FloatIndices = indices(kFloatType, clip.hasFloat ? floatCurve : std::int16_t(-1));
    }
    for (std::uint32_t j = 0; j < m_Controller->m_LayerCount; ++j)
        m_Set->m_LayerValueMasks[j] = RigLayerMask(values, description.layers[j], m_Alloc);
    // The 1 is the animated float's place in the list of BuildRigValues, where 0 is the position.
    if (description.floatDrivesParameter >= 0)
        m_Set->m_ParameterBindingIndices[description.floatDrivesParameter] = 1;
    m_Set->m_GravityWeightIndex = description.gravityFromFloat;
    // Made once the clip bindings are filled, since the memories are created from the set.
    m_ClipMemories = CreateClipMemorySet(*m_Set, false, m_Alloc);

    // A value that no clip writes can be recognized by these defaults: x is 100 and the float
    // -100.
    ValueArray* defaults = CreateValueArray(values, m_Alloc);
    defaults->m_PositionValues[0] = float4(kRigDefaultX, 0, 0, 0);
    defaults->m_FloatValues[0] = kRigDefaultFloat;
    SetRigExtraDefaults(*defaults);
    m_Bindings.m_ValuesConstant = values;
    m_Bindings.m_DefaultValues = defaults;
    m_Bindings.m_AvatarConstant = m_Avatar;
    m_Bindings.m_ControllerConstant = m_Controller;
    m_Bindings.m_AnimationSet = m_Set;
    if (description.rootBone)
    {
        m_Bindings.m_SkeletonNodeCount = 2;
        m_Bindings.m_SkeletonBindingIndices = NewRecords<std::int32_t>(m_Alloc, 6);
        // Three entries per node, the position first. Entry 3 is therefore the bone's position,
        // bound to position value 0; everything else is unbound.
        const std::int32_t indices[6] = {-1, -1, -1, 0, -1, -1};
        std::copy(indices, indices + 6, m_Bindings.m_SkeletonBindingIndices);
        m_Bindings.m_LayerCount = m_Controller->m_LayerCount;
        m_Bindings.m_RootMotionLayerMask = NewRecords<bool>(m_Alloc, m_Controller->m_LayerCount);
        std::fill(m_Bindings.m_RootMotionLayerMask, m_Bindings.m_RootMotionLayerMask + m_Controller->m_LayerCount, true);
    }

    // From here on come the records that change while the rig is stepped. Both the output and the
    // controller memory are made from the same value list as the bindings, so their indices agree.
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

// Entry e takes the binding of entry count - 1 - e, so with four entries the first gets the former
// last. The controller stays as it is, so its states find other clips at their old table indices.
void ControllerRig::ReverseClipTable()
{
    AnimationSet* set = CreateAnimationSet(*m_Controller, m_Set->m_ClipCount, m_Alloc);
    for (std::uint32_t e = 0; e < set->m_ClipCount; ++e)
        set->m_ClipBindings[e] = m_Set->m_ClipBindings[set->m_ClipCount - 1 - e];
    // Masks and parameter bindings belong to layers and parameters, not to clip entries, so they
    // keep their order.
    std::copy_n(m_Set->m_LayerValueMasks, set->m_LayerCount, set->m_LayerValueMasks);
    std::copy_n(m_Set->m_ParameterBindingIndices, set->m_ParameterCount, set->m_ParameterBindingIndices);
    // m_Set, the clip memories and the bindings have to change together: Clips() reads m_Set,
    // while the evaluation also gets the set through the bindings.
    m_Set = set;
    m_ClipMemories = CreateClipMemorySet(*set, false, m_Alloc);
    m_Bindings.m_AnimationSet = set;
}

// A reference taken from ClipMemories() before this call still refers to the old memories.
void ControllerRig::RenewClipMemories() { m_ClipMemories = CreateClipMemorySet(*m_Set, false, m_Alloc); }

// References taken earlier from Memory() or Machine() keep pointing at the old records, which
// later steps no longer update, so fetch them again.
void ControllerRig::CopyMemory()
{
    const ControllerMemory& controller = *m_Memory->m_ControllerMemory;
    ControllerMemory* copied = NewRecord<ControllerMemory>(m_Alloc);
    *copied = controller;
    // The plain assignment leaves the copy on the original's pointer array. It needs an array of
    // its own, or storing the copied machines would redirect the original as well.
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

// Only the bindings get the copy. m_Controller stays the original, and both step methods go on
// handing that one to the state machines.
void ControllerRig::RebindAdditiveController()
{
    ControllerConstant* controller = NewRecord<ControllerConstant>(m_Alloc);
    *controller = *m_Controller;
    // The array and each layer are copied too, since changing the mode through shared layers would
    // alter the original controller.
    controller->m_LayerArray = NewRecords<OffsetPtr<LayerConstant>>(m_Alloc, controller->m_LayerCount);
    for (std::uint32_t j = 0; j < controller->m_LayerCount; ++j)
    {
        LayerConstant* layer = NewRecord<LayerConstant>(m_Alloc);
        *layer = *m_Controller->m_LayerArray[j];
        controller->m_LayerArray[j] = layer;
    }
    // 1 is the additive mode, as in the constructor. The controller needs at least one layer here.
    controller->m_LayerArray[0]->m_LayerBlendingMode = 1;
    m_Bindings.m_ControllerConstant = controller;
}

// The layers are not evaluated, so X() and Float() are not brought up to date by this call.
void ControllerRig::StepMachines(float deltaTime)
{
    m_Input->m_DeltaTime = deltaTime;
    EvaluateStateMachines(*m_Avatar, *m_Input, *m_Output, *m_Memory, *m_Workspace, m_Controller, Clips());
}

// The controller is passed beside the bindings because the two can differ after
// RebindAdditiveController.
void ControllerRig::Step(float deltaTime)
{
    m_Input->m_DeltaTime = deltaTime;
    EvaluateController(m_Bindings, *m_Avatar, *m_Input, *m_Output, *m_Memory, *m_Workspace, m_Controller, Clips(),
                       *m_ClipMemories);
}
} // namespace dozivar_testing
