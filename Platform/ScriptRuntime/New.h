#pragma once
// Making script objects from C++. MakeRef<T>(args...) is script "new": it runs
// the C++ constructor (which only initialises fields), then the registered
// script constructors from the root class down; an exception they raise
// propagates to the caller and the half-made object is released.
#include <utility>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Object.h"

namespace ScriptRuntime
{
// Gives a freshly made object (count 1) its class and enrols it with the
// cycle collector when its class holds references.
void Adopt(System::Object& fresh, Class* klass);
// Runs the ".ctor" hooks of the object's class chain, base first; throws.
void RunScriptConstructors(System::Object& object);
} // namespace ScriptRuntime

template <class T, class... A>
Ref<T> MakeRef(A&&... args)
{
    T* object = new T(std::forward<A>(args)...);
    ScriptRuntime::Adopt(*object, ScriptRuntime::ClassOf<T>());
    Ref<T> ref(object, ScriptRuntime::kAdopt);
    ScriptRuntime::RunScriptConstructors(*object);
    return ref;
}
