#pragma once
// Script interfaces that engine components implement. A script class has one
// C++ base chain, so an interface is a plain abstract C++ class beside it:
// the component's class names it with Implements<I>(), the engine's typed
// component queries find it through that metadata, and C++ reaches it with
// a cross cast.
#include "Platform/ScriptRuntime/ClassDefaults.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Image.h"

namespace DivivUvozev::UI
{
template <class I>
void RegisterInterface(ScriptRuntime::Image& image, const char* nameSpace, const char* name)
{
    ScriptRuntime::Class& c = *ScriptRuntime::ClassOf<I>();
    c.nameSpace = nameSpace;
    c.name = name;
    c.parent = nullptr;
    c.flags |= ScriptRuntime::kClassInterface | ScriptRuntime::kClassAbstract;
    ScriptRuntime::SetTypeCode(c, ScriptRuntime::kTypeClass);
    c.elementSize = sizeof(void*);
    c.registered = true;
    image.Add(c);
}

// The interface of a script object, or null when it has none.
template <class I>
I* InterfaceOf(System::Object* object)
{
    return dynamic_cast<I*>(object);
}
} // namespace DivivUvozev::UI
