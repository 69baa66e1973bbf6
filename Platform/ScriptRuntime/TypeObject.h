#pragma once
// System.Type: the script object describing a class. One per class, made on
// first request and kept for the life of the process.
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Object.h"

namespace System
{
class Type : public Object
{
public:
    ScriptRuntime::Class* Described() const { return m_Class; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Type>& builder);

private:
    friend Type* MakeTypeObject(ScriptRuntime::Class*);
    ScriptRuntime::Class* m_Class = nullptr;
};

// The class's type object, made at the first request. Not for a null class.
Type* MakeTypeObject(ScriptRuntime::Class* klass);

// Null for a null class. Once made, the class's own pointer is read.
inline Type* TypeObjectOf(ScriptRuntime::Class* klass)
{
    if (!klass)
        return nullptr;
    if (Object* made = klass->typeObject.load(std::memory_order_acquire))
        return static_cast<Type*>(made);
    return MakeTypeObject(klass);
}
} // namespace System
