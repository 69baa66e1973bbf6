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
    // A drawn state and, when the beam types hold its name, their value for it.
    struct Choice
    {
        const Ref<System::String>& state;
        const Ref<BeamType>* type;  // null: no entry of that name
    };

    // Draws once from the generator (as its GetNextState does) and answers
    // the drawn state with its entry in types.
    [[gnu::always_inline]] Choice Draw(const Ref<MyProbabilityGeneratorSc>& generator, const Ref<BeamTypes>& types)
    {
        const int32_t index = generator->NextIndex();
        if (types.Get() == nullptr)
            return {generator->StateAt(index), nullptr};  // no table: the caller's own reads raise
        if (!Holds(*generator, *types))
            Fill(generator, types);
        const Entry& entry = m_Entries[size_t(index + 1)];
        return {*entry.state, entry.found ? &entry.type : nullptr};
    }

private:
    struct Entry
    {
        const Ref<System::String>* state = nullptr;  // the generator's own, unchanged while its revision is
        Ref<BeamType> type;
        bool found = false;
    };
    bool Holds(const MyProbabilityGeneratorSc& generator, const BeamTypes& types) const
    {
        return m_Generator.Get() == &generator && m_Types.Get() == &types && m_Revision == generator.Revision() &&
               m_Version == types._version;
    }
    void Fill(const Ref<MyProbabilityGeneratorSc>& generator, const Ref<BeamTypes>& types);

    // What the entries were made from; held, so neither can be freed and its
    // address reused while the entries stand.
    Ref<MyProbabilityGeneratorSc> m_Generator;
    Ref<BeamTypes> m_Types;
    uint32_t m_Revision = 0;
    int32_t m_Version = 0;
    // The default's entry first, then each item's in the generator's order.
    std::vector<Entry> m_Entries;
};
