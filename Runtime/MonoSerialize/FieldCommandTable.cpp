/*
 * Turns a script class into one command list per visitor type and publishes the result through an
 * atomic slot. GetFieldCommandList is the way in: it looks in the slot, builds a table when the
 * slot is empty and tries to install it. Build fills the entries one after another through
 * AddList, and Find picks a list by its key. An installed table is only read, so lookups take no
 * lock.
 */
#include "Runtime/MonoSerialize/FieldCommandTable.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/MonoSerialize/FieldCommandBuilder.h"
#include "Runtime/MonoSerialize/TransferScriptFields.h"

#include <memory>
#include <new>

namespace
{
// Frees a partly filled table under the label it was allocated with when an AddList call throws
// inside Build.
struct TableDeleter
{
    void operator()(FieldCommandTable* table) const { FieldCommandTable::Destroy(table); }
};

template<class V>
void AddList(FieldCommandTable::Entry& entry, ScriptingClassPtr scriptClass, bool& depthErrorReported)
{
    FieldCommandBuilder builder;
    builder.klass = builder.startClass = scriptClass;
    builder.classes = &GetScriptSerializationServices().classes;
    builder.key = FieldCommandKeyOf<V>();
    FieldCommandList built;
    // The flag travels from list to list through Build's local variable, so a depth error reported
    // for one visitor counts as reported for the visitors after it.
    built.depthErrorReported = depthErrorReported;
    BuildFieldCommands<V>(builder, built, false);
    depthErrorReported = built.depthErrorReported;

    // The table keeps exactly the commands built, without slack.
    entry.key = builder.key;
    if (!entry.list.commands.reserve(built.commands.size()))
        throw std::bad_alloc();
    entry.list.Append(built.commands.begin(), built.commands.end());
    entry.list.depthErrorReported = built.depthErrorReported;
}
} // namespace

FieldCommandTable* FieldCommandTable::Build(ScriptingClassPtr scriptClass)
{
    void* memory = operator new(sizeof(FieldCommandTable), kMemMono, true, 16, __FILE__, __LINE__);
    if (!memory)
        throw std::bad_alloc();
    std::unique_ptr<FieldCommandTable, TableDeleter> table(new (memory) FieldCommandTable);
    bool depthErrorReported = false;
    AddList<BinaryReadTransfer>(table->m_Entries[table->m_Count++], scriptClass, depthErrorReported);
    AddList<BinaryWriteTransfer>(table->m_Entries[table->m_Count++], scriptClass, depthErrorReported);
    AddList<TypeTreeTransfer>(table->m_Entries[table->m_Count++], scriptClass, depthErrorReported);
    AddList<PPtrRemapTransfer>(table->m_Entries[table->m_Count++], scriptClass, depthErrorReported);
    return table.release();
}

void FieldCommandTable::Destroy(FieldCommandTable* table)
{
    DeleteWithLabel(table, kMemMono);
}

const FieldCommandList* FieldCommandTable::Find(FieldCommandKey key) const
{
    for (int i = 0; i < m_Count; ++i)
        if (m_Entries[i].key == key)
            return &m_Entries[i].list;
    return nullptr;
}

const FieldCommandList* GetFieldCommandList(FieldCommandTableSlot* slot, ScriptingClassPtr scriptClass,
                                            FieldCommandKey key)
{
    if (!slot)
        return nullptr;
    // The acquire load pairs with the release half of the exchange below: a thread that sees the
    // pointer also sees the finished lists behind it.
    if (FieldCommandTable* installed = slot->load(std::memory_order_acquire))
        return installed->Find(key);
    FieldCommandTable* built = FieldCommandTable::Build(scriptClass);
    FieldCommandTable* expected = nullptr;
    if (!slot->compare_exchange_strong(expected, built, std::memory_order_acq_rel, std::memory_order_acquire))
    {
        // Another thread installed its table first; that one stays.
        FieldCommandTable::Destroy(built);
        // The failed exchange has put the winner's pointer into expected, so no second load is
        // needed.
        return expected->Find(key);
    }
    return built->Find(key);
}

void ReleaseFieldCommandTable(FieldCommandTableSlot& slot)
{
    // List pointers handed out by GetFieldCommandList point into the table and become invalid
    // here.
    FieldCommandTable::Destroy(slot.exchange(nullptr, std::memory_order_acq_rel));
}
