// The beam types kept for a generator's states against a look-up by name
// made after each draw: the same random sequence, the same drawn state, the
// same kind (against the no-look text) and the same entry (or none), through
// every change of the generator's items, of the beam types and of the
// no-look text between two draws.
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Game/Classroom/BeamTypeChoices.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "ScriptAPI/Math/Random.h"

namespace
{
using DivivUvozev::Random;
using System::String;

Ref<String> ChoiceText(const char* text) { return String::New(text); }
Ref<BeamType> NamedType(const char* name) { return BeamType::New(ChoiceText(name), nullptr); }

class BeamTypeChoicesTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        m_Generator = MyProbabilityGeneratorSc::New(ChoiceText("none"));
        m_Generator->Add(ChoiceText("a"), 2);
        m_Generator->Add(ChoiceText("b"), 1);
        m_Generator->Add(ChoiceText("gone"), 1);
        m_Types = MakeRef<BeamTypes>();
        m_Types->Set(ChoiceText("a"), NamedType("a"));
        m_Types->Set(ChoiceText("b"), NamedType("b"));
        m_NoLook = ChoiceText("none");
    }
    // Each of `draws` draws answers the state GetNextState draws with the
    // same seed, and the entry a look-up of that state finds now.
    void ExpectDrawsMatchLookUps(int draws, int seed)
    {
        std::vector<std::string> expected;
        Random::set_seed(seed);
        for (int i = 0; i < draws; ++i)
        {
            const Ref<String> state = m_Generator->GetNextState();
            Ref<BeamType> type;
            const bool found = state.Get() != nullptr && m_Types->TryGetValue(state, type);
            expected.push_back(state->ToUTF8() + (state->Equals(m_NoLook.Get()) ? " no look" : "") +
                               (found ? "=" + Described(type) : std::string("=missing")));
        }
        const int32_t after = Random::Range(0, 1 << 30);
        Random::set_seed(seed);
        for (int i = 0; i < draws; ++i)
        {
            const BeamTypeChoices::Choice chosen = m_Choices.Draw(m_Generator, m_Types, m_NoLook);
            ASSERT_NE(chosen.kind, BeamTypeChoices::Kind::kNullState) << "draw " << i;
            const std::string seen = chosen.state->ToUTF8() +
                                     (chosen.kind == BeamTypeChoices::Kind::kNoLook ? " no look" : "") +
                                     (chosen.type ? "=" + Described(*chosen.type) : std::string("=missing"));
            ASSERT_EQ(seen, expected[size_t(i)]) << "draw " << i;
        }
        EXPECT_EQ(Random::Range(0, 1 << 30), after) << "each draw takes one number, as GetNextState does";
    }
    // A type's name and its object, so a replaced value of the same name shows.
    static std::string Described(const Ref<BeamType>& type)
    {
        return type.Get() ? type->type->ToUTF8() + "@" + std::to_string(reinterpret_cast<uintptr_t>(type.Get()))
                          : std::string("null");
    }

    Ref<MyProbabilityGeneratorSc> m_Generator;
    Ref<BeamTypes> m_Types;
    Ref<String> m_NoLook;
    BeamTypeChoices m_Choices;
};

