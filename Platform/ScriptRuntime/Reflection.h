#pragma once
// Reflection over registered metadata: methods found by name with binding
// flags and invoked with script-object arguments (InvokeMember).
#include <span>
#include <string_view>
#include "Platform/ScriptRuntime/Exception.h"

namespace ScriptRuntime
{
struct Class;
struct Method;

enum BindingFlags : int
{
    kBindingDeclaredOnly = 2,
    kBindingInstance = 4,
    kBindingStatic = 8,
    kBindingPublic = 16,
    kBindingNonPublic = 32,
    kBindingInvokeMethod = 256,
};

// The method named name on klass (and its bases unless DeclaredOnly) whose
// static-ness the flags allow, taking exactly args.size() parameters; among
// several, the first whose parameters accept the arguments' classes, else
// the first. Null when none. Registered methods count as public.
const Method* FindMethod(const Class* klass, std::string_view name, int flags,
                         std::span<System::Object* const> args);

// Type.InvokeMember with InvokeMethod: finds the method as above and runs it
// on target (null for a static one) through InvokeConverting. A missing
// method raises MissingMethodException "Method 'Ns.Class.name' not found.";
// an exception of the method is raised again to the caller.
Ref<System::Object> InvokeMember(const Class* klass, std::string_view name, int flags, System::Object* target,
                                 std::span<System::Object* const> args);
} // namespace ScriptRuntime
