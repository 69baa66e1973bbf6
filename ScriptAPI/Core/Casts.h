#pragma once
// The two script casts of generic members: "x as T" (Ref::As, null for an
// object of another class) and "(T)x", which raises InvalidCastException.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/TypeObject.h"

namespace DivivUvozev
{
template <class T, class U>
Ref<T> CastTo(const Ref<U>& value)
{
    if (!value.Get())
        return nullptr;
    T* cast = dynamic_cast<T*>(value.Get());
    if (!cast)
        ScriptRuntime::ThrowInvalidCast(value->GetClass(), ScriptRuntime::ClassOf<T>());
    return Ref<T>(cast);
}

// typeof(T). Type objects live as long as the process: looked up once per T.
template <class T>
Ref<System::Type> TypeOf()
{
    static System::Type* const type = System::TypeObjectOf(ScriptRuntime::ClassOf<T>());
    return Ref<System::Type>(type);
}
} // namespace DivivUvozev
