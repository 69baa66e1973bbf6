/*
 * Carries 3D physics calls from C++ to the engine through named native slots, and registers the 3D
 * physics script classes. The public query overloads reduce to a few private forwarders, which
 * hand addresses of their arguments to a slot. The collider, rigidbody, mesh collider and
 * character controller methods are defined here too, because the slots they use are visible only
 * in this file. Registration must run before scripts need these types, and a guard makes repeated
 * calls harmless.
 */
#include "ScriptAPI/Physics/Physics.h"
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Physics/Collision.h"
#include "ScriptAPI/Physics/ControllerColliderHit.h"
#include "ScriptAPI/Physics/MeshCollider.h"

namespace DivivUvozev
{
namespace
{
// The template arguments and the signature text describe the same native twice: a "&" in the text
// is a pointer in C++, System.Single a float and System.Int32 an int32_t. Nothing here makes the
// compiler compare the two, so change them together.
InternalCall<bool(Vector3*, Vector3*, RaycastHit*, float, int32_t)> s_Raycast{
    "DivivUvozev.Physics::INTERNAL_CALL_Internal_Raycast(DivivUvozev.Vector3&,DivivUvozev.Vector3&,"
    "DivivUvozev.RaycastHit&,System.Single,System.Int32)"};
InternalCall<bool(Vector3*, Vector3*, float, Vector3*, RaycastHit*, float, int32_t)> s_CapsuleCast{
    "DivivUvozev.Physics::INTERNAL_CALL_Internal_CapsuleCast(DivivUvozev.Vector3&,DivivUvozev.Vector3&,"
    "System.Single,DivivUvozev.Vector3&,DivivUvozev.RaycastHit&,System.Single,System.Int32)"};
// Has no hit record, so callers wanting only yes or no need not supply one.
InternalCall<bool(Vector3*, Vector3*, float, int32_t)> s_RaycastTest{
    "DivivUvozev.Physics::INTERNAL_CALL_Internal_RaycastTest(DivivUvozev.Vector3&,DivivUvozev.Vector3&,"
    "System.Single,System.Int32)"};
InternalCall<Ref<System::Array>(Vector3*, Vector3*, float, int32_t)> s_RaycastAll{
    "DivivUvozev.Physics::INTERNAL_CALL_RaycastAll(DivivUvozev.Vector3&,DivivUvozev.Vector3&,System.Single,"
    "System.Int32)"};
InternalCall<bool(Vector3*, float, int32_t)> s_CheckSphere{
    "DivivUvozev.Physics::INTERNAL_CALL_CheckSphere(DivivUvozev.Vector3&,System.Single,System.Int32)"};
InternalCall<bool(Vector3*, Vector3*, float, int32_t)> s_CheckCapsule{
    "DivivUvozev.Physics::INTERNAL_CALL_CheckCapsule(DivivUvozev.Vector3&,DivivUvozev.Vector3&,System.Single,"
    "System.Int32)"};
// A static script method, so the receiver appears in the text as its first parameter. SimpleMove
// follows the same form.
InternalCall<void(Rigidbody*, Vector3*, ForceMode)> s_AddForce{
    "DivivUvozev.Rigidbody::INTERNAL_CALL_AddForce(DivivUvozev.Rigidbody,DivivUvozev.Vector3&,"
    "DivivUvozev.ForceMode)"};
// An instance method: the receiver is the first C++ argument but is left out of the text. The
// property slots below follow this form.
InternalCall<void(Collider*, bool)> s_SetEnabled{"DivivUvozev.Collider::set_enabled(System.Boolean)"};
InternalCall<Ref<Rigidbody>(Collider*)> s_GetAttachedRigidbody{"DivivUvozev.Collider::get_attachedRigidbody()"};
InternalCall<bool(Collider*)> s_GetIsTrigger{"DivivUvozev.Collider::get_isTrigger()"};
InternalCall<void(Collider*, bool)> s_SetIsTrigger{"DivivUvozev.Collider::set_isTrigger(System.Boolean)"};
InternalCall<void(Collider*, Bounds*)> s_GetBounds{"DivivUvozev.Collider::INTERNAL_get_bounds(DivivUvozev.Bounds&)"};
InternalCall<Ref<Mesh>(MeshCollider*)> s_GetSharedMesh{"DivivUvozev.MeshCollider::get_sharedMesh()"};
InternalCall<void(MeshCollider*, Mesh*)> s_SetSharedMesh{"DivivUvozev.MeshCollider::set_sharedMesh(DivivUvozev.Mesh)"};
InternalCall<bool(CharacterController*, Vector3*)> s_SimpleMove{
    "DivivUvozev.CharacterController::INTERNAL_CALL_SimpleMove(DivivUvozev.CharacterController,DivivUvozev.Vector3&)"};
InternalCall<void(CharacterController*, Vector3*)> s_GetControllerVelocity{
    "DivivUvozev.CharacterController::INTERNAL_get_velocity(DivivUvozev.Vector3&)"};
InternalCall<float(CharacterController*)> s_GetControllerHeight{"DivivUvozev.CharacterController::get_height()"};

// A slot left out of this array still works when called, but the self-test cannot report it, so
// extend the array with each new slot.
InternalCallSlot* const kPhysicsSlots[] = {&s_Raycast,     &s_CapsuleCast,          &s_RaycastTest,  &s_RaycastAll,
                                           &s_CheckSphere, &s_CheckCapsule,         &s_AddForce,     &s_SetEnabled,
                                           &s_GetAttachedRigidbody, &s_GetIsTrigger, &s_SetIsTrigger, &s_GetBounds,
                                           &s_GetSharedMesh, &s_SetSharedMesh, &s_SimpleMove,
                                           &s_GetControllerVelocity, &s_GetControllerHeight};
} // namespace

InternalCallList PhysicsInternalCalls() { return kPhysicsSlots; }
std::vector<std::string> CheckPhysicsInternalCalls() { return CheckInternalCallLists({PhysicsInternalCalls()}); }

bool Physics::Internal_Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance,
                               int32_t layermask)
{
    // The vectors are by-value copies, so their addresses are valid for the call and the caller's
    // own vectors stay untouched. hitInfo is the caller's record, filled in place.
    return s_Raycast(&origin, &direction, &hitInfo, distance, layermask);
}

