#pragma once
// DivivUvozev.Object: the script side of every engine object. Its one field
// links it to its engine object; the engine fills it when it connects the
// wrapper and clears the pointer when the object is destroyed, after which
// the wrapper compares equal to null. Script code never builds one itself:
// objects come from the engine or from the classes' own constructors.
#include <cstdint>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"

namespace System { class Type; }

namespace DivivUvozev
{
struct ReferenceData
{
    int32_t instanceID = 0;      // 0: never connected
    void* cachedPtr = nullptr;   // null: not connected, or the engine object is gone
};

enum class HideFlags : int32_t
{
    None = 0,
    HideInHierarchy = 1,
    HideInInspector = 2,
    DontSave = 4,
    NotEditable = 8,
    HideAndDontSave = 13,
};

class Object : public System::Object
{
public:
    ReferenceData m_RuvovRuntimeReferenceData;

    // Null as script code sees it: not alive. A cached engine pointer means
    // alive, as the engine's comparison answers first; final and inline, so
    // a reference to any engine class tests it without a virtual call.
    bool IsScriptNull() const final
    {
        return m_RuvovRuntimeReferenceData.cachedPtr == nullptr && IsUnconnectedNull();
    }
    int32_t GetInstanceID() const { return m_RuvovRuntimeReferenceData.instanceID; }
    int32_t GetHashCode() const { return m_RuvovRuntimeReferenceData.instanceID; }
    bool Equals(Ref<System::Object> other);
    static bool CompareBaseObjects(Ref<Object> lhs, Ref<Object> rhs);

    Ref<System::String> name();
    void set_name(Ref<System::String> value);
    void set_hideFlags(HideFlags value);
    Ref<System::String> ToString();

    static Ref<Object> Instantiate(Ref<Object> original);
    static Ref<Object> Instantiate(Ref<Object> original, Vector3 position, Quaternion rotation);
    static void Destroy(Ref<Object> obj);
    static void Destroy(Ref<Object> obj, float t);
    static void DestroyImmediate(Ref<Object> obj);
    static void DestroyImmediate(Ref<Object> obj, bool allowDestroyingAssets);
    static void DontDestroyOnLoad(Ref<Object> target);
    static System::ArrayOf<Ref<Object>> FindObjectsOfType(Ref<System::Type> type);
    static Ref<Object> FindObjectOfType(Ref<System::Type> type);
    template <class T> static System::ArrayOf<Ref<T>> FindObjectsOfType();
    template <class T> static Ref<T> FindObjectOfType() { return CastTo<T>(FindObjectOfType(TypeOf<T>())); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Object>& b);

protected:
    // Raises ArgumentException with the message for a null reference.
    static void CheckNullArgument(const Ref<System::Object>& argument, const char* message);

private:
    // The engine's answer for a wrapper with no cached pointer.
    bool IsUnconnectedNull() const;
};
} // namespace DivivUvozev

#include "ScriptAPI/Core/Resources.h"

template <class T>
System::ArrayOf<Ref<T>> DivivUvozev::Object::FindObjectsOfType()
{
    return Resources::ConvertObjects<T>(FindObjectsOfType(TypeOf<T>()));
}
