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
    friend Type* TypeObjectOf(ScriptRuntime::Class*);
    ScriptRuntime::Class* m_Class = nullptr;
};

// Null for a null class.
Type* TypeObjectOf(ScriptRuntime::Class* klass);
} // namespace System