bool Physics::Internal_CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                   RaycastHit& hitInfo, float distance, int32_t layermask)
{
    return s_CapsuleCast(&point1, &point2, radius, &direction, &hitInfo, distance, layermask);
}

bool Physics::Internal_RaycastTest(Vector3 origin, Vector3 direction, float distance, int32_t layermask)
{
    return s_RaycastTest(&origin, &direction, distance, layermask);
}

// The default mask -5 has every bit set except bit 2, so a call without a mask skips layer 2
// alone.
bool Physics::Raycast(Vector3 origin, Vector3 direction, float distance, int32_t layerMask)
{
    return Internal_RaycastTest(origin, direction, distance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hitInfo, float distance, int32_t layerMask)
{
    return Internal_Raycast(origin, direction, hitInfo, distance, layerMask);
}

bool Physics::Raycast(Ray ray, float distance, int32_t layerMask)
{
    // The ray is split into origin and direction because the native takes two vectors, not a Ray.
    return Internal_RaycastTest(ray.origin(), ray.direction(), distance, layerMask);
}

bool Physics::Raycast(Ray ray, RaycastHit& hitInfo, float distance, int32_t layerMask)
{
    return Internal_Raycast(ray.origin(), ray.direction(), hitInfo, distance, layerMask);
}

System::ArrayOf<RaycastHit> Physics::RaycastAll(Ray ray, float distance, int32_t layerMask)
{
    return RaycastAll(ray.origin(), ray.direction(), distance, layerMask);
}

System::ArrayOf<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float distance, int32_t layermask)
{
    // The native returns an untyped array; this wrapper gives it its element type, so the native
    // has to deliver RaycastHit elements.
    return System::ArrayOf<RaycastHit>(s_RaycastAll(&origin, &direction, distance, layermask));
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hitInfo, int32_t layerMask)
{
    // Left unnormalised, since its length is also the reach of the query. From (0,0,0) to (3,0,4)
    // it is (3,0,4) with magnitude 5, so the cast stops at end. When start equals end the length
    // is 0 and nothing is hit.
    const Vector3 direction = end - start;
    return Internal_Raycast(start, direction, hitInfo, direction.magnitude(), layerMask);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hitInfo, float distance,
                         int32_t layerMask)
{
    // A capsule whose two end points coincide is a sphere, so the capsule native serves sphere
    // casts without a slot of its own.
    return Internal_CapsuleCast(origin, origin, radius, direction, hitInfo, distance, layerMask);
}

bool Physics::SphereCast(Ray ray, float radius, float distance, int32_t layerMask)
{
    // The capsule native needs somewhere to write its hit, and there is no test-only variant as
    // there is for rays, so a local record takes the result and is discarded.
    RaycastHit dropped;
    return SphereCast(ray, radius, dropped, distance, layerMask);
}

