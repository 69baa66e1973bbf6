#include "Platform/ScriptRuntime/Reflection.h"
#include <vector>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Method.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Type.h"

namespace ScriptRuntime
{
namespace
{
bool FlagsAllow(const Method& method, int flags)
{
    return method.isStatic ? (flags & kBindingStatic) != 0 : (flags & kBindingInstance) != 0;
}

bool Accepts(const Type* param, const System::Object* arg)
{
    if (!arg || !param->klass)
        return true;
    return arg->GetClass()->IsSubclassOf(param->klass);
}

bool AcceptsAll(const Method& method, std::span<System::Object* const> args)
{
    for (size_t i = 0; i < args.size(); ++i)
        if (!Accepts(method.params[i], args[i]))
            return false;
    return true;
}
} // namespace

const Method* FindMethod(const Class* klass, std::string_view name, int flags, std::span<System::Object* const> args)
{
    if ((flags & (kBindingPublic | kBindingNonPublic)) == 0)
        return nullptr;
    const Method* first = nullptr;
    for (const Class* c = klass; c; c = (flags & kBindingDeclaredOnly) ? nullptr : c->parent)
        for (const Method& method : c->methods)
        {
            if (method.name != name || !FlagsAllow(method, flags) || method.params.size() != args.size())
                continue;
            if (AcceptsAll(method, args))
                return &method;
            if (!first)
                first = &method;
        }
    return first;
}

Ref<System::Object> InvokeMember(const Class* klass, std::string_view name, int flags, System::Object* target,
                                 std::span<System::Object* const> args)
{
    const Method* method = FindMethod(klass, name, flags, args);
    if (!method)
        Raise<System::MissingMethodException>("Method '" + klass->FullName() + "." + std::string(name) + "' not found.");
    Ref<System::Exception> exception;
    Ref<System::Object> result =
        InvokeConverting(method, target, args.data(), static_cast<int>(args.size()), &exception);
    if (exception.Get())
        Raise(exception);
    return result;
}
} // namespace ScriptRuntime
