#pragma once
// BeamTypeChoices: the beam type each state of a weighted generator names,
// looked up in the beam types once and kept while neither the generator's
// items (its revision) nor the beam types (their version) change, so that
// planning a look draws an item and reads its type with no look-up by name.
// Each entry also keeps a spare reference to its type, which it lends to the
// beam's current type, so moving the current type from one drawn type to
// another trades references instead of counting them.
#include <cstdint>
#include <utility>
#include <vector>

#include "Game/Classroom/TeacherViewType.h"
#include "Game/Screens/MyProbabilityGeneratorSc.h"
#include "Runtime/Base/Assert.h"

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
        uint32_t slot;  // the entry's place, for Keep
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
            return {state, nullptr, KindOf(state, noLook), 0};
        }
        if (!Holds(*generator, *types, noLook.Get()))
            Fill(generator, types, noLook);
        const uint32_t slot = uint32_t(index + 1);
        const Entry& entry = m_Entries[slot];
        return {*entry.state, entry.found ? &entry.type : nullptr, entry.kind, slot};
    }

    // Makes `kept` hold the type of a choice Draw just answered with one. The
    // entry's spare goes to `kept`, and what `kept` held goes back to the
    // spare it was lent from; a spare that is gone (`kept` was written
    // elsewhere meanwhile) is replaced by a counted copy. Every reference
    // still counts its object once, so `kept` owns its type as before.
    void Keep(Ref<BeamType>& kept, const Choice& chosen)
    {
        // The choice must come from this table's current fill: a choice of
        // another table, or one drawn before a refill, names another entry.
        RUVOV_ASSERT(chosen.type != nullptr && chosen.slot < m_Entries.size() &&
                     chosen.type == &m_Entries[chosen.slot].type);
        Entry& entry = m_Entries[chosen.slot];
        if (kept.Get() == entry.type.Get())
            return;
        Ref<BeamType> previous = std::move(kept);
        if (entry.spare.Get() != nullptr)
            kept = std::move(entry.spare);
        else
            kept = entry.type;
        if (m_Lent < m_Entries.size())
        {
            Entry& lender = m_Entries[m_Lent];
            if (lender.spare.Get() == nullptr && lender.type.Get() == previous.Get())
                lender.spare = std::move(previous);
        }
        m_Lent = chosen.slot;
    }

private:
    struct Entry
    {
        const Ref<System::String>* state = nullptr;  // the generator's own, unchanged while its revision is
        Ref<BeamType> type;
        Ref<BeamType> spare;  // the type again, or null while lent to a current type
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
    // The entry whose spare the current type holds, when one does.
    static constexpr uint32_t kNoneLent = UINT32_MAX;
    uint32_t m_Lent = kNoneLent;
};
