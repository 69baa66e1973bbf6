// Natives of DivivUvozev.Object.
#include <string>
#include <string_view>

#include "Platform/ScriptRuntime/Unicode.h"
#include "Runtime/Core/Lifecycle/CloneObject.h"
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/Core/Objects/ScriptWrapperLink.h"
#include "Runtime/MonoCalls/DestroyFromScripting.h"
#include "Runtime/MonoCalls/FindObjectsOfType.h"
#include "Runtime/ScriptBindings/Core/CoreBindingServices.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"

namespace
{
namespace S = DivivUvozev;

// The shortcut covers only a live wrapper on the left and null on the right. Null on the left, two
// wrappers, or a wrapper without a cached pointer go on to CompareBaseObjectWrappers.
bool CompareBaseObjectsInternal(S::Object* lhs, S::Object* rhs)
{
    // The common test, a live wrapper against null, needs no lookup: a cached pointer means alive.
    if (!rhs && lhs && lhs->m_RuvovRuntimeReferenceData.cachedPtr)
        return false;
    return CompareBaseObjectWrappers(lhs, rhs);
}

// The strict conversion raises for a null or unresolvable source, so CloneObject gets a real
// object.
Ref<S::Object> CloneSingle(S::Object* data)
{
    return ScriptingWrapperFor<S::Object>(CloneObject(ScriptingObjectToChecked<Object>(data)));
}

Ref<S::Object> InstantiateSingle(S::Object* data, S::Vector3* position, S::Quaternion* rotation)
{
    // The source is resolved before the position and rotation are read, so a null source raises
    // first.
    Object& source = ScriptingObjectToChecked<Object>(data);
    Vector3f p(position->x, position->y, position->z);
    Quaternionf q(rotation->x, rotation->y, rotation->z, rotation->w);
    return ScriptingWrapperFor<S::Object>(InstantiateObject(source, p, q));
}

// Passes on only the instance ID, so an object that is not loaded is not fetched here just to be
// destroyed. A null wrapper becomes ID 0 instead of raising.
void Destroy(S::Object* obj, float t) { DestroyObjectFromScripting(PPtrFromScriptingObject(obj), t); }

void DestroyImmediate(S::Object* obj, bool allowDestroyingAssets)
{
    // Unlike Destroy, this needs the object itself, so an uncached one is looked up by its ID. The
    // plain converter passes null on for a missing object and does not raise.
    DestroyObjectImmediateFromScripting(ScriptingObjectTo<Object>(obj), allowDestroyingAssets);
}

void DontDestroyOnLoad(S::Object* target)
{
    // A null or unresolvable target is ignored without an exception.
    if (Object* object = ScriptingObjectTo<Object>(target))
        GetCoreBindingServices().KeepObjectAcrossLevelLoads(*object);
}

Ref<System::Array> FindObjectsOfType(System::Type* type) { return FindAllObjectsOfType(type, kFindActiveSceneObjects); }

Ref<System::String> GetName(S::Object* self) { return ScriptingStringNew(ScriptingObjectToChecked<Object>(self).GetName()); }

// Appends the name as UTF-8 exactly as get_name's script string converts
// back: ASCII as it is, other text through UTF-16 (invalid bytes read as
// U+FFFD). Answers the number of bytes appended.
size_t AppendNameUTF8(S::Object* self, std::string* out)
{
    const char* name = ScriptingObjectToChecked<Object>(self).GetName();
    // A string_view must not be built from a null pointer, so a missing name is read as empty
    // text.
    const std::string_view text = name ? std::string_view(name) : std::string_view();
    // The caller's string may already hold text; the old size is kept so that the answer counts
    // only the new bytes.
    const size_t start = out->size();
    // ASCII is the same in both encodings and can skip the round trip. The count may differ from
    // the name's own length: a name of the single byte 0xFF becomes U+FFFD, which appends three
    // bytes.
    if (ScriptRuntime::IsASCIIText(text))
        out->append(text);
    else
        ScriptRuntime::AppendUTF16AsUTF8(*out, ScriptRuntime::UTF8ToUTF16(text));
    return out->size() - start;
}

void SetName(S::Object* self, System::String* value)
{
    Object& object = ScriptingObjectToChecked<Object>(self);
    // The converted text is a temporary that lives until the end of this statement, so its pointer
    // is good only during the call. Text after an embedded NUL is lost.
    object.SetName(ScriptingStringArgument{value}.ToUTF8().c_str());
}

void SetHideFlags(S::Object* self, S::HideFlags value)
{
    ScriptingObjectToChecked<Object>(self).SetHideFlags(static_cast<int>(value));
}

Ref<System::String> ToString(S::Object* self)
{
    // The plain converter is used so that a null or destroyed object still gets a description,
    // where get_name would raise.
    return ScriptingStringNew(GetObjectDescription(ScriptingObjectTo<Object>(self)).c_str());
}
} // namespace

void RegisterObjectBindings()
{
    // The strings are the registered names and differ in places from the functions here, as
    // Internal_CloneSingle does from CloneSingle. Renaming a function leaves its registered name
    // alone.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Object::CompareBaseObjectsInternal", &CompareBaseObjectsInternal},
        {"DivivUvozev.Object::Internal_CloneSingle", &CloneSingle},
        {"DivivUvozev.Object::INTERNAL_CALL_Internal_InstantiateSingle", &InstantiateSingle},
        {"DivivUvozev.Object::Destroy", &Destroy},
        {"DivivUvozev.Object::DestroyImmediate", &DestroyImmediate},
        {"DivivUvozev.Object::DontDestroyOnLoad", &DontDestroyOnLoad},
        {"DivivUvozev.Object::FindObjectsOfType", &FindObjectsOfType},
        {"DivivUvozev.Object::get_name", &GetName},
        {"DivivUvozev.Object::set_name", &SetName},
        {"DivivUvozev.Object::INTERNAL_AppendNameUTF8", &AppendNameUTF8},
        {"DivivUvozev.Object::set_hideFlags", &SetHideFlags},
        {"DivivUvozev.Object::ToString", &ToString},
    };
    RegisterInternalCalls(calls);
}
