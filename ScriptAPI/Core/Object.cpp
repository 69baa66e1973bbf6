/*
 * Compares, clones, names, finds and destroys engine objects on behalf of their script wrappers.
 * Each operation hands raw wrapper pointers to a typed engine slot, and the equality methods and
 * the null test for unconnected wrappers end in one comparison slot, so the engine decides them
 * all. Checks made here are few: cloning rejects a null original first, while the destroy calls
 * and searches pass null on to the engine.
 */
#include "ScriptAPI/Core/Object.h"
#include "ScriptAPI/Core/ObjectName.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
namespace
{
// Equals, CompareBaseObjects, ==, != and the bool conversion share this slot.
InternalCall<bool(Object*, Object*)> s_CompareBaseObjectsInternal{
    "DivivUvozev.Object::CompareBaseObjectsInternal(DivivUvozev.Object,DivivUvozev.Object)"};
InternalCall<Ref<Object>(Object*)> s_CloneSingle{"DivivUvozev.Object::Internal_CloneSingle(DivivUvozev.Object)"};
InternalCall<Ref<Object>(Object*, Vector3*, Quaternion*)> s_InstantiateSingle{
    "DivivUvozev.Object::INTERNAL_CALL_Internal_InstantiateSingle(DivivUvozev.Object,DivivUvozev.Vector3&,DivivUvozev.Quaternion&)"};
// Both Destroy overloads share this slot; both DestroyImmediate overloads the next.
InternalCall<void(Object*, float)> s_Destroy{"DivivUvozev.Object::Destroy(DivivUvozev.Object,System.Single)"};
InternalCall<void(Object*, bool)> s_DestroyImmediate{"DivivUvozev.Object::DestroyImmediate(DivivUvozev.Object,System.Boolean)"};
InternalCall<void(Object*)> s_DontDestroyOnLoad{"DivivUvozev.Object::DontDestroyOnLoad(DivivUvozev.Object)"};
InternalCall<Ref<System::Array>(System::Type*)> s_FindObjectsOfType{"DivivUvozev.Object::FindObjectsOfType(System.Type)"};
InternalCall<Ref<System::String>(Object*)> s_GetName{"DivivUvozev.Object::get_name()"};
InternalCall<void(Object*, System::String*)> s_SetName{"DivivUvozev.Object::set_name(System.String)"};
// Unlike its neighbours, this slot takes a std::string and its text has no parameter list;
// AppendObjectNameUTF8 uses it to add the name to a string the caller owns.
InternalCall<size_t(Object*, std::string*)> s_AppendNameUTF8{"DivivUvozev.Object::INTERNAL_AppendNameUTF8"};
InternalCall<void(Object*, HideFlags)> s_SetHideFlags{"DivivUvozev.Object::set_hideFlags(DivivUvozev.HideFlags)"};
InternalCall<Ref<System::String>(Object*)> s_ToString{"DivivUvozev.Object::ToString()"};

InternalCallSlot* const kObjectSlots[] = {&s_CompareBaseObjectsInternal, &s_CloneSingle, &s_InstantiateSingle,
                                          &s_Destroy, &s_DestroyImmediate, &s_DontDestroyOnLoad, &s_FindObjectsOfType,
                                          &s_GetName, &s_SetName, &s_SetHideFlags, &s_ToString,
                                          &s_AppendNameUTF8};
} // namespace

InternalCallList ObjectInternalCalls() { return kObjectSlots; }

// The slot takes non-const pointers, hence the cast. IsScriptNull gets here only when cachedPtr is
// null, which spares connected objects an engine call.
bool Object::IsUnconnectedNull() const { return s_CompareBaseObjectsInternal(const_cast<Object*>(this), nullptr); }

bool Object::Equals(Ref<System::Object> other)
{
    // dynamic_cast yields null both for a null reference and for a script object that is not an
    // engine Object, so the engine compares against null in either case.
    return s_CompareBaseObjectsInternal(this, dynamic_cast<Object*>(other.Get()));
}

bool Object::CompareBaseObjects(Ref<Object> lhs, Ref<Object> rhs) { return s_CompareBaseObjectsInternal(lhs.Get(), rhs.Get()); }

Ref<System::String> Object::name() { return s_GetName(this); }
void Object::set_name(Ref<System::String> value) { s_SetName(this, value.Get()); }
size_t AppendObjectNameUTF8(Object& object, std::string& out) { return s_AppendNameUTF8(&object, &out); }
void Object::set_hideFlags(HideFlags value) { s_SetHideFlags(this, value); }
Ref<System::String> Object::ToString() { return s_ToString(this); }

void Object::CheckNullArgument(const Ref<System::Object>& argument, const char* message)
{
    // Looks only at the pointer from Get() and does not ask IsScriptNull, so a non-null pointer
    // passes whatever the state of its engine object.
    if (!argument.Get())
        ScriptRuntime::Raise<System::ArgumentException>(message);
}

Ref<Object> Object::Instantiate(Ref<Object> original)
{
    CheckNullArgument(original, "The thing you want to instantiate is null.");
    return s_CloneSingle(original.Get());
}

Ref<Object> Object::Instantiate(Ref<Object> original, Vector3 position, Quaternion rotation)
{
    CheckNullArgument(original, "The prefab you want to instantiate is null.");
    // The slot wants pointers for the two structs. These point at the by-value parameters, which
    // live until the call returns, so the caller's own values cannot change.
    return s_InstantiateSingle(original.Get(), &position, &rotation);
}

void Object::Destroy(Ref<Object> obj) { Destroy(std::move(obj), 0.0f); }
void Object::Destroy(Ref<Object> obj, float t) { s_Destroy(obj.Get(), t); }
// Without the flag, allowDestroyingAssets is false, so destroying assets has to be asked for
// explicitly.
void Object::DestroyImmediate(Ref<Object> obj) { DestroyImmediate(std::move(obj), false); }
void Object::DestroyImmediate(Ref<Object> obj, bool allowDestroyingAssets) { s_DestroyImmediate(obj.Get(), allowDestroyingAssets); }
void Object::DontDestroyOnLoad(Ref<Object> target) { s_DontDestroyOnLoad(target.Get()); }

System::ArrayOf<Ref<Object>> Object::FindObjectsOfType(Ref<System::Type> type)
{
    return System::ArrayOf<Ref<Object>>(s_FindObjectsOfType(type.Get()));
}

Ref<Object> Object::FindObjectOfType(Ref<System::Type> type)
{
    System::ArrayOf<Ref<Object>> found = FindObjectsOfType(std::move(type));
    // An empty result gives null. With three matches all three are fetched and the first in the
    // engine's order is returned, so this costs a full FindObjectsOfType search.
    return found.Length() > 0 ? found[0] : nullptr;  // Length raises on a null array
}

void Object::DescribeScriptClass(ScriptRuntime::ClassBuilder<Object>& b)
{
    // The field is public in C++ but registered as private on the script side.
    b.Name("DivivUvozev", "Object").Field("m_RuvovRuntimeReferenceData", &Object::m_RuvovRuntimeReferenceData,
                                          ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev
