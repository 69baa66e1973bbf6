// Transition conditions: the seven modes over each parameter type, exit
// times below, at and above one cycle with their overshoot, and the state
// lookup by name or path ID.
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Animation/dozivar/statemachine/TransitionEvaluation.h"

#include <gtest/gtest.h>

#include <limits>

using namespace dozivar;
using namespace dozivar_testing;

namespace
{
// Parameters: 1 bool true, 2 trigger false, 3 int 4, 4 float 0.5, 5 float NaN.
struct ConditionFixture
{
    // Points the constants at arrays inside this same object. A copied fixture could still refer
    // to the original's members, so use it where it is constructed.
    ConditionFixture()
    {
        constant.m_Count = 5;
        constant.m_ValueArray = parameters;
        // Bools and triggers share this array: slot 0 is the bool, slot 1 the trigger.
        values.m_BoolCount = 2;
        values.m_BoolValues = bools;
        values.m_IntCount = 1;
        values.m_IntValues = ints;
        values.m_FloatCount = 2;
        values.m_FloatValues = floats;
        condition.m_ConditionCount = 1;
        conditionPointers[0] = &single;
        condition.m_ConditionConstantArray = conditionPointers;
    }
    // Overwrites the condition that conditionPointers[0] already refers to, so nothing needs to be
    // wired again between calls. The time range is fixed at 0 to 0.1.
    bool Holds(std::uint32_t mode, std::uint32_t id, float threshold)
    {
        single = ConditionConstant{mode, id, threshold, 0};
        return StateMachine::EvaluateTransition(condition, ConditionInput{&constant, &values}, 0, 0.1f).pass;
    }

    // The first field is the ID, the third the type and the last the slot within that type's
    // values. Parameter 5 therefore reads floats[1], the NaN, and parameter 2 reads bools[1].
    ValueConstant parameters[5] = {{1, 0, kBoolType, 0}, {2, 0, kTriggerType, 1}, {3, 0, kInt32Type, 0},
                                   {4, 0, kFloatType, 0}, {5, 0, kFloatType, 1}};
    bool bools[2] = {true, false};
    std::int32_t ints[1] = {4};
    float floats[2] = {0.5f, std::numeric_limits<float>::quiet_NaN()};
    ValueArrayConstant constant;
    ValueArray values;
    ConditionConstant single;
    OffsetPtr<ConditionConstant> conditionPointers[1];
    TransitionConstant condition;
};
} // namespace

TEST(TransitionConditions, EachModeTestsItsParameter)
{
    struct Case
    {
        std::uint32_t mode;
        std::uint32_t id;
        float threshold;
        bool holds;
    };
    // Boundary rows pin the comparisons as strict: 0.5 is not Greater than 0.5, and 4 is not Less
    // than 4. The int 4 against 3.5 must pass, so the threshold may not be rounded up to 4. Modes
    // 0 and 8 are tried on the true bool, so they fail because of the mode and not the value.
    const Case cases[] = {
        {0, 1, 0, false},
        {kConditionIf, 1, 0, true},
        {kConditionIf, 2, 0, false},
        {kConditionIfNot, 2, 0, true},
        {kConditionIfNot, 1, 0, false},
        {kConditionGreater, 3, 3.5f, true},
        {kConditionGreater, 4, 0.5f, false},
        {kConditionLess, 4, 0.75f, true},
        {kConditionLess, 3, 4, false},
        // Greater and Less take only ints and floats.
        {kConditionGreater, 1, -1, false},
        // NaN fails both comparisons.
        {kConditionGreater, 5, -1e30f, false},
        {kConditionLess, 5, 1e30f, false},
        {kConditionEquals, 3, 4, true},
        {kConditionEquals, 3, 5, false},
        {kConditionNotEqual, 3, 5, true},
        {kConditionNotEqual, 3, 4, false},
        {8, 1, 0, false},
        // A parameter that does not exist fails every test.
        {kConditionIfNot, 99, 0, false},
        {kConditionNotEqual, 99, 0, false},
        // A float parameter's slot 1 lies outside the one int value.
        {kConditionEquals, 5, 0, false},
    };
    ConditionFixture fixture;
    for (const Case& c : cases)
        EXPECT_EQ(fixture.Holds(c.mode, c.id, c.threshold), c.holds) << "mode " << c.mode << " parameter " << c.id;
}

