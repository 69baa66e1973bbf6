#pragma once
// Reflection over registered metadata: methods found by name with binding
// flags and invoked with script-object arguments (InvokeMember).
#include <span>
#include <string>
#include <string_view>
#include "Platform/ScriptRuntime/Exception.h"

namespace ScriptRuntime
{
struct Class;
struct Method;
struct Type;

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

// The same search by parameter types (Type.GetMethod with a type list): a
// parameter accepts its own class or a class derived from it. The first
// accepting method, else null.
const Method* FindMethod(const Class* klass, std::string_view name, int flags,
                         std::span<const Type* const> parameterTypes);

// Type.GetConstructor with a type list: the public constructor declared by
// klass (registered with ConstructorOf) whose parameters are exactly these
// types. Null when none.
const Method* FindConstructor(const Class* klass, std::span<const Type* const> parameterTypes);
// ConstructorInfo.Invoke: the new object; an exception of the constructor
// is raised again to the caller.
Ref<System::Object> InvokeConstructor(const Method* constructor, std::span<System::Object* const> args);

// Type.GetType(name, false): "Ns.Name, Assembly" with anything after the
// assembly ignored, or "Ns.Name" searched in every image. Null when nothing
// matches or the text is malformed; never raises.
Class* GetType(std::string_view assemblyQualifiedName);
// "Ns.Name, Assembly" with the image name lacking its ".dll".
std::string AssemblyQualifiedName(const Class* klass);

// Type.InvokeMember with InvokeMethod: finds the method as above and runs it
// on target (null for a static one) through InvokeConverting. A missing
// method raises MissingMethodException "Method 'Ns.Class.name' not found.";
// an exception of the method is raised again to the caller.
Ref<System::Object> InvokeMember(const Class* klass, std::string_view name, int flags, System::Object* target,
                                 std::span<System::Object* const> args);
} // namespace ScriptRuntime
