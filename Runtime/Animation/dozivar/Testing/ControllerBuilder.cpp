/*
 * Builds the controller bottom up: each child record is made first, then its parent is pointed at
 * it through PointAtOne or an array filled by hand. The records live in the caller's allocator and
 * nothing here frees them, so that allocator has to outlive the returned controller.
 */
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"

namespace dozivar_testing
{
ControllerConstant* BuildController(memory::Allocator& alloc)
{
    ControllerConstant* controller = NewRecord<ControllerConstant>(alloc);
    LayerConstant* layer = NewRecord<LayerConstant>(alloc);
    layer->m_DefaultWeight = 1;
    PointAtOne(controller->m_LayerCount, controller->m_LayerArray, layer, alloc);

    // The 5 names the parameter and has to equal the ID of the float value declared near the end.
    ConditionConstant* condition = NewRecord<ConditionConstant>(alloc);
    *condition = ConditionConstant{3, 5, 0, 0};
    TransitionConstant* transition = NewRecord<TransitionConstant>(alloc);
    PointAtOne(transition->m_ConditionCount, transition->m_ConditionConstantArray, condition, alloc);
    // An index into the machine's m_StateConstantArray, so it depends on the order in which the
    // states are stored below.
    transition->m_DestinationState = 1;
    transition->m_ID = 100;
    transition->m_TransitionDuration = 0.25f;
    transition->m_Atomic = true;

    BlendTreeNodeConstant* leaf = NewRecord<BlendTreeNodeConstant>(alloc);
    leaf->m_ClipID = 77;
    leaf->m_ClipIndex = 0;
    leaf->m_Duration = 1;
    BlendTreeConstant* tree = NewRecord<BlendTreeConstant>(alloc);
    PointAtOne(tree->m_NodeCount, tree->m_NodeArray, leaf, alloc);

    StateConstant* states[2] = {NewRecord<StateConstant>(alloc), NewRecord<StateConstant>(alloc)};
    PointAtOne(states[0]->m_TransitionCount, states[0]->m_TransitionConstantArray, transition, alloc);
    PointAtOne(states[0]->m_BlendTreeCount, states[0]->m_BlendTreeConstantArray, tree, alloc);
    // State 0 gets name 11 and path 12, state 1 gets 21 and 22. A tree index of -1 leaves state 1
    // without a blend tree.
    for (int s = 0; s < 2; ++s)
    {
        states[s]->m_MotionSetCount = 1;
        states[s]->m_BlendTreeConstantIndexArray = NewRecords<std::int32_t>(alloc, 1);
        states[s]->m_BlendTreeConstantIndexArray[0] = s == 0 ? 0 : -1;
        states[s]->m_LeafInfoArray = NewRecords<LeafInfoConstant>(alloc, 1);
        states[s]->m_NameID = 11 + 10 * std::uint32_t(s);
        states[s]->m_PathID = 12 + 10 * std::uint32_t(s);
    }
    // The leaf info repeats the clip ID 77 of the tree's leaf, so change the two together.
    states[0]->m_LeafInfoArray[0].m_Count = 1;
    states[0]->m_LeafInfoArray[0].m_IDArray = NewRecords<std::uint32_t>(alloc, 1);
    states[0]->m_LeafInfoArray[0].m_IDArray[0] = 77;
    states[0]->m_Loop = true;
    states[1]->m_Speed = -2;

    StateMachineConstant* machine = NewRecord<StateMachineConstant>(alloc);
    machine->m_StateCount = 2;
    machine->m_StateConstantArray = NewRecords<OffsetPtr<StateConstant>>(alloc, 2);
    machine->m_StateConstantArray[0] = states[0];
    machine->m_StateConstantArray[1] = states[1];
    machine->m_MotionSetCount = 1;
    PointAtOne(controller->m_StateMachineCount, controller->m_StateMachineArray, machine, alloc);

    ValueArrayConstant* values = NewRecord<ValueArrayConstant>(alloc);
    values->m_Count = 1;
    values->m_ValueArray = NewRecords<ValueConstant>(alloc, 1);
    values->m_ValueArray[0] = ValueConstant{5, 0, kFloatType, 0};
    controller->m_Values = values;
    // The float starts at 0.5, already above 0, so the transition's condition holds without a
    // parameter being set.
    ValueArray* defaults = NewRecord<ValueArray>(alloc);
    defaults->m_BoolCount = 1;
    defaults->m_BoolValues = NewRecords<bool>(alloc, 1);
    defaults->m_BoolValues[0] = true;
    defaults->m_FloatCount = 1;
    defaults->m_FloatValues = NewRecords<float>(alloc, 1);
    defaults->m_FloatValues[0] = 0.5f;
    controller->m_DefaultValues = defaults;
    return controller;
}

} // namespace dozivar_testing
