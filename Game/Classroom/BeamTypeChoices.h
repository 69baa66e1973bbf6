#pragma once
// BeamTypeChoices: the beam type each state of a weighted generator names,
// looked up in the beam types once and kept while neither the generator's
// items (its revision) nor the beam types (their version) change, so that
// planning a look draws an item and reads its type with no look-up by name.
#include <cstdint>
#include <vector>

#include "Game/Classroom/TeacherViewType.h"
#include "Game/Screens/MyProbabilityGeneratorSc.h"

class BeamTypeChoices
{
public:
    // What a drawn state asks for: nothing to read (a null state), no look
    // (the state is the no-look text), or a look of its beam type.
    enum class Kind : uint8_t
    {
        kNullState,
        kNoLook,
        kLook,
    };
    // A drawn state, its kind and, when the beam types hold its name, their value for it.
    struct Choice
    {
        const Ref<System::String>& state;
        const Ref<BeamType>* type;  // null: no entry of that name
        Kind kind;
    };

    // Draws once from the generator (as its GetNextState does) and answers
    // the drawn state with its kind against noLook and its entry in types.
    // The kind is kept with the entry, so a plan reads no text of the state.
    [[gnu::always_inline]] Choice Draw(const Ref<MyProbabilityGeneratorSc>& generator, const Ref<BeamTypes>& types,
                                       const Ref<System::String>& noLook)
    {
        const int32_t index = generator->NextIndex();
        if (types.Get() == nullptr)
        {
            // No table: the caller's own reads raise.
            const Ref<System::String>& state = generator->StateAt(index);
            return {state, nullptr, KindOf(state, noLook)};
        }
        if (!Holds(*generator, *types, noLook.Get()))
            Fill(generator, types, noLook);
        const Entry& entry = m_Entries[size_t(index + 1)];
        return {*entry.state, entry.found ? &entry.type : nullptr, entry.kind};
    }

private:
    struct Entry
    {
        const Ref<System::String>* state = nullptr;  // the generator's own, unchanged while its revision is
        Ref<BeamType> type;
        bool found = false;
        Kind kind = Kind::kNullState;
    };
    static Kind KindOf(const Ref<System::String>& state, const Ref<System::String>& noLook)
    {
        if (state.Get() == nullptr)
            return Kind::kNullState;
        return state->Equals(noLook.Get()) ? Kind::kNoLook : Kind::kLook;
    }
    // Script texts do not change, so the no-look text is known by its address.
    bool Holds(const MyProbabilityGeneratorSc& generator, const BeamTypes& types, const System::String* noLook) const
    {
        return m_Generator.Get() == &generator && m_Types.Get() == &types && m_Revision == generator.Revision() &&
               m_Version == types._version && m_NoLook.Get() == noLook;
    }
    void Fill(const Ref<MyProbabilityGeneratorSc>& generator, const Ref<BeamTypes>& types,
              const Ref<System::String>& noLook);

    // What the entries were made from; held, so neither can be freed and its
    // address reused while the entries stand.
    Ref<MyProbabilityGeneratorSc> m_Generator;
    Ref<BeamTypes> m_Types;
    Ref<System::String> m_NoLook;
    uint32_t m_Revision = 0;
    int32_t m_Version = 0;
    // The default's entry first, then each item's in the generator's order.
    std::vector<Entry> m_Entries;
};