TEST(TransitionConditions, ExitTimesHoldOncePerCycleOrOnceAboveOne)
{
    struct Case
    {
        float exitTime, previous, time;
        bool holds;
        float overshoot;
    };
    // Exit time 0.9 recurs each cycle: going from 2.85 to 3.05 meets it at 2.9, with overshoot
    // 0.15. Exit time 1.5 does not recur, so passing 2.5 counts for nothing. The start of the
    // range is excluded, as 1.5 from 1.5 shows, and both 0 and 1 are met at the wrap at 1.0.
    const Case cases[] = {
        {0.9f, 2.85f, 3.05f, true, 0.15f},
        {0.9f, 2.80f, 2.85f, false, 0},
        {0.9f, 0.85f, 0.95f, true, 0.05f},
        {1.5f, 1.4f, 1.6f, true, 0.1f},
        {1.5f, 2.4f, 2.6f, false, 0},
        {1.5f, 1.5f, 1.6f, false, 0},
        {0, 0, 0.05f, false, 0},
        {0, 0.95f, 1.05f, true, 0.05f},
        {1, 0.95f, 1.05f, true, 0.05f},
    };
    ConditionFixture fixture;
    for (const Case& c : cases)
    {
        // Set directly instead of through Holds, which fixes the time range and drops the
        // overshoot.
        fixture.single = ConditionConstant{kConditionExitTime, 0, 0, c.exitTime};
        const TransitionResult result =
            StateMachine::EvaluateTransition(fixture.condition, ConditionInput{&fixture.constant, &fixture.values}, c.previous, c.time);
        EXPECT_EQ(result.pass, c.holds) << c.exitTime << " from " << c.previous << " to " << c.time;
        // Subtracting float times rounds, hence the tolerance. Rows that miss are checked too and
        // must report an overshoot of 0.
        EXPECT_NEAR(result.overshoot, c.overshoot, 1e-5f) << c.exitTime << " from " << c.previous << " to " << c.time;
    }
}

TEST(TransitionConditions, AllMustHoldAndTheExitOvershootIsKeptWhenALaterOneFails)
{
    ConditionFixture fixture;
    ConditionConstant exit{kConditionExitTime, 0, 0, 0.5f};
    ConditionConstant fails{kConditionIf, 2, 0, 0};
    OffsetPtr<ConditionConstant> both[2];
    both[0] = &exit;
    both[1] = &fails;
    // Count and array are replaced together; the fixture's own array has only one entry.
    fixture.condition.m_ConditionCount = 2;
    fixture.condition.m_ConditionConstantArray = both;
    const ConditionInput input{&fixture.constant, &fixture.values};
    TransitionResult result = StateMachine::EvaluateTransition(fixture.condition, input, 0.4f, 0.6f);
    EXPECT_FALSE(result.pass);
    // The exit time comes first and is met, giving 0.6 - 0.5 = 0.1, and the failing trigger does
    // not reset it. A nonzero overshoot thus does not mean that the transition passed.
    EXPECT_NEAR(result.overshoot, 0.1f, 1e-6f);
    // Points the second condition at the true bool. The array holds a pointer to it, so the next
    // evaluation sees the change.
    fails.m_EventID = 1;
    EXPECT_TRUE(StateMachine::EvaluateTransition(fixture.condition, input, 0.4f, 0.6f).pass);
    // Without conditions a transition never starts.
    fixture.condition.m_ConditionCount = 0;
    EXPECT_FALSE(StateMachine::EvaluateTransition(fixture.condition, input, 0.4f, 0.6f).pass);
}

TEST(StateLookup, FindsTheFirstStateByPathOrNameID)
{
    memory::ChainedAllocator alloc;
    // The machine is built from alloc, which must stay alive as long as this reference is used.
    StateMachineConstant& machine = *BuildController(alloc)->m_StateMachineArray[0];
    // Makes ID 12 match both states, so the lookup below must return the first, 0. With state 1's
    // name ID replaced, 22 can only be found through its path ID.
    machine.m_StateConstantArray[1]->m_NameID = 12; // also state 0's path ID
    EXPECT_EQ(StateMachine::FindStateIndex(machine, 11), 0);
    EXPECT_EQ(StateMachine::FindStateIndex(machine, 12), 0);
    EXPECT_EQ(StateMachine::FindStateIndex(machine, 22), 1);
    EXPECT_EQ(StateMachine::FindStateIndex(machine, 5), -1);
    // A machine without states gives -1 even for ID 0. Index 0 is a valid result, so a miss has to
    // be tested as -1.
    EXPECT_EQ(StateMachine::FindStateIndex(StateMachineConstant{}, 0), -1);
}