bool Physics::SphereCast(Ray ray, float radius, RaycastHit& hitInfo, float distance, int32_t layerMask)
{
    return Internal_CapsuleCast(ray.origin(), ray.origin(), radius, ray.direction(), hitInfo, distance, layerMask);
}

bool Physics::CheckSphere(Vector3 position, float radius, int32_t layerMask)
{
    return s_CheckSphere(&position, radius, layerMask);
}

bool Physics::CheckCapsule(Vector3 start, Vector3 end, float radius, int32_t layermask)
{
    // Both end points go by address, while the radius and mask go by value, as the slot's
    // signature demands.
    return s_CheckCapsule(&start, &end, radius, layermask);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) { s_AddForce(this, &force, mode); }

bool CharacterController::SimpleMove(Vector3 speed) { return s_SimpleMove(this, &speed); }

Vector3 CharacterController::velocity()
{
    // The native writes through a pointer instead of returning the struct, hence the local.
    // Collider::bounds works the same way.
    Vector3 value;
    s_GetControllerVelocity(this, &value);
    return value;
}

float CharacterController::height() { return s_GetControllerHeight(this); }

void Collider::set_enabled(bool value) { s_SetEnabled(this, value); }
Ref<Rigidbody> Collider::attachedRigidbody() { return s_GetAttachedRigidbody(this); }
bool Collider::isTrigger() { return s_GetIsTrigger(this); }
void Collider::set_isTrigger(bool value) { s_SetIsTrigger(this, value); }

Bounds Collider::bounds()
{
    Bounds bounds;
    s_GetBounds(this, &bounds);
    return bounds;
}

Ref<Mesh> MeshCollider::sharedMesh() { return s_GetSharedMesh(this); }
// Passes the raw pointer, so a null Ref reaches the native as null, which is how the shape is
// removed.
void MeshCollider::set_sharedMesh(Ref<Mesh> value) { s_SetSharedMesh(this, value.Get()); }

void MeshCollider::DescribeScriptClass(ScriptRuntime::ClassBuilder<MeshCollider>& b)
{
    b.Name("DivivUvozev", "MeshCollider").Base<Collider>();
}

// The collider is tested first because the native call needs a receiver; a record from a miss
// therefore gives null.
Ref<Rigidbody> RaycastHit::rigidbody() const { return m_Collider ? m_Collider->attachedRigidbody() : nullptr; }

Ref<Transform> RaycastHit::transform() const
{
    // The body is looked up once and kept, which avoids a second native call. If a child's
    // collider belongs to a parent's rigidbody, the parent's transform is returned.
    if (Ref<Rigidbody> body = rigidbody())
        return body->transform();
    // A null body can mean a collider without a rigidbody or no collider at all, so the collider
    // has to be tested again here.
    return m_Collider ? m_Collider->transform() : nullptr;
}

void Physics::DescribeScriptClass(ScriptRuntime::ClassBuilder<Physics>& b) { b.Name("DivivUvozev", "Physics"); }

void RaycastHit::DescribeScriptClass(ScriptRuntime::ClassBuilder<RaycastHit>& b)
{
    // The order follows the struct's declaration, which is laid out as the engine's hit record;
    // reordering or resizing a member would break what the natives write.
    b.Name("DivivUvozev", "RaycastHit")
        .Field("m_Point", &RaycastHit::m_Point)
        .Field("m_Normal", &RaycastHit::m_Normal)
        .Field("m_FaceID", &RaycastHit::m_FaceID)
        .Field("m_Distance", &RaycastHit::m_Distance)
        .Field("m_UV", &RaycastHit::m_UV)
        .Field("m_Collider", &RaycastHit::m_Collider);
}

void RegisterPhysicsClasses()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<ForceMode>()->registered)
        return;
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName);
    // This is the class the guard above asks about, so it has to stay among those registered here;
    // otherwise a second call would register everything again.
    ScriptRuntime::ClassBuilder<ForceMode>(image).Name("DivivUvozev", "ForceMode");
    ScriptRuntime::RegisterClass<RaycastHit>(image);
    // Types come ahead of the classes that hold them: ContactPoint before Collision, and
    // CharacterController before ControllerColliderHit.
    ScriptRuntime::RegisterClass<ContactPoint>(image);
    ScriptRuntime::RegisterClass<Collision>(image);
    ScriptRuntime::RegisterClass<CharacterController>(image);
    ScriptRuntime::RegisterClass<MeshCollider>(image);
    ScriptRuntime::RegisterClass<ControllerColliderHit>(image);
    ScriptRuntime::RegisterClass<Physics>(image);
}
} // namespace DivivUvozev
