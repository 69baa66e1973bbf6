/*
 * Rebuilds the kept table in one pass, resolving the generator's default and items to a kind and a
 * beam type, and notes the revision and version they were read under.
 */
#include "Game/Classroom/BeamTypeChoices.h"

void BeamTypeChoices::Fill(const Ref<MyProbabilityGeneratorSc>& generator, const Ref<BeamTypes>& types,
                           const Ref<System::String>& noLook)
{
    m_Generator = generator;
    m_Types = types;
    m_NoLook = noLook;
    m_Revision = generator->Revision();
    m_Version = types->_version;
    // Slots are the generator's index plus one, which puts the default first: 3 items need 4
    // entries, and item 2 is in slot 3.
    m_Entries.assign(size_t(generator->Count() + 1), Entry{});
    // The old spares went with the old entries, so no loan is left to return.
    m_Lent = kNoneLent;
    for (int32_t index = MyProbabilityGeneratorSc::kDefaultIndex; index < generator->Count(); ++index)
    {
        // A null state is never looked up: the plan refuses it before it asks.
        Entry& entry = m_Entries[size_t(index + 1)];
        entry.state = &generator->StateAt(index);
        entry.kind = KindOf(*entry.state, noLook);
        if (entry.state->Get() != nullptr)
            entry.found = types->TryGetValue(*entry.state, entry.type);
        entry.spare = entry.type;
    }
}
