// Natives of Physics2D, Rigidbody2D, Collider2D, BoxCollider2D and AnchoredJoint2D.
#include "Runtime/ScriptBindings/Physics2D/Physics2DBindings.h"
#include <vector>
#include "Runtime/Physics2D/AnchoredJoint2D.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "ScriptAPI/Physics2D/Joint2D.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Physics2D/Physics2DInternalCalls.h"

namespace
{
namespace S = DivivUvozev;

// Fills a record in place, so the same code serves a caller's single result and the elements of a
// script array. The collider crosses over as its script wrapper, the other fields as plain values.
void ToScript(const RaycastHit2D& hit, S::RaycastHit2D& out)
{
    out.m_Centroid = ToScript(hit.centroid);
    out.m_Point = ToScript(hit.point);
    out.m_Normal = ToScript(hit.normal);
    out.m_Distance = hit.distance;
    out.m_Fraction = hit.fraction;
    out.m_Collider = ScriptingWrapperFor<S::Collider2D>(hit.collider);
}

// Allocates exactly count elements. A count of zero gives an empty array, not null, and hits is
// then not read.
Ref<System::Array> RaycastHit2DArrayToScripting(const RaycastHit2D* hits, size_t count)
{
    System::ArrayOf<S::RaycastHit2D> array = System::ArrayOf<S::RaycastHit2D>::New(count);
    S::RaycastHit2D* out = array.begin();
    for (size_t i = 0; i < count; ++i)
        ToScript(hits[i], out[i]);
    return Ref<System::Array>(array.Get());
}

// The queries answer nothing without a world, as with no collider in it.
void Raycast(S::Vector2* origin, S::Vector2* direction, float distance, int32_t layerMask, float minDepth,
             float maxDepth, S::RaycastHit2D* result)
{
    Physics2DManager* manager = GetPhysics2DManager();
    // Room for one hit is all the query is offered, as its last argument of 1 says. On a miss the
    // function returns before writing to result, so the caller must pass a record that already
    // reads as "no hit".
    RaycastHit2D hit{};
    if (manager == nullptr || manager->Raycast(ToEngine(*origin), ToEngine(*direction), distance, layerMask, minDepth,
                                               maxDepth, &hit, 1) == 0)
        return;
    ToScript(hit, *result);
}

// The vector grows to as many hits as the query reports, unlike the NonAlloc form, which is
// bounded by the caller's array. Without a world it stays empty and the script receives a
// zero-length array.
Ref<System::Array> RaycastAll(S::Vector2* origin, S::Vector2* direction, float distance, int32_t layerMask,
                              float minDepth, float maxDepth)
{
    std::vector<RaycastHit2D> hits;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->RaycastAll(ToEngine(*origin), ToEngine(*direction), distance, layerMask, minDepth, maxDepth, hits);
    return RaycastHit2DArrayToScripting(hits.data(), hits.size());
}

int32_t GetRayIntersectionNonAlloc(S::Ray* ray, System::Array* results, float distance, int32_t layerMask)
{
    Physics2DManager* manager = GetPhysics2DManager();
    // A null array is wrapped as an empty reference, so null and zero-length arrays both end up
    // with capacity 0 and return before the ray is read.
    System::ArrayOf<S::RaycastHit2D> out(results ? Ref<System::Array>(results) : Ref<System::Array>());
    const int capacity = out ? out.Count() : 0;
    if (manager == nullptr || capacity == 0)
        return 0;
    // The engine writes its own hit type, so the hits land in a buffer of the same capacity first
    // and are converted afterwards.
    std::vector<RaycastHit2D> hits(static_cast<size_t>(capacity));
    const Vector3f origin = ToEngine(ray->m_Origin);
    const Vector3f direction = ToEngine(ray->m_Direction);
    const int count = manager->GetRayIntersection(origin, direction, distance, layerMask, hits.data(), capacity);
    // Only the first count elements are written. With five slots and two hits, slots 2 to 4 keep
    // their former contents, so callers must go by the returned count.
    for (int i = 0; i < count; ++i)
        ToScript(hits[size_t(i)], out.begin()[i]);
    return count;
}

// A point with no collider under it and a missing world both give the script a null reference.
Ref<S::Collider2D> OverlapPoint(S::Vector2* point, int32_t layerMask, float minDepth, float maxDepth)
{
    Physics2DManager* manager = GetPhysics2DManager();
    if (manager == nullptr)
        return nullptr;
    return ScriptingWrapperFor<S::Collider2D>(manager->OverlapPoint(ToEngine(*point), layerMask, minDepth, maxDepth));
}

// The checked conversion raises a NullReferenceException in the script when the component behind
// self has been destroyed; the other member natives below rely on it in the same way.
void SetVelocity(S::Rigidbody2D* self, S::Vector2* velocity)
{
    ScriptingObjectToChecked<Rigidbody2D>(self).SetVelocity(ToEngine(*velocity));
}

void SetAngularVelocity(S::Rigidbody2D* self, float degreesPerSecond)
{
    ScriptingObjectToChecked<Rigidbody2D>(self).SetAngularVelocity(degreesPerSecond);
}

void AddForce(S::Rigidbody2D* self, S::Vector2* force, S::ForceMode2D mode)
{
    // The mode crosses over by its integer value, so the script enum and the engine enum must keep
    // the same numbering.
    ScriptingObjectToChecked<Rigidbody2D>(self).AddForce(ToEngine(*force), ForceMode2D(int(mode)));
}

void SetIsTrigger(S::Collider2D* self, bool value) { ScriptingObjectToChecked<Collider2D>(self).SetIsTrigger(value); }

// A collider without a rigidbody gives null, which is an ordinary result; a destroyed collider
// raises instead.
Ref<S::Rigidbody2D> GetAttachedRigidbody(S::Collider2D* self)
{
    return ScriptingWrapperFor<S::Rigidbody2D>(ScriptingObjectToChecked<Collider2D>(self).GetAttachedRigidbody());
}

void SetSize(S::BoxCollider2D* self, S::Vector2* size)
{
    ScriptingObjectToChecked<BoxCollider2D>(self).SetSize(ToEngine(*size));
}

void SetAnchor(S::AnchoredJoint2D* self, S::Vector2* anchor)
{
    ScriptingObjectToChecked<AnchoredJoint2D>(self).SetAnchor(ToEngine(*anchor));
}

void SetConnectedAnchor(S::AnchoredJoint2D* self, S::Vector2* anchor)
{
    ScriptingObjectToChecked<AnchoredJoint2D>(self).SetConnectedAnchor(ToEngine(*anchor));
}
} // namespace

