#pragma once
// The two script casts of generic members: "x as T" (null for an object of
// another class) and "(T)x", which raises InvalidCastException.
#include <type_traits>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/CachedCast.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/TypeObject.h"

namespace DivivUvozev
{
// The object as a T, or null. A registered base is always a C++ base, so the
// script class decides; interfaces, which need not be, ask C++. An object of
// exactly class T (the usual case) is answered without walking its bases.
template <class T>
T* ScriptAs(System::Object* object)
{
    ScriptRuntime::Class* wanted = ScriptRuntime::ClassOf<T>();
    if constexpr (std::is_base_of_v<System::Object, T>)
        if (object && object->GetClass() == wanted) [[likely]]
            return static_cast<T*>(object);
    if (!object || wanted->IsInterface())
        return ScriptRuntime::CachedDynamicCast<T>(object);
    return object->GetClass()->IsSubclassOf(wanted) ? static_cast<T*>(object) : nullptr;
}

// "x as T".
template <class T, class U>
Ref<T> As(const Ref<U>& value)
{
    return Ref<T>(ScriptAs<T>(value.Get()));
}

// "x as T" of a temporary: its count passes to the answer (or is dropped
// with it), so a cast of a returned reference costs no count traffic.
template <class T, class U>
Ref<T> As(Ref<U>&& value)
{
    T* cast = ScriptAs<T>(value.Get());
    if (!cast)
        return nullptr;
    value.Detach();
    return Ref<T>(cast, ScriptRuntime::kAdopt);
}

// "(T)x".
template <class T, class U>
Ref<T> CastTo(const Ref<U>& value)
{
    if (!value.Get())
        return nullptr;
    T* cast = ScriptAs<T>(value.Get());
    if (!cast)
        ScriptRuntime::ThrowInvalidCast(value->GetClass(), ScriptRuntime::ClassOf<T>());
    return Ref<T>(cast);
}

// typeof(T): the type object its class keeps.
template <class T>
Ref<System::Type> TypeOf()
{
    return Ref<System::Type>(System::TypeObjectOf(ScriptRuntime::ClassOf<T>()));
}
} // namespace DivivUvozev
