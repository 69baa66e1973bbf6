#pragma once
// DivivUvozev.Transform: the position, rotation and scale of a game object in
// its parent's space and in world space, and its place in the hierarchy.
// Most members are one internal call; Euler angles, forward, Translate,
// Rotate, RotateAround and the parent setter are composed here from others.
// Enumerable over its direct children, without copying the child list:
//     for (Ref<Transform> child : *transform) ...
#include <atomic>
#include <iterator>
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/Component.h"
#include "ScriptAPI/Core/TransformChildList.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Quaternion.h"

namespace DivivUvozev
{
class Transform;

enum class Space : int32_t
{
    World = 0,
    Self = 1,
};

// The world pose is read every frame: these call their slots inline.
namespace TransformCalls
{
inline InternalCall<void(Transform*, Vector3*)> getPosition{"DivivUvozev.Transform::INTERNAL_get_position(DivivUvozev.Vector3&)"};
inline InternalCall<void(Transform*, Vector3*)> setPosition{"DivivUvozev.Transform::INTERNAL_set_position(DivivUvozev.Vector3&)"};
inline InternalCall<void(Transform*, Quaternion*)> getRotation{
    "DivivUvozev.Transform::INTERNAL_get_rotation(DivivUvozev.Quaternion&)"};
inline InternalCall<void(Transform*, Quaternion*)> setRotation{
    "DivivUvozev.Transform::INTERNAL_set_rotation(DivivUvozev.Quaternion&)"};
// Writes up to capacity child wrappers, in order; answers the child count.
inline InternalCall<int32_t(Transform*, Transform**, int32_t)> getChildren{
    "DivivUvozev.Transform::INTERNAL_GetChildren(DivivUvozev.Transform[],System.Int32)"};
// The engine's hierarchy counter, at a fixed address: asked once.
inline InternalCall<const std::atomic<uint32_t>*()> getHierarchyEpochCounter{
    "DivivUvozev.Transform::INTERNAL_GetHierarchyEpochCounter()"};
} // namespace TransformCalls

class Transform : public Component
{
public:
    class Enumerator;
    class Iterator;

    Vector3 position()
    {
        Vector3 value;
        TransformCalls::getPosition(this, &value);
        return value;
    }
    void set_position(Vector3 value) { TransformCalls::setPosition(this, &value); }
    Vector3 localPosition();
    void set_localPosition(Vector3 value);
    // World rotation in degrees, converted here with the script constants.
    Vector3 eulerAngles();
    void set_eulerAngles(Vector3 value);
    // Converted by the engine, whose constants differ in the last bit.
    Vector3 localEulerAngles();
    void set_localEulerAngles(Vector3 value);
    // The world rotation times (0, 0, 1).
    Vector3 forward();
    Quaternion rotation()
    {
        Quaternion value;
        TransformCalls::getRotation(this, &value);
        return value;
    }
    void set_rotation(Quaternion value) { TransformCalls::setRotation(this, &value); }
    Quaternion localRotation();
    void set_localRotation(Quaternion value);
    Vector3 localScale();
    void set_localScale(Vector3 value);
    Vector3 lossyScale();

    Ref<Transform> parent() { return parentInternal(); }
    // Keeps the world pose. On a rect transform it first warns, every time.
    void set_parent(Ref<Transform> value);
    Ref<Transform> parentInternal();
    void set_parentInternal(Ref<Transform> value);
    void SetParent(Ref<Transform> parent) { SetParent(std::move(parent), true); }
    // Keeps the world pose when worldPositionStays, else the local values.
    // A refused change (under itself, during activation) changes nothing.
    void SetParent(Ref<Transform> parent, bool worldPositionStays);

    Matrix4x4 worldToLocalMatrix();
    Matrix4x4 localToWorldMatrix();

    // Without a space: Self, the offset turned by the rotation (not scaled).
    void Translate(Vector3 translation) { Translate(translation, Space::Self); }
    void Translate(Vector3 translation, Space relativeTo);
    void Translate(float x, float y, float z) { Translate(Vector3{x, y, z}, Space::Self); }
    void Translate(float x, float y, float z, Space relativeTo) { Translate(Vector3{x, y, z}, relativeTo); }
    // Euler angles in degrees; without a space about the local axes.
    void Rotate(Vector3 eulerAngles) { Rotate(eulerAngles, Space::Self); }
    void Rotate(Vector3 eulerAngles, Space relativeTo);
    // Angle in degrees about a world axis through a world point.
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    // Turns the orientation only; angle in radians.
    void RotateAroundInternal(Vector3 axis, float angle) { INTERNAL_CALL_RotateAroundInternal(this, axis, angle); }
    // Turns forward towards the point; nothing changes for a point within 1e-5.
    void LookAt(Vector3 worldPosition, Vector3 worldUp) { INTERNAL_CALL_LookAt(this, worldPosition, worldUp); }