void RegisterPhysics2DBindings()
{
    // Each name must match the slot of its script class exactly. Members that take a struct, which
    // arrives by pointer, carry an INTERNAL_ prefix; those with only scalars or objects, such as
    // set_angularVelocity, keep their plain name. A new native needs an entry here as well as its
    // function.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Physics2D::INTERNAL_CALL_Internal_Raycast", &Raycast},
        {"DivivUvozev.Physics2D::INTERNAL_CALL_RaycastAll", &RaycastAll},
        {"DivivUvozev.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc", &GetRayIntersectionNonAlloc},
        {"DivivUvozev.Physics2D::INTERNAL_CALL_OverlapPoint", &OverlapPoint},
        {"DivivUvozev.Rigidbody2D::INTERNAL_set_velocity", &SetVelocity},
        {"DivivUvozev.Rigidbody2D::set_angularVelocity", &SetAngularVelocity},
        {"DivivUvozev.Rigidbody2D::INTERNAL_CALL_AddForce", &AddForce},
        {"DivivUvozev.Collider2D::set_isTrigger", &SetIsTrigger},
        {"DivivUvozev.Collider2D::get_attachedRigidbody", &GetAttachedRigidbody},
        {"DivivUvozev.BoxCollider2D::INTERNAL_set_size", &SetSize},
        {"DivivUvozev.AnchoredJoint2D::INTERNAL_set_anchor", &SetAnchor},
        {"DivivUvozev.AnchoredJoint2D::INTERNAL_set_connectedAnchor", &SetConnectedAnchor},
    };
    RegisterInternalCalls(calls);
}
