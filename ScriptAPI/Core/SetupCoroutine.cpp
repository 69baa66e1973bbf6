/*
 * Runs a script method by name, on an object or on a class, through the runtime's member lookup.
 * Both entry points resolve their target first, wrap the optional value as a list of zero or one
 * argument, and leave the method search to ScriptRuntime::InvokeMember.
 */
#include "ScriptAPI/Core/SetupCoroutine.h"
#include <span>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Reflection.h"

namespace DivivUvozev
{
namespace
{
// Public and non-public alike, so a private coroutine method can be started by name.
constexpr int kInstanceMember = ScriptRuntime::kBindingInvokeMethod | ScriptRuntime::kBindingInstance |
                                ScriptRuntime::kBindingPublic | ScriptRuntime::kBindingNonPublic;  // 308
constexpr int kStaticMember = ScriptRuntime::kBindingInvokeMethod | ScriptRuntime::kBindingStatic |
                              ScriptRuntime::kBindingPublic | ScriptRuntime::kBindingNonPublic;  // 312

// The span points at the caller's own variable, not at a copy, so that variable must outlive the
// call; hence the named local in both callers.
std::span<System::Object* const> Arguments(System::Object* const& variable)
{
    return variable ? std::span<System::Object* const>(&variable, 1) : std::span<System::Object* const>();
}

std::string NameText(const Ref<System::String>& name) { return name.operator->()->ToUTF8(); }
} // namespace

Ref<System::Object> SetupCoroutine::InvokeMember(Ref<System::Object> behaviour, Ref<System::String> name,
                                                 Ref<System::Object> variable)
{
    System::Object* target = behaviour.operator->();  // raises on null
    System::Object* const argument = variable.Get();
    return ScriptRuntime::InvokeMember(target->GetClass(), NameText(name), kInstanceMember, target, Arguments(argument));
}

Ref<System::Object> SetupCoroutine::InvokeStatic(Ref<System::Type> klass, Ref<System::String> name,
                                                 Ref<System::Object> variable)
{
    // Taken first, so a null class raises before the name or the value is looked at.
    const ScriptRuntime::Class* described = klass.operator->()->Described();
    System::Object* const argument = variable.Get();
    return ScriptRuntime::InvokeMember(described, NameText(name), kStaticMember, nullptr, Arguments(argument));
}

void SetupCoroutine::DescribeScriptClass(ScriptRuntime::ClassBuilder<SetupCoroutine>& b)
{
    b.Name("DivivUvozev", "SetupCoroutine")
        .Method<&SetupCoroutine::InvokeMember>("InvokeMember")
        .Method<&SetupCoroutine::InvokeStatic>("InvokeStatic");
}
} // namespace DivivUvozev
