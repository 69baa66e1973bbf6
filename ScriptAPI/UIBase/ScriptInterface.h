#pragma once
// Script interfaces that engine components implement. A script class has one
// C++ base chain, so an interface is a plain abstract C++ class beside it,
// registered with ClassBuilder<I>(image).Name(...).Interface(): the
// component's class names it with Implements<I>(), the engine's typed
// component queries find it through that metadata, and C++ reaches it with
// a cross cast.
#include "Platform/ScriptRuntime/Object.h"

namespace DivivUvozev::UI
{
// The interface of a script object, or null when it has none.
template <class I>
I* InterfaceOf(System::Object* object)
{
    return dynamic_cast<I*>(object);
}
} // namespace DivivUvozev::UI
