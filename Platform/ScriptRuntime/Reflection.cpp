/*
 * Finds registered classes, methods and constructors by name and runs them with script objects as
 * arguments. Both method lookups share one walk up the class chain and differ in how they test the
 * parameters; constructor lookup reads a single class and wants exact types. The invoking
 * functions collect an exception the call leaves behind and raise it again for their own caller.
 * Type names are resolved against the runtime's image table, in the table's order.
 */
#include "Platform/ScriptRuntime/Reflection.h"
#include <vector>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Method.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Type.h"

namespace ScriptRuntime
{
namespace
{
// Static and instance methods each need their own bit, so flags with neither of the two match
// nothing.
bool FlagsAllow(const Method& method, int flags)
{
    return method.isStatic ? (flags & kBindingStatic) != 0 : (flags & kBindingInstance) != 0;
}

// A null argument fits any parameter, and a parameter type without a class takes any argument;
// otherwise the object's own class decides.
bool Accepts(const Type* param, const System::Object* arg)
{
    if (!arg || !param->klass)
        return true;
    return arg->GetClass()->IsSubclassOf(param->klass);
}

// Indexes params by the number of arguments, so the counts must already be equal; Search checks
// that before it calls the test.
bool AcceptsAll(const Method& method, std::span<System::Object* const> args)
{
    for (size_t i = 0; i < args.size(); ++i)
        if (!Accepts(method.params[i], args[i]))
            return false;
    return true;
}
bool AcceptsTypes(const Method& method, std::span<const Type* const> types)
{
    for (size_t i = 0; i < types.size(); ++i)
    {
        const Class* param = method.params[i]->klass;
        const Class* given = types[i] ? types[i]->klass : nullptr;
        // Equal pointers pass first, which also lets a type without a class match a parameter
        // without one. If just one side lacks a class, the method is refused.
        if (param != given && (!given || !param || !given->IsSubclassOf(param)))
            return false;
    }
    return true;
}

// The nearest class wins: a class's own methods are tried before its parent's, and registration
// order decides within a class. firstOfCount, if given, receives the first method that met every
// condition but the parameter test.
template <class Accept>
const Method* Search(const Class* klass, std::string_view name, int flags, size_t count, Accept accept,
                     const Method** firstOfCount)
{
    // A visibility bit is required: flags of 4 (instance) find nothing, while 4 + 16 = 20 searches
    // the instance methods.
    if ((flags & (kBindingPublic | kBindingNonPublic)) == 0)
        return nullptr;
    for (const Class* c = klass; c; c = (flags & kBindingDeclaredOnly) ? nullptr : c->parent)
        for (const Method& method : c->methods)
        {
            if (method.name != name || !FlagsAllow(method, flags) || method.params.size() != count)
                continue;
            if (accept(method))
                return &method;
            if (firstOfCount && !*firstOfCount)
                *firstOfCount = &method;
        }
    return nullptr;
}

// Cuts spaces only; a tab stays part of the name.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

Class* FindInImage(const Image& image, std::string_view fullName)
{
    // The last dot ends the namespace: "A.B.C" is looked up as class "C" in "A.B".
    size_t dot = fullName.rfind('.');
    if (dot == std::string_view::npos)
        return image.FindClass("", fullName);
    return image.FindClass(fullName.substr(0, dot), fullName.substr(dot + 1));
}

// "Game.dll" and "Game" come out equal. The test is case-sensitive, so "Game.DLL" stays whole.
std::string_view WithoutDll(std::string_view name)
{
    return name.ends_with(".dll") ? name.substr(0, name.size() - 4) : name;
}
} // namespace

// Passes no place for a fallback, so a method with the right count but unfitting types gives null.
const Method* FindMethod(const Class* klass, std::string_view name, int flags, std::span<const Type* const> parameterTypes)
{
    return Search(klass, name, flags, parameterTypes.size(),
                  [&](const Method& m) { return AcceptsTypes(m, parameterTypes); }, nullptr);
}

Class* GetType(std::string_view assemblyQualifiedName)
{
    std::string_view text = assemblyQualifiedName;
    size_t comma = text.find(',');
    // Without a comma, find returns npos and substr takes the whole text.
    std::string_view fullName = Trim(text.substr(0, comma));
    if (fullName.empty())
        return nullptr;
    std::string_view assembly;
    if (comma != std::string_view::npos)
    {
        std::string_view rest = text.substr(comma + 1);
        // "Ns.Mine, Game, Version=1" leaves "Game" here. A comma followed by no assembly name is
        // malformed, and must not be taken for a search of every image.
        assembly = Trim(rest.substr(0, rest.find(',')));
        if (assembly.empty())
            return nullptr;
    }
    for (const Image* image : Images())
        if (assembly.empty() || WithoutDll(image->name) == WithoutDll(assembly))
            if (Class* found = FindInImage(*image, fullName))
                return found;
    return nullptr;
}

std::string AssemblyQualifiedName(const Class* klass)
{
    std::string name = klass->FullName();
    if (klass->image)
        name += ", " + std::string(WithoutDll(klass->image->name));
    return name;
}

const Method* FindMethod(const Class* klass, std::string_view name, int flags, std::span<System::Object* const> args)
{
    const Method* first = nullptr;
    // If no overload accepts the arguments, the first with the right count is still returned, so a
    // non-null result does not mean that the arguments fit.
    const Method* found =
        Search(klass, name, flags, args.size(), [&](const Method& m) { return AcceptsAll(m, args); }, &first);
    return found ? found : first;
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
    // Get() tests the stored pointer itself, where a bool test would also ask the object through
    // IsScriptNull.
    if (exception.Get())
        Raise(exception);
    return result;
}

const Method* FindConstructor(const Class* klass, std::span<const Type* const> parameterTypes)
{
    for (const Method& m : klass->methods)
    {
        // ConstructorOf registers a static function under ".ctor", while the parameterless script
        // constructor is an instance method of the same name; the static test keeps that one out.
        if (!m.isStatic || m.name != ".ctor" || m.params.size() != parameterTypes.size())
            continue;
        bool same = true;
        // Class and byRef must both be equal, so a derived type does not match. The entries of
        // parameterTypes are dereferenced and must not be null.
        for (size_t i = 0; i < parameterTypes.size() && same; ++i)
            same = m.params[i]->klass == parameterTypes[i]->klass && m.params[i]->byRef == parameterTypes[i]->byRef;
        if (same)
            return &m;
    }
    return nullptr;
}

Ref<System::Object> InvokeConstructor(const Method* constructor, std::span<System::Object* const> args)
{
    Ref<System::Exception> exception;
    // There is no target, because the registered static function makes the object itself and
    // returns it as the result.
    Ref<System::Object> made =
        InvokeConverting(constructor, nullptr, args.data(), static_cast<int>(args.size()), &exception);
    if (exception.Get())
        Raise(exception);
    return made;
}
} // namespace ScriptRuntime
