#pragma once
// Method facts and the invoker that runs it. An invoker receives the target
// (object, or value address for value-type methods; ignored when static) and
// one pointer per argument: the value's address for value parameters, the
// object itself for reference parameters, the slot's address for by-ref ones.
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Ref.h"

namespace ScriptRuntime
{
struct Class;
struct Type;

using Invoker = Ref<System::Object> (*)(void* target, void** args);
// The same call for a method returning nothing: no result to hand back, so
// the generated function can jump straight into the method.
using VoidInvoker = void (*)(void* target, void** args);

struct Method
{
    std::string name;
    Class* parent = nullptr;
    const Type* returnType = nullptr;
    std::vector<const Type*> params;
    bool isStatic = false;
    bool isGeneric = false;   // generic method definition
    bool isInflated = false;  // instantiation of one
    std::vector<Class*> attributes;
    Invoker invoker = nullptr;
    VoidInvoker voidInvoker = nullptr; // set only with the invoker of a void method

    int ParamCount() const { return static_cast<int>(params.size()); }
    bool HasAttribute(const Class* attributeClass) const;
};
} // namespace ScriptRuntime
