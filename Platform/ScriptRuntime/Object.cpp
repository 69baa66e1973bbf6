#include "Platform/ScriptRuntime/Object.h"
#include <atomic>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/ObjectCount.h"

namespace System
{
void Object::Destroy() const noexcept
{
    auto* self = const_cast<Object*>(this);
    if (m_CollectorWord & 0x7FFFFFFFu)
        ScriptRuntime::WithdrawObject(*self);
    delete self;
}
} // namespace System

namespace ScriptRuntime
{
namespace
{
std::atomic<std::size_t> s_ObjectsMade{0};
} // namespace

std::size_t ScriptObjectsMade() { return s_ObjectsMade.load(std::memory_order_relaxed); }

void Adopt(System::Object& fresh, Class* klass)
{
    s_ObjectsMade.fetch_add(1, std::memory_order_relaxed);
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
