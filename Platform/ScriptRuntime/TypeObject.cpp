#include "Platform/ScriptRuntime/TypeObject.h"
#include <mutex>
#include "Platform/ScriptRuntime/Registration.h"

namespace System
{
Type* TypeObjectOf(ScriptRuntime::Class* klass)
{
    if (!klass)
        return nullptr;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (!klass->typeObject)
    {
        Ref<Type> type = MakeRef<Type>();
        type->m_Class = klass;
        klass->typeObject = type.Detach();  // the class keeps this count
    }
    return static_cast<Type*>(klass->typeObject);
}

void Type::DescribeScriptClass(ScriptRuntime::ClassBuilder<Type>& b)
{
    b.Name("System", "Type").Flags(ScriptRuntime::kClassAbstract | ScriptRuntime::kClassSerializable);
}
} // namespace System
