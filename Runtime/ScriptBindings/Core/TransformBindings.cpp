// Natives of DivivUvozev.Transform. Values cross by address and are read and
// written as the engine's; world-space values come from the transform's own
// operations. Other transforms passed in are converted without a check, so
// null and destroyed both mean none.
#include <bit>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformHierarchyEpoch.h"
#include "Runtime/Core/Scene/TransformPlacementEpoch.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/MathBindings.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
namespace S = DivivUvozev;

::Transform& Self(S::Transform* self) { return ScriptingObjectToChecked<::Transform>(self); }

Vector3f In(const S::Vector3* v) { return std::bit_cast<Vector3f>(*v); }
Quaternionf In(const S::Quaternion* q) { return std::bit_cast<Quaternionf>(*q); }
S::Vector3 Out(const Vector3f& v) { return std::bit_cast<S::Vector3>(v); }
S::Quaternion Out(const Quaternionf& q) { return std::bit_cast<S::Quaternion>(q); }
S::Matrix4x4 Out(const Matrix4x4f& m) { return std::bit_cast<S::Matrix4x4>(m); }

void GetPosition(S::Transform* self, S::Vector3* out) { *out = Out(Self(self).GetPosition()); }
void SetPosition(S::Transform* self, S::Vector3* value) { Self(self).SetPosition(In(value)); }
void GetLocalPosition(S::Transform* self, S::Vector3* out) { *out = Out(Self(self).GetLocalPosition()); }
void SetLocalPosition(S::Transform* self, S::Vector3* value) { Self(self).SetLocalPosition(In(value)); }
void GetLocalEulerAngles(S::Transform* self, S::Vector3* out) { *out = Out(Self(self).GetLocalEulerAngles()); }
void SetLocalEulerAngles(S::Transform* self, S::Vector3* value) { Self(self).SetLocalEulerAngles(In(value)); }
void GetRotation(S::Transform* self, S::Quaternion* out) { *out = Out(Self(self).GetRotation()); }
void SetRotation(S::Transform* self, S::Quaternion* value) { Self(self).SetRotation(In(value)); }
void GetLocalRotation(S::Transform* self, S::Quaternion* out) { *out = Out(Self(self).GetLocalRotation()); }
void SetLocalRotation(S::Transform* self, S::Quaternion* value) { Self(self).SetLocalRotation(In(value)); }
void GetLocalScale(S::Transform* self, S::Vector3* out) { *out = Out(Self(self).GetLocalScale()); }
void SetLocalScale(S::Transform* self, S::Vector3* value) { Self(self).SetLocalScale(In(value)); }

Ref<S::Transform> GetParentInternal(S::Transform* self) { return ScriptingWrapperFor<S::Transform>(Self(self).GetParent()); }

// The engine refuses a parent below self, or a change during activation, and logs the latter.
void SetParentInternal(S::Transform* self, S::Transform* parent)
{
    Self(self).SetParent(ScriptingObjectTo<::Transform>(parent), kWorldPositionStays);
}

void SetParent(S::Transform* self, S::Transform* parent, bool worldPositionStays)
{
    ::Transform& transform = Self(self);
    transform.SetParent(ScriptingObjectTo<::Transform>(parent), worldPositionStays ? kWorldPositionStays : kLocalPositionStays);
}

void GetWorldToLocalMatrix(S::Transform* self, S::Matrix4x4* out) { *out = Out(Self(self).GetWorldToLocalMatrix()); }
void GetLocalToWorldMatrix(S::Transform* self, S::Matrix4x4* out) { *out = Out(Self(self).GetLocalToWorldMatrix()); }

void RotateAroundInternal(S::Transform* self, S::Vector3* axis, float radians) { Self(self).RotateAround(In(axis), radians); }

// Nothing changes when the point is within 1e-5 of the position.
void LookAt(S::Transform* self, S::Vector3* worldPosition, S::Vector3* worldUp)
{
    ::Transform& transform = Self(self);
    Quaternionf q = Quaternionf::identity();
    if (LookRotationOrShortestArc(In(worldPosition) - transform.GetPosition(), In(worldUp), q))
        transform.SetRotation(q);
}

S::Vector3 TransformDirection(S::Transform* self, S::Vector3* v) { return Out(Self(self).TransformDirection(In(v))); }
S::Vector3 InverseTransformDirection(S::Transform* self, S::Vector3* v)
{
    return Out(Self(self).InverseTransformDirection(In(v)));
}
S::Vector3 TransformPoint(S::Transform* self, S::Vector3* v) { return Out(Self(self).TransformPoint(In(v))); }
S::Vector3 InverseTransformPoint(S::Transform* self, S::Vector3* v) { return Out(Self(self).InverseTransformPoint(In(v))); }

