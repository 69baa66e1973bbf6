#include "Platform/ScriptRuntime/GCHandle.h"
#include <mutex>
#include <vector>
#include "Platform/ScriptRuntime/Object.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace ScriptRuntime
{
namespace
{
HandleTable& Handles() { return State().handles; }
} // namespace

uint32_t NewGCHandle(System::Object* object, bool)
{
    HandleTable& t = Handles();
    std::lock_guard lock(t.mutex);
    uint32_t handle;
    if (!t.freeHandles.empty())
    {
        handle = t.freeHandles.back();
        t.freeHandles.pop_back();
    }
    else
    {
        t.targets.emplace_back();
        t.inUse.push_back(0);
        handle = static_cast<uint32_t>(t.targets.size());
    }
    t.targets[handle - 1] = object;
    t.inUse[handle - 1] = 1;
    return handle;
}

System::Object* GetGCHandleTarget(uint32_t handle)
{
    HandleTable& t = Handles();
    std::lock_guard lock(t.mutex);
    if (handle == 0 || handle > t.targets.size())
        return nullptr;
    return t.targets[handle - 1].Get();
}

void FreeGCHandle(uint32_t handle)
{
    Ref<System::Object> released;  // dropped after the lock: its destructor may free handles
    HandleTable& t = Handles();
    std::lock_guard lock(t.mutex);
    if (handle == 0 || handle > t.targets.size() || !t.inUse[handle - 1])
        return;
    released = std::move(t.targets[handle - 1]);
    t.inUse[handle - 1] = 0;
    t.freeHandles.push_back(handle);
}
} // namespace ScriptRuntime
