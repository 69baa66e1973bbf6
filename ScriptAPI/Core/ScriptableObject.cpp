/*
 * Connects script-made and engine-made ScriptableObjects to the engine through three internal
 * calls. An object constructed by a script reports itself through Construct, while the
 * CreateInstance forms ask the engine for a finished object by class name or by type. Their
 * results are returned unchecked.
 */
#include "ScriptAPI/Core/ScriptableObject.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(ScriptableObject*)> s_CreateScriptableObject{
    "DivivUvozev.ScriptableObject::Internal_CreateScriptableObject(DivivUvozev.ScriptableObject)"};
// Each overload has its own full signature as the binding name; the parameter type in it tells the
// string form from the type form.
InternalCall<Ref<ScriptableObject>(System::String*)> s_CreateInstance{
    "DivivUvozev.ScriptableObject::CreateInstance(System.String)"};
// CreateInstance(Type) and CreateInstanceFromType share this slot.
InternalCall<Ref<ScriptableObject>(System::Type*)> s_CreateInstanceFromType{
    "DivivUvozev.ScriptableObject::CreateInstanceFromType(System.Type)"};

InternalCallSlot* const kScriptableObjectSlots[] = {&s_CreateScriptableObject, &s_CreateInstance,
                                                    &s_CreateInstanceFromType};
} // namespace

InternalCallList ScriptableObjectInternalCalls() { return kScriptableObjectSlots; }

// Passes the object being constructed, so it must already exist when this runs and the engine call
// returns no new one.
void ScriptableObject::Construct() { s_CreateScriptableObject(this); }

Ref<ScriptableObject> ScriptableObject::CreateInstance(Ref<System::String> className)
{
    return s_CreateInstance(className.Get());
}

Ref<ScriptableObject> ScriptableObject::CreateInstance(Ref<System::Type> type) { return s_CreateInstanceFromType(type.Get()); }
Ref<ScriptableObject> ScriptableObject::CreateInstanceFromType(Ref<System::Type> type)
{
    return s_CreateInstanceFromType(type.Get());
}

void ScriptableObject::DescribeScriptClass(ScriptRuntime::ClassBuilder<ScriptableObject>& b)
{
    // Registering Construct as the constructor is what ties script-side creation to the engine
    // call; without it, that path would not reach the slot.
    b.Name("DivivUvozev", "ScriptableObject").Base<Object>().Constructor<&ScriptableObject::Construct>();
}
} // namespace DivivUvozev
