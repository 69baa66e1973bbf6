#pragma once
// DivivUvozev.GUIStateObjects: one state object per immediate-mode GUI
// control ID, so that a control finds its state again on the next GUI pass.
// Entries live for the whole run.
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/TypeObject.h"

namespace DivivUvozev
{
class GUIStateObjects : public System::Object
{
public:
    // The object stored under controlID when its exact class is t's; else a
    // new t from its parameterless constructor, stored in place of any other.
    // A null t raises ArgumentNullException; a class that cannot be made
    // (abstract, an interface, no constructor) raises MissingMethodException.
    static Ref<System::Object> GetStateObject(System::Type* t, int32_t controlID);
    // No state object stored: a new run's first state.
    static void ResetStatics();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIStateObjects>& b);
};
} // namespace DivivUvozev
