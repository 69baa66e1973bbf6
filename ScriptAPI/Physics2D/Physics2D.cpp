/*
 * Carries 2D physics queries and body, collider and box changes from C++ to the engine through
 * native slots. The shorter ray overloads fill in defaults and end in the longest one, which alone
 * calls the ray slot. The hit comes back by value, and its collider decides whether it counts as a
 * hit, which its conversion to bool relies on. The hit's rigidbody and transform are looked up
 * from that collider on request.
 */
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Physics2D/Physics2DInternalCalls.h"

namespace DivivUvozev
{
namespace
{
// Returns nothing, unlike the 3D ray native: the result is only what is written to the record,
// which is the last argument. The name may repeat the one in Physics.cpp because both are in
// unnamed namespaces.
InternalCall<void(Vector2*, Vector2*, float, int32_t, float, float, RaycastHit2D*)> s_Raycast{
    "DivivUvozev.Physics2D::INTERNAL_CALL_Internal_Raycast(DivivUvozev.Vector2&,DivivUvozev.Vector2&,System.Single,"
    "System.Int32,System.Single,System.Single,DivivUvozev.RaycastHit2D&)"};
InternalCall<Ref<System::Array>(Vector2*, Vector2*, float, int32_t, float, float)> s_RaycastAll{
    "DivivUvozev.Physics2D::INTERNAL_CALL_RaycastAll(DivivUvozev.Vector2&,DivivUvozev.Vector2&,System.Single,"
    "System.Int32,System.Single,System.Single)"};
InternalCall<int32_t(Ray*, System::Array*, float, int32_t)> s_GetRayIntersectionNonAlloc{
    "DivivUvozev.Physics2D::INTERNAL_CALL_GetRayIntersectionNonAlloc(DivivUvozev.Ray&,DivivUvozev.RaycastHit2D[],"
    "System.Single,System.Int32)"};
InternalCall<Ref<Collider2D>(Vector2*, int32_t, float, float)> s_OverlapPoint{
    "DivivUvozev.Physics2D::INTERNAL_CALL_OverlapPoint(DivivUvozev.Vector2&,System.Int32,System.Single,System.Single)"};
InternalCall<void(Rigidbody2D*, Vector2*)> s_SetVelocity{
    "DivivUvozev.Rigidbody2D::INTERNAL_set_velocity(DivivUvozev.Vector2&)"};
// A float goes by value under the plain property name, whereas the vector setters use an INTERNAL_
// name and an address.
InternalCall<void(Rigidbody2D*, float)> s_SetAngularVelocity{
    "DivivUvozev.Rigidbody2D::set_angularVelocity(System.Single)"};
InternalCall<void(Rigidbody2D*, Vector2*, ForceMode2D)> s_AddForce{
    "DivivUvozev.Rigidbody2D::INTERNAL_CALL_AddForce(DivivUvozev.Rigidbody2D,DivivUvozev.Vector2&,"
    "DivivUvozev.ForceMode2D)"};
InternalCall<void(Collider2D*, bool)> s_SetIsTrigger{"DivivUvozev.Collider2D::set_isTrigger(System.Boolean)"};
InternalCall<Ref<Rigidbody2D>(Collider2D*)> s_GetAttachedRigidbody{
    "DivivUvozev.Collider2D::get_attachedRigidbody()"};
InternalCall<void(BoxCollider2D*, Vector2*)> s_SetSize{
    "DivivUvozev.BoxCollider2D::INTERNAL_set_size(DivivUvozev.Vector2&)"};

// Code outside this file sees a slot only through this array, so add each new slot here.
InternalCallSlot* const kPhysics2DSlots[] = {&s_Raycast, &s_RaycastAll, &s_GetRayIntersectionNonAlloc, &s_OverlapPoint,
                                             &s_SetVelocity, &s_SetAngularVelocity, &s_AddForce, &s_SetIsTrigger,
                                             &s_GetAttachedRigidbody, &s_SetSize};
} // namespace

InternalCallList Physics2DInternalCalls() { return kPhysics2DSlots; }

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction)
{
    // The depth range from minus to plus infinity leaves out no collider on account of its depth.
    return Raycast(origin, direction, kInfinity, kDefaultRaycastLayers, -kInfinity, kInfinity);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    return Raycast(origin, direction, distance, layerMask, -kInfinity, kInfinity);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask, float minDepth,
                                float maxDepth)
{
    // Starts as an empty record for the native to fill. With no collider in it afterwards, the
    // returned hit converts to false.
    RaycastHit2D hit;
    s_Raycast(&origin, &direction, distance, layerMask, minDepth, maxDepth, &hit);
    return hit;
}

