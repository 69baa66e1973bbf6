/*
 * Passes most of a transform's reads and writes to the engine through internal call slots, and
 * composes the remaining operations from those. Values cross by pointer: a getter hands over the
 * address of a local in Read, a setter the address of its own by-value parameter. The world pose
 * and child list slots come from TransformCalls, the others are private here, and
 * TransformInternalCalls returns both kinds as one list. Enumeration asks the outer transform
 * again at each step instead of holding a copy of its children.
 */
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Math/AngleConversion.h"

namespace DivivUvozev
{
namespace
{
using VectorOut = InternalCall<void(Transform*, Vector3*)>;
using RotationOut = InternalCall<void(Transform*, Quaternion*)>;
using MatrixOut = InternalCall<void(Transform*, Matrix4x4*)>;
using VectorMap = InternalCall<Vector3(Transform*, Vector3*)>;
using Action = InternalCall<void(Transform*)>;

VectorOut s_GetLocalPosition{"DivivUvozev.Transform::INTERNAL_get_localPosition(DivivUvozev.Vector3&)"};
// Setters share the getters' slot types because the signature is the same; here the pointer
// carries the value in, not out.
VectorOut s_SetLocalPosition{"DivivUvozev.Transform::INTERNAL_set_localPosition(DivivUvozev.Vector3&)"};
VectorOut s_GetLocalEulerAngles{"DivivUvozev.Transform::INTERNAL_get_localEulerAngles(DivivUvozev.Vector3&)"};
VectorOut s_SetLocalEulerAngles{"DivivUvozev.Transform::INTERNAL_set_localEulerAngles(DivivUvozev.Vector3&)"};
RotationOut s_GetLocalRotation{"DivivUvozev.Transform::INTERNAL_get_localRotation(DivivUvozev.Quaternion&)"};
RotationOut s_SetLocalRotation{"DivivUvozev.Transform::INTERNAL_set_localRotation(DivivUvozev.Quaternion&)"};
VectorOut s_GetLocalScale{"DivivUvozev.Transform::INTERNAL_get_localScale(DivivUvozev.Vector3&)"};
VectorOut s_SetLocalScale{"DivivUvozev.Transform::INTERNAL_set_localScale(DivivUvozev.Vector3&)"};
InternalCall<Ref<Transform>(Transform*)> s_GetParentInternal{"DivivUvozev.Transform::get_parentInternal()"};
InternalCall<void(Transform*, Transform*)> s_SetParentInternal{
    "DivivUvozev.Transform::set_parentInternal(DivivUvozev.Transform)"};
InternalCall<void(Transform*, Transform*, bool)> s_SetParent{
    "DivivUvozev.Transform::SetParent(DivivUvozev.Transform,System.Boolean)"};
MatrixOut s_GetWorldToLocalMatrix{"DivivUvozev.Transform::INTERNAL_get_worldToLocalMatrix(DivivUvozev.Matrix4x4&)"};
MatrixOut s_GetLocalToWorldMatrix{"DivivUvozev.Transform::INTERNAL_get_localToWorldMatrix(DivivUvozev.Matrix4x4&)"};
// The float is an angle in radians, unlike the degrees that RotateAround takes.
InternalCall<void(Transform*, Vector3*, float)> s_RotateAroundInternal{
    "DivivUvozev.Transform::INTERNAL_CALL_RotateAroundInternal(DivivUvozev.Transform,DivivUvozev.Vector3&,System.Single)"};
InternalCall<void(Transform*, Vector3*, Vector3*)> s_LookAt{
    "DivivUvozev.Transform::INTERNAL_CALL_LookAt(DivivUvozev.Transform,DivivUvozev.Vector3&,DivivUvozev.Vector3&)"};
// The VectorMap slots take their vector by pointer but return the mapped one by value, so they do
// not go through Read.
VectorMap s_TransformDirection{
    "DivivUvozev.Transform::INTERNAL_CALL_TransformDirection(DivivUvozev.Transform,DivivUvozev.Vector3&)"};
VectorMap s_InverseTransformDirection{
    "DivivUvozev.Transform::INTERNAL_CALL_InverseTransformDirection(DivivUvozev.Transform,DivivUvozev.Vector3&)"};
VectorMap s_TransformPoint{"DivivUvozev.Transform::INTERNAL_CALL_TransformPoint(DivivUvozev.Transform,DivivUvozev.Vector3&)"};
VectorMap s_InverseTransformPoint{
    "DivivUvozev.Transform::INTERNAL_CALL_InverseTransformPoint(DivivUvozev.Transform,DivivUvozev.Vector3&)"};
Action s_SetAsFirstSibling{"DivivUvozev.Transform::SetAsFirstSibling()"};
Action s_SetAsLastSibling{"DivivUvozev.Transform::SetAsLastSibling()"};
InternalCall<Ref<Transform>(Transform*, System::String*)> s_Find{"DivivUvozev.Transform::Find(System.String)"};
VectorOut s_GetLossyScale{"DivivUvozev.Transform::INTERNAL_get_lossyScale(DivivUvozev.Vector3&)"};
// Reached through GetChildOutOfList alone; an index in range is answered from the kept child list
// without this call.
InternalCall<Ref<Transform>(Transform*, int32_t)> s_GetChild{"DivivUvozev.Transform::GetChild(System.Int32)"};
InternalCall<uint32_t()> s_GetPlacementEpoch{"DivivUvozev.Transform::GetPlacementEpoch()"};

// In the order the natives are registered.
InternalCallSlot* const kTransformSlots[] = {&TransformCalls::getPosition, &TransformCalls::setPosition,
                                             &s_GetLocalPosition, &s_SetLocalPosition, &s_GetLocalEulerAngles,
                                             &s_SetLocalEulerAngles, &TransformCalls::getRotation,
                                             &TransformCalls::setRotation, &s_GetLocalRotation, &s_SetLocalRotation,
                                             &s_GetLocalScale, &s_SetLocalScale, &s_GetParentInternal,
                                             &s_SetParentInternal, &s_SetParent, &s_GetWorldToLocalMatrix,
                                             &s_GetLocalToWorldMatrix, &s_RotateAroundInternal, &s_LookAt,
                                             &s_TransformDirection, &s_InverseTransformDirection, &s_TransformPoint,
                                             &s_InverseTransformPoint, &s_SetAsFirstSibling,
                                             &s_SetAsLastSibling, &s_Find, &s_GetLossyScale, &s_GetChild,
                                             &TransformCalls::getChildren, &TransformCalls::getHierarchyEpochCounter,
                                             &s_GetPlacementEpoch};

// T appears in no parameter, so callers name it. It must be the type the slot's pointer has:
// Read<Vector3> on a RotationOut slot does not compile.
template <class T, class Slot>
T Read(Slot& slot, Transform* self)
{
    T value;  // zero-filled: the native writes into it
    slot(self, &value);
    return value;
}

constexpr const char* kRectParentWarning =
    "Parent of RectTransform is being set with parent property. Consider using the SetParent method instead, with "
    "the worldPositionStays argument set to false. This will retain local orientation and scale rather than world "
    "orientation and scale, which can prevent common UI scaling issues.";
} // namespace

// The slots above have internal linkage, so this list is how they are handed out. A new slot also
// needs its entry in kTransformSlots.
InternalCallList TransformInternalCalls() { return kTransformSlots; }

Vector3 Transform::localPosition() { return Read<Vector3>(s_GetLocalPosition, this); }
void Transform::set_localPosition(Vector3 value) { s_SetLocalPosition(this, &value); }
// Goes through the world quaternion both ways, so the angles read back can differ from those set:
// 370 degrees about one axis is the same rotation as 10.
Vector3 Transform::eulerAngles() { return rotation().eulerAngles(); }
void Transform::set_eulerAngles(Vector3 value) { set_rotation(Quaternion::Euler(value)); }
Vector3 Transform::localEulerAngles() { return Read<Vector3>(s_GetLocalEulerAngles, this); }
void Transform::set_localEulerAngles(Vector3 value) { s_SetLocalEulerAngles(this, &value); }
Vector3 Transform::forward() { return rotation() * Vector3::forward(); }
Quaternion Transform::localRotation() { return Read<Quaternion>(s_GetLocalRotation, this); }
void Transform::set_localRotation(Quaternion value) { s_SetLocalRotation(this, &value); }
Vector3 Transform::localScale() { return Read<Vector3>(s_GetLocalScale, this); }
void Transform::set_localScale(Vector3 value) { s_SetLocalScale(this, &value); }
Vector3 Transform::lossyScale() { return Read<Vector3>(s_GetLossyScale, this); }

void Transform::set_parent(Ref<Transform> value)
{
    // The warning does not stop the change: the parent is set below in either case. It passes this
    // transform along as the object the message concerns.
    if (ScriptAs<RectTransform>(this))
        Debug::LogWarning(System::String::New(kRectParentWarning), Ref<Object>(this));
    set_parentInternal(std::move(value));
}

Ref<Transform> Transform::parentInternal() { return s_GetParentInternal(this); }
// The by-value Ref holds the new parent until the call returns, so the raw pointer given to the
// engine stays valid throughout.
void Transform::set_parentInternal(Ref<Transform> value) { s_SetParentInternal(this, value.Get()); }
void Transform::SetParent(Ref<Transform> parent, bool worldPositionStays) { s_SetParent(this, parent.Get(), worldPositionStays); }

Matrix4x4 Transform::worldToLocalMatrix() { return Read<Matrix4x4>(s_GetWorldToLocalMatrix, this); }
Matrix4x4 Transform::localToWorldMatrix() { return Read<Matrix4x4>(s_GetLocalToWorldMatrix, this); }

// Both branches end in a write of the world position, so the space decides just how the offset is
// read. With a Self offset of (0, 0, 2), the object moves 2 world units along its forward axis,
// even if its scale is 3.
void Transform::Translate(Vector3 translation, Space relativeTo)
{
    if (relativeTo == Space::World)
        set_position(position() + translation);
    else
    {
        // Kept in a local so that the position is read before TransformDirection runs; within one
        // expression C++ leaves the order of the two operands open.
        Vector3 from = position();
        set_position(from + TransformDirection(translation));
    }
}

void Transform::Rotate(Vector3 eulerAngles, Space relativeTo)
{
    // The side on which r is multiplied picks the axes. On the right of the local rotation it
    // turns about the object's own axes, and the parent need not be read. For World, with q the
    // current rotation, the product is q * (inverse(q) * r * q), which reduces to r * q, a turn
    // about the world axes, apart from rounding. The three reads of rotation() agree because the
    // write comes after all of them.
    Quaternion r = Quaternion::Euler(eulerAngles);
    if (relativeTo == Space::Self)
        set_localRotation(localRotation() * r);
    else
        set_rotation(rotation() * ((Quaternion::Inverse(rotation()) * r) * rotation()));
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle)
{
    // Moves the object along the circle first, then turns it by the same angle, so it keeps the
    // same side towards the point. For a point (1, 0, 0), a position (3, 0, 0) and 180 degrees
    // about y, the offset (2, 0, 0) becomes (-2, 0, 0) and the new position is (-1, 0, 0).
    Vector3 p = position();
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    set_position(point + q * (p - point));
    // AngleAxis above took degrees, this call takes radians: 180 becomes about 3.14159. It leaves
    // the position just set as it is.
    RotateAroundInternal(axis, angle * kScriptDegToRad);
}

void Transform::SetAsFirstSibling() { s_SetAsFirstSibling(this); }
void Transform::SetAsLastSibling() { s_SetAsLastSibling(this); }
Ref<Transform> Transform::Find(Ref<System::String> name) { return s_Find(this, name.Get()); }
// GetChild comes here after the kept list has rejected the index, so the exception is the engine's
// own and the fast path carries no code to raise it.
Ref<Transform> Transform::GetChildOutOfList(int32_t index) { return s_GetChild(this, index); }
uint32_t Transform::GetPlacementEpoch() { return s_GetPlacementEpoch(); }

// Makes a new Enumerator per call, so nested walks over the same transform keep separate
// positions.
Ref<System::Collections::IEnumerator> Transform::GetEnumerator() { return MakeRef<Enumerator>(Ref<Transform>(this)); }
// The Iterator's constructor already calls MoveNext, so the result stands on the first child, or
// equals end() at once when there are none.
Transform::Iterator Transform::begin() { return Iterator(MakeRef<Enumerator>(Ref<Transform>(this))); }

// These static forms take references and pass their addresses on. The member functions call them
// with their own by-value parameters, so the engine is given the address of a copy, not of the
// caller's vector.
void Transform::INTERNAL_CALL_RotateAroundInternal(Transform* self, Vector3& axis, float angle)
{
    s_RotateAroundInternal(self, &axis, angle);
}
void Transform::INTERNAL_CALL_LookAt(Transform* self, Vector3& worldPosition, Vector3& worldUp)
{
    s_LookAt(self, &worldPosition, &worldUp);
}
Vector3 Transform::INTERNAL_CALL_TransformDirection(Transform* self, Vector3& direction)
{
    return s_TransformDirection(self, &direction);
}
Vector3 Transform::INTERNAL_CALL_InverseTransformDirection(Transform* self, Vector3& direction)
{
    return s_InverseTransformDirection(self, &direction);
}
Vector3 Transform::INTERNAL_CALL_TransformPoint(Transform* self, Vector3& position) { return s_TransformPoint(self, &position); }
Vector3 Transform::INTERNAL_CALL_InverseTransformPoint(Transform* self, Vector3& position)
{
    return s_InverseTransformPoint(self, &position);
}

void Transform::DescribeScriptClass(ScriptRuntime::ClassBuilder<Transform>& b)
{
    b.Name("DivivUvozev", "Transform").Base<Component>().Method<&Transform::GetEnumerator>("GetEnumerator");
}

bool Transform::Enumerator::MoveNext()
{
    // Asked before the index moves: if childCount raises for a destroyed transform, currentIndex
    // stays where it was.
    int32_t count = outer->childCount();
    currentIndex = static_cast<int32_t>(static_cast<uint32_t>(currentIndex) + 1u);  // wraps, never overflows
    // With two children, calls from the start give index 0 and 1 with true, then 2 with false.
    // Without children the first call gives 0 < 0, false.
    return currentIndex < count;
}

// Looks the child up at the time of the call. The starting index of -1 turns into a huge unsigned
// number in GetChild's range check, so it fails there like an index past the end.
Ref<System::Object> Transform::Enumerator::get_Current() { return outer->GetChild(currentIndex); }

void Transform::Enumerator::DescribeScriptClass(ScriptRuntime::ClassBuilder<Enumerator>& b)
{
    // The slash marks a type nested in Transform. Both fields are public in C++ but described to
    // scripts as private.
    b.Name("DivivUvozev", "Transform/Enumerator")
        .Flags(ScriptRuntime::kClassSealed)
        .Implements<System::Collections::IEnumerator>()
        .Field("outer", &Enumerator::outer, ScriptRuntime::kFieldPrivate)
        .Field("currentIndex", &Enumerator::currentIndex, ScriptRuntime::kFieldPrivate)
        .Method<&Enumerator::MoveNext>("MoveNext")
        .Method<&Enumerator::get_Current>("get_Current")
        .Method<&Enumerator::Reset>("Reset");
}
} // namespace DivivUvozev
