#include "Platform/ScriptRuntime/Object.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/New.h"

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
void Adopt(System::Object& fresh, Class* klass)
{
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
