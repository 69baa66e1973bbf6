#include "Platform/ScriptRuntime/Object.h"
#include <atomic>
#include <new>
#include <vector>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/ObjectCount.h"
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace
{
// Objects whose count reached zero while this thread was already freeing one
// wait here for the outermost free, so that a long chain of references is
// freed in a loop and not by a recursion as deep as the chain. The queue's
// owner goes at thread exit; frees after that happen in place.
thread_local bool t_Freeing = false;
thread_local bool t_FreeQueueGone = false;
thread_local std::vector<System::Object*>* t_FreeQueue = nullptr;

struct FreeQueueOwner
{
    ~FreeQueueOwner()
    {
        delete t_FreeQueue;
        t_FreeQueue = nullptr;
        t_FreeQueueGone = true;
    }
};
thread_local FreeQueueOwner t_FreeQueueOwner;

// False when the object must be freed in place (no free in progress, or no
// room to remember it).
bool DeferFree(System::Object* object) noexcept
{
    if (!t_Freeing || t_FreeQueueGone)
        return false;
    try
    {
        if (!t_FreeQueue)
        {
            static_cast<void>(&t_FreeQueueOwner);  // its destructor frees the queue
            t_FreeQueue = new std::vector<System::Object*>;
        }
        t_FreeQueue->push_back(object);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
}
} // namespace

namespace System
{
void Object::Destroy() const noexcept
{
    auto* self = const_cast<Object*>(this);
    if (m_CollectorWord & 0x7FFFFFFFu)
        ScriptRuntime::WithdrawObject(*self);
    if (DeferFree(self))
        return;
    if (t_Freeing)
    {
        delete self;
        return;
    }
    t_Freeing = true;
    delete self;
    while (t_FreeQueue && !t_FreeQueue->empty())
    {
        Object* next = t_FreeQueue->back();
        t_FreeQueue->pop_back();
        delete next;
    }
    t_Freeing = false;
}
} // namespace System

namespace ScriptRuntime
{
std::size_t ScriptObjectsMade() { return State().objectsMade.load(std::memory_order_relaxed); }

void Adopt(System::Object& fresh, Class* klass)
{
    State().objectsMade.fetch_add(1, std::memory_order_relaxed);
    System::ObjectAccess::SetClass(fresh, klass);
    if (klass->HoldsReferences())
        EnrolObject(fresh);
}

void RunScriptConstructors(System::Object& object)
{
    for (const Method* ctor : object.GetClass()->ConstructorChain())
        ctor->invoker(&object, nullptr);
}
} // namespace ScriptRuntime
