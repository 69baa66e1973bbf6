/*
 * Walks a controller's constant data and checks that pointers, counts and indices agree, so that
 * code indexing through them stays within the arrays' stated counts. The walk goes from parameters
 * to state machines, then through their states to the blend trees, and ends with the layers, which
 * refer back to the machines. At each level presence is checked first, because the checks after it
 * dereference the entries. The first failure ends the walk and leaves its text in the caller's
 * fault string, with outer levels putting their own index in front. On success the string is left
 * as it was.
 */
#include "Runtime/Animation/dozivar/animation/ControllerValidation.h"

#include "Runtime/Base/StringFormat.h"

#include <utility>

namespace dozivar
{
namespace
{
// Answers false in every case, so a check can store its text and fail in one return statement. The
// text comes by value: a message formatted from fault's own characters is complete before fault is
// overwritten.
bool FailController(std::string& fault, std::string text)
{
    fault = std::move(text);
    return false;
}

// An array of offset pointers with count entries, every one set.
template<class T> bool AllPresent(const OffsetPtr<OffsetPtr<T>>& array, std::uint32_t count)
{
    // With a count of 0 the array pointer is not looked at, so null is accepted.
    if (count == 0)
        return true;
    if (array.IsNull())
        return false;
    // Callers dereference entries without a further test once this has passed.
    for (std::uint32_t i = 0; i < count; ++i)
        if (array[i].IsNull())
            return false;
    return true;
}

// The same rule for arrays of plain elements: null is accepted only for a count of 0. It compares
// no lengths, so callers check separately that the count is the one they need.
template<class T> bool HasElements(const OffsetPtr<T>& array, std::uint32_t count)
{
    return count == 0 || !array.IsNull();
}

// Expects a node with children and a blend type already known to be in range and not kSimple1D.
// Per-child arrays must have n entries and per-pair arrays n * n.
bool ValidateBlend2dData(const BlendTreeNodeConstant& node, std::uint32_t k, std::string& fault)
{
    const std::uint32_t n = node.m_ChildCount;
    const Blend2dDataConstant* data = node.m_Blend2dData.Get();
    if (data == nullptr || data->m_ChildPositionCount != n || !HasElements(data->m_ChildPositionArray, n))
        return FailController(fault, Format("blend tree node %u has no position for each of its %u children", k, n));
    // This type is held to positions alone; the freeform arrays are not examined for it.
    if (node.m_BlendType == kSimpleDirectional2D)
        return true;
    // The product is taken in 64 bits because 65536 children would wrap to 0 in 32 bits, and an
    // empty pair array would then seem to fit.
    const std::uint64_t pairs = std::uint64_t(n) * n;
    // Magnitudes are demanded for kFreeformDirectional2D only, the pair arrays and neighbour lists
    // for each type that gets here. With 3 children that means 3 magnitudes, 9 pair vectors, 9
    // inverse averages and 3 neighbour lists.
    if ((node.m_BlendType == kFreeformDirectional2D &&
         (data->m_ChildMagnitudeCount != n || !HasElements(data->m_ChildMagnitudeArray, n))) ||
        data->m_ChildPairVectorCount != pairs || !HasElements(data->m_ChildPairVectorArray, data->m_ChildPairVectorCount) ||
        data->m_ChildPairAvgMagInvCount != pairs ||
        !HasElements(data->m_ChildPairAvgMagInvArray, data->m_ChildPairAvgMagInvCount) ||
        data->m_ChildNeighborListCount != n || !HasElements(data->m_ChildNeighborListArray, n))
        return FailController(fault, Format("blend tree node %u has freeform data that does not fit its %u children", k, n));
    for (std::uint32_t i = 0; i < n; ++i)
    {
        const MotionNeighborList& list = data->m_ChildNeighborListArray[i];
        if (!HasElements(list.m_NeighborArray, list.m_Count))
            return FailController(fault, Format("blend tree node %u: neighbour list %u has no elements", k, i));
        // Neighbours are positions among this node's children, not node indices in the tree, so
        // the bound is n. A list may be empty.
        for (std::uint32_t j = 0; j < list.m_Count; ++j)
            if (list.m_NeighborArray[j] >= n)
                return FailController(fault, Format("blend tree node %u: neighbour %u of child %u is child %u of %u", k,
                                                    j, i, list.m_NeighborArray[j], n));
    }
    return true;
}

// Needs node k to be present, which ValidateBlendTreeConstant establishes for the whole tree
// before its loop.
bool ValidateBlendNode(const BlendTreeConstant& tree, std::uint32_t k, std::string& fault)
{
    const BlendTreeNodeConstant& node = *tree.m_NodeArray[k];
    const std::uint32_t n = node.m_ChildCount;
    // A node with any other clip ID, or without children, passes here with its child indices and
    // blend data unexamined.
    if (node.m_ClipID != 0xFFFFFFFF || n == 0)
        return true;
    if (!HasElements(node.m_ChildIndices, n))
        return FailController(fault, Format("blend tree node %u has no child indices", k));
    // The weight workspace holds one entry per node.
    if (n >= tree.m_NodeCount)
        return FailController(fault, Format("blend tree node %u has %u children in a tree of %u nodes", k, n,
                                            tree.m_NodeCount));
    for (std::uint32_t j = 0; j < n; ++j)
    {
        const std::uint32_t child = node.m_ChildIndices[j];
        if (child >= tree.m_NodeCount)
            return FailController(fault, Format("blend tree node %u: child %u is node %u of %u", k, j, child,
                                                tree.m_NodeCount));
        // Indices must grow from parent to child, so following checked children can't loop back or
        // reach the node itself. For node 2, child 3 passes while children 1 and 2 fail.
        if (child <= k)
            return FailController(fault, Format("blend tree node %u: child %u (node %u) does not come after it", k, j,
                                                child));
    }
    // The range is settled before the branch below, which would otherwise treat an unknown type as
    // a 2D blend.
    if (node.m_BlendType > kFreeformCartesian2D)
        return FailController(fault, Format("blend tree node %u has blend type %u", k, node.m_BlendType));
    if (node.m_BlendType != kSimple1D)
        return ValidateBlend2dData(node, k, fault);
    const Blend1dDataConstant* data = node.m_Blend1dData.Get();
    if (data == nullptr || data->m_ChildCount != n || !HasElements(data->m_ChildThresholdArray, n))
        return FailController(fault, Format("blend tree node %u has no threshold for each of its %u children", k, n));
    return true;
}

// Checks one state against its machine: where transitions lead, then the motion sets, then the
// blend trees those sets refer to. The state pointer itself must already be known to be set.
bool ValidateState(const StateMachineConstant& machine, std::uint32_t s, std::string& fault)
{
    const StateConstant& state = *machine.m_StateConstantArray[s];
    if (!AllPresent(state.m_TransitionConstantArray, state.m_TransitionCount))
        return FailController(fault, Format("state %u has a missing transition", s));
    for (std::uint32_t t = 0; t < state.m_TransitionCount; ++t)
    {
        const TransitionConstant& transition = *state.m_TransitionConstantArray[t];
        if (!AllPresent(transition.m_ConditionConstantArray, transition.m_ConditionCount))
            return FailController(fault, Format("state %u: transition %u has a missing condition", s, t));
        if (transition.m_DestinationState >= machine.m_StateCount)
            return FailController(fault, Format("state %u: transition %u leads to state %u of %u", s, t,
                                                transition.m_DestinationState, machine.m_StateCount));
    }
    // A state may have more motion sets than its machine but not fewer. Layers are checked against
    // the machine's count alone, so this is what makes a layer's motion set exist in each state.
    // With 2 sets in the machine, a state with 3 passes and one with 1 fails.
    if (state.m_MotionSetCount < machine.m_MotionSetCount || !HasElements(state.m_BlendTreeConstantIndexArray, state.m_MotionSetCount) ||
        !HasElements(state.m_LeafInfoArray, state.m_MotionSetCount))
        return FailController(fault, Format("state %u has %u motion sets, the machine %u", s, state.m_MotionSetCount,
                                            machine.m_MotionSetCount));
    if (!AllPresent(state.m_BlendTreeConstantArray, state.m_BlendTreeCount))
        return FailController(fault, Format("state %u has a missing blend tree", s));
    for (std::uint32_t m = 0; m < state.m_MotionSetCount; ++m)
    {
        const std::int32_t tree = state.m_BlendTreeConstantIndexArray[m];
        // -1 is the one negative index let through, and such a set refers to no tree. The sign is
        // tested before the cast to unsigned. With 2 trees, -1, 0 and 1 pass, while -2 and 2 fail.
        if (tree != -1 && (tree < 0 || std::uint32_t(tree) >= state.m_BlendTreeCount))
            return FailController(fault, Format("state %u: motion set %u plays blend tree %d of %u", s, m, tree,
                                                state.m_BlendTreeCount));
        if (!HasElements(state.m_LeafInfoArray[m].m_IDArray, state.m_LeafInfoArray[m].m_Count))
            return FailController(fault, Format("state %u: motion set %u has no clip IDs", s, m));
    }
    for (std::uint32_t b = 0; b < state.m_BlendTreeCount; ++b)
        if (!ValidateBlendTreeConstant(*state.m_BlendTreeConstantArray[b], fault))
            return FailController(fault, Format("state %u: blend tree %u: %s", s, b, fault.c_str()));
    return true;
}

// Number of default values stored for a parameter type. Bools and triggers share one array. An
// unknown type yields 0, so no index fits and ValidateValues rejects the parameter without a
// separate type check.
std::uint32_t TypedCount(const ValueArray& values, std::uint32_t type)
{
    switch (type)
    {
    case kFloatType: return values.m_FloatCount;
    case kInt32Type: return values.m_IntCount;
    case kBoolType:
    case kTriggerType: return values.m_BoolCount;
    case kPositionType: return values.m_PositionCount;
    case kQuaternionType: return values.m_QuaternionCount;
    case kScaleType: return values.m_ScaleCount;
    default: return 0;
    }
}

bool ValidateValues(const ControllerConstant& constant, std::string& fault)
{
    const ValueArrayConstant* values = constant.m_Values.Get();
    const ValueArray* defaults = constant.m_DefaultValues.Get();
    if (values == nullptr || defaults == nullptr)
        return FailController(fault, "the controller has no parameters or no default values");
    if (!HasElements(values->m_ValueArray, values->m_Count) || !HasElements(defaults->m_BoolValues, defaults->m_BoolCount) ||
        !HasElements(defaults->m_IntValues, defaults->m_IntCount) ||
        !HasElements(defaults->m_FloatValues, defaults->m_FloatCount) ||
        !HasElements(defaults->m_PositionValues, defaults->m_PositionCount) ||
        !HasElements(defaults->m_QuaternionValues, defaults->m_QuaternionCount) ||
        !HasElements(defaults->m_ScaleValues, defaults->m_ScaleCount))
        return FailController(fault, "a parameter array has a count but no elements");
    for (std::uint32_t i = 0; i < values->m_Count; ++i)
    {
        const ValueConstant& value = values->m_ValueArray[i];
        // The index counts within the array of the parameter's own type, not among all parameters.
        // With 3 float defaults, a float parameter may have index 0 to 2, whatever its position i.
        if (value.m_Index >= TypedCount(*defaults, value.m_Type))
            return FailController(fault, Format("parameter %u (type %u) has value index %u of %u", i, value.m_Type,
                                                value.m_Index, TypedCount(*defaults, value.m_Type)));
    }
    return true;
}
} // namespace

// All nodes are checked for presence before any is examined, since ValidateBlendNode dereferences
// them. A tree without nodes passes.
bool ValidateBlendTreeConstant(const BlendTreeConstant& tree, std::string& fault)
{
    if (!AllPresent(tree.m_NodeArray, tree.m_NodeCount))
        return FailController(fault, "a blend tree node is missing");
    for (std::uint32_t k = 0; k < tree.m_NodeCount; ++k)
        if (!ValidateBlendNode(tree, k, fault))
            return false;
    return true;
}

bool ValidateStateMachineConstant(const StateMachineConstant& machine, std::string& fault)
{
    if (!AllPresent(machine.m_StateConstantArray, machine.m_StateCount))
        return FailController(fault, "a state is missing");
    // Without states no default index could fit, so it is only checked when there are some.
    if (machine.m_StateCount != 0 && machine.m_DefaultState >= machine.m_StateCount)
        return FailController(fault, Format("the default state is %u of %u", machine.m_DefaultState, machine.m_StateCount));
    if (!AllPresent(machine.m_AnyStateTransitionConstantArray, machine.m_AnyStateTransitionCount))
        return FailController(fault, "an any-state transition is missing");
    for (std::uint32_t t = 0; t < machine.m_AnyStateTransitionCount; ++t)
    {
        const TransitionConstant& transition = *machine.m_AnyStateTransitionConstantArray[t];
        if (!AllPresent(transition.m_ConditionConstantArray, transition.m_ConditionCount))
            return FailController(fault, Format("any-state transition %u has a missing condition", t));
        // In a machine without states this rejects any any-state transition, as no destination is
        // below 0.
        if (transition.m_DestinationState >= machine.m_StateCount)
            return FailController(fault, Format("any-state transition %u leads to state %u of %u", t,
                                                transition.m_DestinationState, machine.m_StateCount));
    }
    for (std::uint32_t s = 0; s < machine.m_StateCount; ++s)
        if (!ValidateState(machine, s, fault))
            return false;
    return true;
}

bool ValidateControllerConstant(const ControllerConstant& constant, std::string& fault)
{
    if (!ValidateValues(constant, fault))
        return false;
    if (!AllPresent(constant.m_StateMachineArray, constant.m_StateMachineCount))
        return FailController(fault, "a state machine is missing");
    for (std::uint32_t m = 0; m < constant.m_StateMachineCount; ++m)
    {
        if (!ValidateStateMachineConstant(*constant.m_StateMachineArray[m], fault))
            return FailController(fault, Format("state machine %u: %s", m, fault.c_str()));
        // A motion set is played by a layer: more sets than layers is a
        // count the workspace would allocate clip arrays for in vain.
        const std::uint32_t motionSets = constant.m_StateMachineArray[m]->m_MotionSetCount;
        if (motionSets > constant.m_LayerCount)
            return FailController(fault, Format("state machine %u has %u motion sets for %u layers", m, motionSets,
                                                constant.m_LayerCount));
    }
    if (!AllPresent(constant.m_LayerArray, constant.m_LayerCount))
        return FailController(fault, "a layer is missing");
    for (std::uint32_t l = 0; l < constant.m_LayerCount; ++l)
    {
        const LayerConstant& layer = *constant.m_LayerArray[l];
        // Must precede the lookup below, which uses this index to fetch the machine.
        if (layer.m_StateMachineIndex >= constant.m_StateMachineCount)
            return FailController(fault, Format("layer %u runs state machine %u of %u", l, layer.m_StateMachineIndex,
                                                constant.m_StateMachineCount));
        const StateMachineConstant& machine = *constant.m_StateMachineArray[layer.m_StateMachineIndex];
        // Together with the motion set rule in ValidateState, this makes the layer's index valid
        // in each state of the machine it runs.
        if (layer.m_StateMachineMotionSetIndex >= machine.m_MotionSetCount)
            return FailController(fault, Format("layer %u uses motion set %u of %u", l, layer.m_StateMachineMotionSetIndex,
                                                machine.m_MotionSetCount));
        // The mask is optional: a layer without one passes, as does a mask with a count of 0.
        if (layer.m_SkeletonMask && !HasElements(layer.m_SkeletonMask->m_Data, layer.m_SkeletonMask->m_Count))
            return FailController(fault, Format("layer %u has a skeleton mask without elements", l));
    }
    return true;
}
} // namespace dozivar
