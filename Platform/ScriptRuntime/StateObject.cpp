#include "Platform/ScriptRuntime/StateObject.h"
#include <mutex>
#include <utility>
#include <vector>
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace ScriptRuntime
{
void* BindStateObject(StateObjectHandle& handle, void* (*make)(), void (*destroy)(void*))
{
    StateObjectTable& table = State().objects;
    std::lock_guard lock(table.mutex);
    if (void* bound = handle.object.load(std::memory_order_relaxed))
        return bound;
    void* object = make();
    table.entries.push_back({&handle, object, destroy});
    handle.object.store(object, std::memory_order_release);
    return object;
}

void DestroyStateObjects(StateObjectTable& table)
{
    for (;;)
    {
        std::vector<StateObjectTable::Entry> entries;
        {
            std::lock_guard lock(table.mutex);
            entries.swap(table.entries);
            for (const StateObjectTable::Entry& entry : entries)
                entry.handle->object.store(nullptr, std::memory_order_release);
        }
        if (entries.empty())
            return;
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
            entry->destroy(entry->object);
    }
}
} // namespace ScriptRuntime
