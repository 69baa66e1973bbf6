#pragma once
// The four command lists of one script class, built together on the first
// transfer of any of its instances and never changed afterwards. A script
// cache owns one FieldCommandTableSlot (null until then); the table is
// installed by compare-and-swap, so threads that build at once agree on
// one table and the loser frees its copy.
#include "Runtime/Base/Assert.h"
#include "Runtime/MonoSerialize/FieldCommand.h"

#include <atomic>

class FieldCommandTable
{
public:
    static constexpr int kCapacity = 7;

    struct Entry
    {
        FieldCommandKey key;
        FieldCommandList list;
    };

    // Builds the lists of {1,0}, {3,0}, {6,0} and {7,1} in that order.
    static FieldCommandTable* Build(ScriptingClassPtr scriptClass);
    static void Destroy(FieldCommandTable* table);

    const FieldCommandList* Find(FieldCommandKey key) const;
    int GetCount() const { return m_Count; }
    const Entry& GetEntry(int index) const
    {
        RUVOV_ASSERT(index >= 0 && index < m_Count);
        return m_Entries[index];
    }

private:
    Entry m_Entries[kCapacity];
    int m_Count = 0;
};

using FieldCommandTableSlot = std::atomic<FieldCommandTable*>;

// The list of the key, building and installing the class's table on first
// use; null without a slot or for a key the table does not hold.
const FieldCommandList* GetFieldCommandList(FieldCommandTableSlot* slot, ScriptingClassPtr scriptClass,
                                            FieldCommandKey key);
// Frees the installed table, when its script cache goes away.
void ReleaseFieldCommandTable(FieldCommandTableSlot& slot);
