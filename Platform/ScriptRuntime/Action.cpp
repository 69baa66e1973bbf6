/*
 * Finds and checks the method behind a script delegate. Lookup matches invoker pointers, and its
 * result, null included, can go straight to the shape check, which raises on null. The remaining
 * functions supply the generic definition's class slot and fill in instance classes from it.
 */
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Generic.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Runtime.h"

namespace ScriptRuntime
{
namespace
{
struct ActionDefinitionTag;

// Derived classes are searched before their parents, so the nearest match wins; a null class
// yields null.
const Method* FindInClass(const Class* klass, Invoker invoker)
{
    for (; klass; klass = klass->parent)
        for (const Method& method : klass->methods)
            if (method.invoker == invoker)
                return &method;
    return nullptr;
}
} // namespace

const Method* FindRegisteredMethod(System::Object* target, Invoker invoker)
{
    if (target)
        return FindInClass(target->GetClass(), invoker);
    for (const Image* image : Images())
        for (const Class* klass : image->classes)
            if (const Method* method = FindInClass(klass, invoker))
                return method;
    return nullptr;
}

void CheckDelegateShape(const Method* method, const System::Object* target, std::initializer_list<const Type*> params)
{
    // The tests run in order: null stops before any dereference, and equal counts keep params[i]
    // in range below.
    bool fits = method && method->isStatic == (target == nullptr) && method->ParamCount() == static_cast<int>(params.size());
    for (size_t i = 0; fits && i < params.size(); ++i)
        fits = method->params[i] == params.begin()[i];
    if (!fits)
        Raise<System::ArgumentException>("method arguments are incompatible");
}

Class* ActionDefinitionClass() { return &ClassSlot<ActionDefinitionTag>(); }

void DescribeActionInstance(Class& action, Class* argumentClass)
{
    DescribeGenericInstance(action, *ActionDefinitionClass(), action.parent, {argumentClass});
}
} // namespace ScriptRuntime