TEST_F(BeamTypeChoicesTest, EachChangeBetweenTwoDrawsIsSeenByTheNextDraw)
{
    struct Change
    {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"a value replaced under its name", [this] { m_Types->Set(ChoiceText("a"), NamedType("a2")); }},
        {"a value set to null", [this] { m_Types->Set(ChoiceText("b"), nullptr); }},
        {"a missing name added", [this] { m_Types->Add(ChoiceText("gone"), NamedType("gone")); }},
        {"a name removed", [this] { m_Types->Remove(ChoiceText("a")); }},
        {"another dictionary",
         [this] {
             m_Types = MakeRef<BeamTypes>();
             m_Types->Set(ChoiceText("b"), NamedType("other b"));
         }},
        {"a state added", [this] { m_Generator->Add(ChoiceText("b"), 3); }},
        {"a weight below 1 added", [this] { m_Generator->Add(ChoiceText("a"), 0); }},
        {"the states cleared", [this] { m_Generator->Clear(); }},
        {"new states after the clear",
         [this] {
             m_Generator->Add(ChoiceText("a"), 1);
             m_Generator->Add(ChoiceText("none"), 1);
         }},
        {"another generator",
         [this] {
             m_Generator = MyProbabilityGeneratorSc::New(ChoiceText("b"));
             m_Generator->Add(ChoiceText("gone"), 1);
         }},
        {"another no-look text", [this] { m_NoLook = ChoiceText("gone"); }},
        {"the same no-look text in another string", [this] { m_NoLook = ChoiceText("gone"); }},
        {"a no-look text of the default", [this] { m_NoLook = ChoiceText("b"); }},
        {"no no-look text", [this] { m_NoLook = nullptr; }},
    };
    ASSERT_NO_FATAL_FAILURE(ExpectDrawsMatchLookUps(40, 1));
    int seed = 2;
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        change.apply();
        ASSERT_NO_FATAL_FAILURE(ExpectDrawsMatchLookUps(40, seed++));
    }
}

// The default answers before the first state, and a generator of one state
// draws once and always answers it.
TEST_F(BeamTypeChoicesTest, TheDefaultAndASingleStateAnswerTheirEntries)
{
    m_Generator = MyProbabilityGeneratorSc::New(ChoiceText("a"));
    ASSERT_NO_FATAL_FAILURE(ExpectDrawsMatchLookUps(5, 3));
    m_Generator->Add(ChoiceText("b"), 4);
    ASSERT_NO_FATAL_FAILURE(ExpectDrawsMatchLookUps(5, 4));
}

// Keeping each drawn type in a current reference, with that reference also
// written elsewhere between draws and the entries refilled, always leaves the
// drawn type there; once the reference and the choices go, every type is
// counted exactly as before.
TEST_F(BeamTypeChoicesTest, AKeptTypeIsTheDrawnOneAndEveryTypeIsCountedAsBeforeOnceBothGo)
{
    Ref<BeamType> a, b;
    ASSERT_TRUE(m_Types->TryGetValue(ChoiceText("a"), a) && m_Types->TryGetValue(ChoiceText("b"), b));
    const Ref<BeamType> outside = NamedType("outside");
    const Ref<BeamType> types[] = {a, b, outside};
    std::vector<int32_t> before;
    for (const Ref<BeamType>& type : types)
        before.push_back(type->GetRefCount());
    {
        Ref<BeamType> kept;
        struct Write
        {
            const char* name;
            std::function<void(Ref<BeamType>&)> apply;
        };
        const Write writes[] = {
            {"none", [](Ref<BeamType>&) {}},
            {"cleared", [](Ref<BeamType>& k) { k = nullptr; }},
            {"set to an outside type", [&](Ref<BeamType>& k) { k = outside; }},
            {"set to a drawn type through another reference", [&](Ref<BeamType>& k) { k = a; }},
            {"set to the other drawn type", [&](Ref<BeamType>& k) { k = b; }},
            {"left as it is while the entries refill", [this](Ref<BeamType>&) { m_Generator->Add(ChoiceText("b"), 1); }},
        };
        Random::set_seed(7);
        for (const Write& write : writes)
        {
            SCOPED_TRACE(write.name);
            write.apply(kept);
            for (int i = 0; i < 30; ++i)
            {
                const BeamTypeChoices::Choice chosen = m_Choices.Draw(m_Generator, m_Types, m_NoLook);
                if (chosen.type == nullptr)
                    continue;
                m_Choices.Keep(kept, chosen);
                ASSERT_EQ(kept.Get(), chosen.type->Get()) << "draw " << i;
            }
        }
    }
    m_Choices = BeamTypeChoices{};
    for (size_t i = 0; i < std::size(types); ++i)
        EXPECT_EQ(types[i]->GetRefCount(), before[i]) << types[i]->type->ToUTF8();
}
} // namespace