int32_t GetChildCount(S::Transform* self) { return Self(self).GetChildCount(); }
void SetAsFirstSibling(S::Transform* self) { Self(self).SetAsFirstSibling(); }
void SetAsLastSibling(S::Transform* self) { Self(self).SetAsLastSibling(); }

Ref<S::Transform> TransformFind(S::Transform* self, System::String* name)
{
    ::Transform& transform = Self(self);
    return ScriptingWrapperFor<S::Transform>(transform.FindByRelativePath(ScriptingStringArgument{name}.ToUTF8().c_str()));
}

void GetLossyScale(S::Transform* self, S::Vector3* out) { *out = Out(Self(self).GetWorldScaleLossy()); }

Ref<S::Transform> GetChild(S::Transform* self, int32_t index)
{
    ::Transform& transform = Self(self);
    if (index < 0 || index >= transform.GetChildCount())
        RaiseRorodOzorirozo("Transform child out of bounds");
    return ScriptingWrapperFor<S::Transform>(transform.GetChild(index));
}

// The child wrappers in order, as many as fit; the count either way. Each
// child holds its wrapper, so the caller gets plain pointers.
int32_t GetChildren(S::Transform* self, S::Transform** out, int32_t capacity)
{
    ::Transform& transform = Self(self);
    const int32_t count = transform.GetChildCount();
    for (int32_t i = 0; i < count && i < capacity; ++i)
        out[i] = S::ScriptAs<S::Transform>(GetOrCreateScriptingWrapper(transform.GetChild(i)));
    return count;
}

const std::atomic<uint32_t>* GetHierarchyEpochCounter() { return &GetTransformHierarchyEpochCounter(); }
} // namespace

void RegisterTransformBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Transform::INTERNAL_get_position", &GetPosition},
        {"DivivUvozev.Transform::INTERNAL_set_position", &SetPosition},
        {"DivivUvozev.Transform::INTERNAL_get_localPosition", &GetLocalPosition},
        {"DivivUvozev.Transform::INTERNAL_set_localPosition", &SetLocalPosition},
        {"DivivUvozev.Transform::INTERNAL_get_localEulerAngles", &GetLocalEulerAngles},
        {"DivivUvozev.Transform::INTERNAL_set_localEulerAngles", &SetLocalEulerAngles},
        {"DivivUvozev.Transform::INTERNAL_get_rotation", &GetRotation},
        {"DivivUvozev.Transform::INTERNAL_set_rotation", &SetRotation},
        {"DivivUvozev.Transform::INTERNAL_get_localRotation", &GetLocalRotation},
        {"DivivUvozev.Transform::INTERNAL_set_localRotation", &SetLocalRotation},
        {"DivivUvozev.Transform::INTERNAL_get_localScale", &GetLocalScale},
        {"DivivUvozev.Transform::INTERNAL_set_localScale", &SetLocalScale},
        {"DivivUvozev.Transform::get_parentInternal", &GetParentInternal},
        {"DivivUvozev.Transform::set_parentInternal", &SetParentInternal},
        {"DivivUvozev.Transform::SetParent", &SetParent},
        {"DivivUvozev.Transform::INTERNAL_get_worldToLocalMatrix", &GetWorldToLocalMatrix},
        {"DivivUvozev.Transform::INTERNAL_get_localToWorldMatrix", &GetLocalToWorldMatrix},
        {"DivivUvozev.Transform::INTERNAL_CALL_RotateAroundInternal", &RotateAroundInternal},
        {"DivivUvozev.Transform::INTERNAL_CALL_LookAt", &LookAt},
        {"DivivUvozev.Transform::INTERNAL_CALL_TransformDirection", &TransformDirection},
        {"DivivUvozev.Transform::INTERNAL_CALL_InverseTransformDirection", &InverseTransformDirection},
        {"DivivUvozev.Transform::INTERNAL_CALL_TransformPoint", &TransformPoint},
        {"DivivUvozev.Transform::INTERNAL_CALL_InverseTransformPoint", &InverseTransformPoint},
        {"DivivUvozev.Transform::get_childCount", &GetChildCount},
        {"DivivUvozev.Transform::SetAsFirstSibling", &SetAsFirstSibling},
        {"DivivUvozev.Transform::SetAsLastSibling", &SetAsLastSibling},
        {"DivivUvozev.Transform::Find", &TransformFind},
        {"DivivUvozev.Transform::INTERNAL_get_lossyScale", &GetLossyScale},
        {"DivivUvozev.Transform::GetChild", &GetChild},
        {"DivivUvozev.Transform::INTERNAL_GetChildren", &GetChildren},
        {"DivivUvozev.Transform::INTERNAL_GetHierarchyEpochCounter", &GetHierarchyEpochCounter},
        {"DivivUvozev.Transform::GetPlacementEpoch", &GetTransformPlacementEpoch},
    };
    RegisterInternalCalls(calls);
}