    Vector3 TransformDirection(Vector3 direction) { return INTERNAL_CALL_TransformDirection(this, direction); }
    Vector3 InverseTransformDirection(Vector3 direction) { return INTERNAL_CALL_InverseTransformDirection(this, direction); }
    Vector3 TransformPoint(Vector3 position) { return INTERNAL_CALL_TransformPoint(this, position); }
    Vector3 InverseTransformPoint(Vector3 position) { return INTERNAL_CALL_InverseTransformPoint(this, position); }

    // childCount and GetChild answer from the kept child lists (TransformChildList).
    int32_t childCount() { return TransformChildList::Of(this).Count(); }
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // A "/"-separated path of names below this transform; "" and null give
    // this transform, no match null.
    Ref<Transform> Find(Ref<System::String> name);
    Ref<Transform> FindChild(Ref<System::String> name) { return Find(std::move(name)); }
    // Raises RorodOzorirozo "Transform child out of bounds" outside 0 to childCount - 1.
    Ref<Transform> GetChild(int32_t index)
    {
        const TransformChildList& children = TransformChildList::Of(this);
        if (uint32_t(index) < uint32_t(children.Count())) [[likely]]
            return Ref<Transform>(children[index]);
        return GetChildOutOfList(index);
    }
    // Moves whenever any transform's parent or children may have changed.
    // Read in place, so a walk may test it at every step; where the engine
    // keeps it is asked once a run.
    static uint32_t GetHierarchyEpoch() { return HierarchyEpochCounter().load(std::memory_order_relaxed); }
    // The counter itself, at one address for the whole run.
    [[gnu::always_inline]] static const std::atomic<uint32_t>& HierarchyEpochCounter()
    {
        if (!s_HierarchyEpochCounter) [[unlikely]]
            s_HierarchyEpochCounter = TransformCalls::getHierarchyEpochCounter();
        return *s_HierarchyEpochCounter;
    }
    // The image's static reset: the next run asks for the counter again.
    static void ResetStatics() { s_HierarchyEpochCounter = nullptr; }

    // Moves whenever where anything is placed may have changed: a world matrix
    // dropped or a rect transform's rectangle changed, anywhere. Caches of
    // screen rectangles compare it to know they still hold.
    static uint32_t GetPlacementEpoch();

    Ref<System::Collections::IEnumerator> GetEnumerator();
    Iterator begin();
    std::default_sentinel_t end() { return {}; }

    static void INTERNAL_CALL_RotateAroundInternal(Transform* self, Vector3& axis, float angle);
    static void INTERNAL_CALL_LookAt(Transform* self, Vector3& worldPosition, Vector3& worldUp);
    static Vector3 INTERNAL_CALL_TransformDirection(Transform* self, Vector3& direction);
    static Vector3 INTERNAL_CALL_InverseTransformDirection(Transform* self, Vector3& direction);
    static Vector3 INTERNAL_CALL_TransformPoint(Transform* self, Vector3& position);
    static Vector3 INTERNAL_CALL_InverseTransformPoint(Transform* self, Vector3& position);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Transform>& b);

private:
    // Asks the engine, which raises for an index outside.
    Ref<Transform> GetChildOutOfList(int32_t index);

    static inline const std::atomic<uint32_t>* s_HierarchyEpochCounter = nullptr;
};

// Walks the live child list of outer by index: a child added or removed
// meanwhile shifts the later ones. Current before the first MoveNext, or
// past the end, raises as GetChild does.
class Transform::Enumerator final : public System::Collections::IEnumerator
{
public:
    explicit Enumerator(Ref<Transform> outerTransform) : outer(std::move(outerTransform)) {}

    bool MoveNext() override;
    Ref<System::Object> get_Current() override;
    void Reset() override { currentIndex = -1; }

    Ref<Transform> outer;
    int32_t currentIndex = -1;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Enumerator>& b);
};

// Range-for over an Enumerator, as script foreach: MoveNext, then Current.
class Transform::Iterator
{
public:
    explicit Iterator(Ref<Enumerator> enumerator) : m_Enumerator(std::move(enumerator)) { ++*this; }

    Ref<Transform> operator*() const { return CastTo<Transform>(m_Enumerator->get_Current()); }
    Iterator& operator++()
    {
        m_Done = !m_Enumerator->MoveNext();
        return *this;
    }
    bool operator==(std::default_sentinel_t) const { return m_Done; }

private:
    Ref<Enumerator> m_Enumerator;
    bool m_Done = false;
};

inline const TransformChildList& TransformChildList::Of(Transform* transform)
{
    const TransformChildList& kept = SlotOf(transform);
    if (kept.m_Owner == transform && kept.m_Epoch == Transform::GetHierarchyEpoch() &&
        kept.m_OwnerID == transform->GetInstanceID()) [[likely]]
        return kept;
    return Read(transform);
}
} // namespace DivivUvozev
