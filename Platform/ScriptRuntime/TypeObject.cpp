/*
 * Creates a class's type object under a mutex, as the slow path behind TypeObjectOf, and registers
 * System.Type.
 */
#include "Platform/ScriptRuntime/TypeObject.h"
#include <mutex>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace System
{
Type* MakeTypeObject(ScriptRuntime::Class* klass)
{
    std::lock_guard lock(ScriptRuntime::State().typeObjectMutex);
    // Tested again under the lock, because two threads can both have read null in TypeObjectOf;
    // the second must find the first one's object.
    if (!klass->typeObject.load(std::memory_order_relaxed))
    {
        Ref<Type> type = MakeRef<Type>();
        type->m_Class = klass;
        // m_Class is set before this release store, so a reader that acquires the pointer also
        // sees the class.
        klass->typeObject.store(type.Detach(), std::memory_order_release);  // the class keeps this count
    }
    return static_cast<Type*>(klass->typeObject.load(std::memory_order_relaxed));
}

void Type::DescribeScriptClass(ScriptRuntime::ClassBuilder<Type>& b)
{
    b.Name("System", "Type").Flags(ScriptRuntime::kClassAbstract | ScriptRuntime::kClassSerializable);
}
} // namespace System