System::ArrayOf<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int32_t layerMask)
{
    // This form offers no depth limits, so the full range is passed. The wrapper only adds the
    // element type to the native's untyped array.
    return System::ArrayOf<RaycastHit2D>(s_RaycastAll(&origin, &direction, distance, layerMask, -kInfinity, kInfinity));
}

int32_t Physics2D::GetRayIntersectionNonAlloc(Ray ray, System::ArrayOf<RaycastHit2D> results, float distance,
                                              int32_t layerMask)
{
    // Takes a 3D ray, unlike the other queries here. The caller's own array is handed over and
    // none is created, so one buffer can be reused from query to query.
    return s_GetRayIntersectionNonAlloc(&ray, results.Get(), distance, layerMask);
}

Ref<Collider2D> Physics2D::OverlapPoint(Vector2 point)
{
    // Arguments run mask, minimum depth, maximum depth; there is no distance, since a single point
    // is tested.
    return s_OverlapPoint(&point, kDefaultRaycastLayers, -kInfinity, kInfinity);
}

void Physics2D::DescribeScriptClass(ScriptRuntime::ClassBuilder<Physics2D>& b)
{
    b.Name("DivivUvozev", "Physics2D");
}

void BoxCollider2D::set_size(Vector2 value) { s_SetSize(this, &value); }

void BoxCollider2D::DescribeScriptClass(ScriptRuntime::ClassBuilder<BoxCollider2D>& b)
{
    b.Name("DivivUvozev", "BoxCollider2D").Base<Collider2D>();
}

void Collider2D::set_isTrigger(bool value) { s_SetIsTrigger(this, value); }
// RaycastHit2D::rigidbody relies on this, so each such lookup costs a native call.
Ref<Rigidbody2D> Collider2D::attachedRigidbody() { return s_GetAttachedRigidbody(this); }

void Rigidbody2D::set_velocity(Vector2 value) { s_SetVelocity(this, &value); }
void Rigidbody2D::set_angularVelocity(float degreesPerSecond) { s_SetAngularVelocity(this, degreesPerSecond); }
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) { s_AddForce(this, &force, mode); }

Ref<Rigidbody2D> RaycastHit2D::rigidbody() const { return m_Collider ? m_Collider->attachedRigidbody() : nullptr; }

Ref<Transform> RaycastHit2D::transform() const
{
    // The body's transform comes first, so a hit on a child's collider can yield the parent that
    // owns the rigidbody. The collider's own transform is the fallback for colliders without a
    // body.
    if (Ref<Rigidbody2D> body = rigidbody())
        return body->transform();
    return m_Collider ? m_Collider->transform() : nullptr;
}

// Lets a caller write "if (hit)" on a returned record; distance and point play no part in the
// test.
RaycastHit2D::operator bool() const { return static_cast<bool>(m_Collider); }

void RaycastHit2D::DescribeScriptClass(ScriptRuntime::ClassBuilder<RaycastHit2D>& b)
{
    // Listed with the members the native ray call fills, so names, types and order should be
    // changed only together with the engine's record.
    b.Name("DivivUvozev", "RaycastHit2D")
        .Field("m_Centroid", &RaycastHit2D::m_Centroid)
        .Field("m_Point", &RaycastHit2D::m_Point)
        .Field("m_Normal", &RaycastHit2D::m_Normal)
        .Field("m_Distance", &RaycastHit2D::m_Distance)
        .Field("m_Fraction", &RaycastHit2D::m_Fraction)
        .Field("m_Collider", &RaycastHit2D::m_Collider);
}
} // namespace DivivUvozev
