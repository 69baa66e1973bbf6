// Weighted random choice against the engine's own draws: with one seed, the
// state drawn is the one whose stretch of the axis holds Random.Range's
// integer.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/ZQUProbabilityGeneratorSc.h"
#include "Game/Screens/MyProbabilityGeneratorSc.h"
#include "ScriptAPI/Math/Random.h"

namespace
{
using DivivUvozev::Random;
using System::String;

// Checks the weighted generators by replaying the engine's random numbers. A test seeds Random,
// records the integers that Range gives for the axis, seeds it again with the same value and lets
// the generator draw; each answer must be the state that owns the recorded integer. This works
// only while a generator takes exactly one draw per call, over the same range, which one of the
// tests checks by itself. The same tests run for both generator classes.
std::string Text(const Ref<String>& text) { return text.Get() ? text->ToUTF8() : std::string("(null)"); }

template <class Generator>
class WeightedChoiceTest : public KitPlayerTest
{
};
using Generators = testing::Types<ZQUProbabilityGeneratorSc, MyProbabilityGeneratorSc>;
// Each TYPED_TEST below is run once per class in the list, with TypeParam as that class.
TYPED_TEST_SUITE(WeightedChoiceTest, Generators);

TYPED_TEST(WeightedChoiceTest, EachDrawSelectsTheStateWhoseStretchHoldsTheEnginesInteger)
{
    Ref<TypeParam> generator = TypeParam::New(String::New("none"));
    generator->Add(String::New("a"), 3);
    generator->Add(String::New("b"), 1);
    Random::set_seed(7);
    std::vector<int32_t> draws;
    for (int i = 0; i < 64; ++i)
        draws.push_back(Random::Range(0, 4));
    Random::set_seed(7);
    for (int32_t r : draws)
        EXPECT_EQ(Text(generator->GetNextState()), r < 3 ? "a" : "b") << r;
    // The number after each name is the first integer of its stretch, not its weight: "b" has
    // weight 1 but shows 3.
    EXPECT_EQ(Text(generator->ToString()), "ProbabilityGen 4, a-0,b-3,");
}

TYPED_TEST(WeightedChoiceTest, EveryStretchEdgeOfAnUnevenAxisPicksItsOwner)
{
    // The stretches are a 0, b 1-3, c 4-5, d 6-10, e 11, f 12-15 and g 16, so the axis has 17
    // integers, and one-integer stretches stand at both ends and in the middle.
    const std::pair<const char*, int32_t> states[] = {{"a", 1}, {"b", 3}, {"c", 2}, {"d", 5}, {"e", 1}, {"f", 4}, {"g", 1}};
    Ref<TypeParam> generator = TypeParam::New(String::New("none"));
    std::vector<std::string> owner;  // the state owning each integer of the axis
    for (const auto& [state, weight] : states)
    {
        generator->Add(String::New(state), weight);
        // Repeats the name once per unit of weight, so owner[r] is the expected answer for a drawn
        // r.
        owner.insert(owner.end(), weight, state);
    }
    Random::set_seed(3);
    std::vector<int32_t> draws;
    for (int i = 0; i < 400; ++i)
        draws.push_back(Random::Range(0, int32_t(owner.size())));
    std::vector<bool> seen(owner.size());
    Random::set_seed(3);
    for (int32_t r : draws)
    {
        seen[r] = true;
        EXPECT_EQ(Text(generator->GetNextState()), owner[r]) << r;
    }
    // Ensures that the 400 draws touched every edge. The seed is fixed, so the outcome does not
    // change from run to run.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0) << "some integer of the axis was never drawn";
}

// Short axes answer from a table of owners, long ones by the scan; an axis
// that outgrows the table on an Add, and a cleared one, answer as before.
TYPED_TEST(WeightedChoiceTest, LongAndOutgrownAxesPickTheOwnerOfEachDraw)
{
    using Axis = std::vector<std::pair<const char*, int32_t>>;
    // In the first axis "b" brings the total to 4001, within the table's limit of 4096, and "c"
    // takes it to 4201, which drops the table. The second is past the limit from its first state.
    // The third ends at exactly 4096 and keeps its table.
    const Axis axes[] = {
        {{"a", 1}, {"b", 4000}, {"c", 200}, {"d", 1}},  // past the table at "c"
        {{"big", 70000}, {"small", 3}},
        {{"x", 4095}, {"y", 1}},  // exactly the table's reach
    };
    Ref<TypeParam> generator = TypeParam::New(String::New("none"));
    for (const Axis& axis : axes)
    {
        // One generator serves all the axes, so this also shows that Clear brings the table back:
        // the third axis gets one although the second had none.
        generator->Clear();
        std::vector<std::string> owner;
        for (const auto& [state, weight] : axis)
        {
            generator->Add(String::New(state), weight);
            owner.insert(owner.end(), size_t(weight), state);
        }
        Random::set_seed(5);
        std::vector<int32_t> draws;
        for (int i = 0; i < 2000; ++i)
            draws.push_back(Random::Range(0, int32_t(owner.size())));
        Random::set_seed(5);
        // Stops at the first wrong answer instead of reporting up to 2000 of them.
        for (int32_t r : draws)
            ASSERT_EQ(Text(generator->GetNextState()), owner[size_t(r)]) << axis.front().first << " at " << r;
    }
}

TYPED_TEST(WeightedChoiceTest, EveryCallDrawsOnceEvenWithNoOrOneState)
{
    struct Case
    {
        std::vector<std::pair<const char*, int32_t>> added;
        // The upper bound the generator is expected to draw with; ignored weights do not count
        // towards it.
        int32_t total;
        const char* answer;
    };
    const Case cases[] = {
        {{}, 0, "none"},
        {{{"x", 0}, {"y", -2}}, 0, "none"},  // weights below 1 change nothing
        {{{"only", 5}}, 5, "only"},
    };
    for (const Case& c : cases)
    {
        Ref<TypeParam> generator = TypeParam::New(String::New("none"));
        for (const auto& [state, weight] : c.added)
            generator->Add(String::New(state), weight);
        // Compares the random state after one GetNextState with the state after one plain Range
        // call. If the generator skipped its draw for an empty or single-state axis, or drew
        // twice, the numbers that follow would differ.
        Random::set_seed(11);
        generator->GetNextState();
        const int32_t afterOneCall = Random::Range(0, 1000000);
        Random::set_seed(11);
        Random::Range(0, c.total);
        EXPECT_EQ(afterOneCall, Random::Range(0, 1000000)) << c.answer;
        EXPECT_EQ(Text(generator->GetNextState()), c.answer);
    }
    Ref<TypeParam> empty = TypeParam::New(String::New("none"));
    empty->Add(String::New("x"), 0);
    EXPECT_EQ(empty->Count(), 0);
    EXPECT_EQ(Text(empty->ToString()), "ProbabilityGen 0, ");
    // With nothing on the axis the generator hands back its default as it is, here null.
    EXPECT_EQ(TypeParam::New(nullptr)->GetNextState(), nullptr);
}

TYPED_TEST(WeightedChoiceTest, ClearStartsTheAxisAgainAndKeepsTheDefault)
{
    Ref<TypeParam> generator = TypeParam::New(String::New("none"));
    generator->Add(String::New("a"), 2);
    generator->Add(String::New("a"), 2);  // the same name twice: two stretches
    // The second "a" starts at 2, where the first one ends; equal names are not merged.
    EXPECT_EQ(Text(generator->ToString()), "ProbabilityGen 4, a-0,a-2,");
    generator->Clear();
    EXPECT_EQ(Text(generator->GetNextState()), "none");
    generator->Add(String::New("c"), 5);
    // After Clear the bounds start at 0 again and the total is 5, not 9.
    EXPECT_EQ(Text(generator->ToString()), "ProbabilityGen 5, c-0,");
}
} // namespace
