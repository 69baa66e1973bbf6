/*
 * Lets script calls reach the physics engine: arguments arrive as script vectors and wrapper
 * objects, are converted to engine types, passed to the physics manager or to the component behind
 * the wrapper, and the results are converted back. Scene queries look the manager up at the time
 * of the call and report a miss when there is none, while component calls resolve their receiver
 * first. A second path runs the other way, turning engine contact and controller-hit records into
 * the objects that script messages carry. Installing hands over the registration function and both
 * converters as pointers, so their signatures must stay in step with the callers.
 */
#include "Runtime/ScriptBindings/Physics/PhysicsBindings.h"
#include <cmath>
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/MonoCalls/ContactConversion.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/ContactRecords.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/PhysicsModule/MeshCollider.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "ScriptAPI/Physics/Collision.h"
#include "ScriptAPI/Physics/ControllerColliderHit.h"
#include "ScriptAPI/Physics/MeshCollider.h"
#include "ScriptAPI/Physics/Physics.h"

namespace
{
namespace S = DivivUvozev;

constexpr float kShortestDirection = 1e-5f;

// The script entry rule: the direction is normalized, and one of length
// 1e-5 or less asks nothing of the scene.
bool EntryRay(const S::Vector3& origin, const S::Vector3& direction, Ray& ray)
{
    const Vector3f d = ToEngine(direction);
    const float length = Magnitude(d);
    // Written as a negated "greater than" so that a NaN length is turned away too, since
    // comparisons with NaN are false; "length <= limit" would let it through to the division.
    if (!(length > kShortestDirection))
        return false;
    // Dividing by the length keeps distances in scene units: (2, 0, 0) becomes (1, 0, 0), so a
    // limit of 2 reaches 2 units along the ray and not 4.
    ray = Ray{ToEngine(origin), d / length};
    return true;
}

// Fills a slot the caller already owns, which lets a single hit and an array element share this
// code. The collider goes out as its script wrapper, not as an engine pointer.
void ToScript(const RaycastHit& hit, S::RaycastHit& out)
{
    out.m_Point = ToScript(hit.m_Point);
    out.m_Normal = ToScript(hit.m_Normal);
    out.m_FaceID = hit.m_FaceID;
    out.m_Distance = hit.m_Distance;
    out.m_UV = ToScript(hit.m_UV);
    out.m_Collider = ScriptingWrapperFor<S::Collider>(hit.m_Collider);
}

// An empty vector gives an array of length zero rather than null, so a script can read the count
// without a null check.
Ref<System::Array> ConvertRaycastHitsToScriptArray(const std::vector<RaycastHit>& hits)
{
    System::ArrayOf<S::RaycastHit> array = System::ArrayOf<S::RaycastHit>::New(hits.size());
    for (size_t i = 0; i < hits.size(); ++i)
        ToScript(hits[i], array.begin()[i]);
    return Ref<System::Array>(array.Get());
}

bool Raycast(S::Vector3* origin, S::Vector3* direction, S::RaycastHit* hitInfo, float distance, int32_t layerMask)
{
    Ray ray;
    RaycastHit hit;
    PhysicsManager* manager = GetPhysicsManagerIfExists();
    // The order of the tests matters: the manager is checked before it is used, and EntryRay must
    // have filled the ray before the cast reads it.
    if (manager == nullptr || !EntryRay(*origin, *direction, ray) || !manager->Raycast(ray, distance, hit, layerMask))
    {
        // A miss clears just the collider. Point, normal, distance and the other fields keep what
        // the caller's struct held, so they mean something only after a true result.
        hitInfo->m_Collider = nullptr;
        return false;
    }
    ToScript(hit, *hitInfo);
    return true;
}

bool CapsuleCast(S::Vector3* point1, S::Vector3* point2, float radius, S::Vector3* direction,
                 S::RaycastHit* hitInfo, float distance, int32_t layerMask)
{
    Ray ray;
    RaycastHit hit;
    PhysicsManager* manager = GetPhysicsManagerIfExists();
    // EntryRay serves here for its direction check and normalization; the cast takes ray.direction
    // and gets both end points separately, so ray.origin goes unread.
    if (manager == nullptr || !EntryRay(*point1, *direction, ray) ||
        !manager->CapsuleCast(ToEngine(*point1), ToEngine(*point2), radius, ray.direction, distance, hit, layerMask))
    {
        hitInfo->m_Collider = nullptr;
        return false;
    }
    ToScript(hit, *hitInfo);
    return true;
}

bool RaycastTest(S::Vector3* origin, S::Vector3* direction, float distance, int32_t layerMask)
{
    Ray ray;
    PhysicsManager* manager = GetPhysicsManagerIfExists();
    return manager && EntryRay(*origin, *direction, ray) && manager->RaycastTest(ray, distance, layerMask);
}

Ref<System::Array> RaycastAll(S::Vector3* origin, S::Vector3* direction, float distance, int32_t layerMask)
{
    Ray ray;
    PhysicsManager* manager = GetPhysicsManagerIfExists();
    // With no manager or too short a direction the script still gets an array, of length zero,
    // just as it does when the cast finds nothing.
    if (manager == nullptr || !EntryRay(*origin, *direction, ray))
        return ConvertRaycastHitsToScriptArray({});
    return ConvertRaycastHitsToScriptArray(manager->RaycastAll(ray, distance, layerMask));
}

bool CheckSphere(S::Vector3* position, float radius, int32_t layerMask)
{
    PhysicsManager* manager = GetPhysicsManagerIfExists();
    return manager && manager->CheckSphere(ToEngine(*position), radius, layerMask);
}

bool CheckCapsule(S::Vector3* start, S::Vector3* end, float radius, int32_t layerMask)
{
    PhysicsManager* manager = GetPhysicsManagerIfExists();
    return manager && manager->CheckCapsule(ToEngine(*start), ToEngine(*end), radius, layerMask);
}

void AddForce(S::Rigidbody* self, S::Vector3* force, S::ForceMode mode)
{
    // A wrapper whose component was destroyed raises NullReferenceException in the checked
    // conversion, before the engine is touched. The mode crosses as its number, so the script enum
    // and the engine must agree on the values.
    ScriptingObjectToChecked<Rigidbody>(self).AddForce(ToEngine(*force), int(mode));
}

void SetEnabled(S::Collider* self, bool value) { ScriptingObjectToChecked<Collider>(self).SetEnabled(value); }

Ref<S::Rigidbody> GetAttachedRigidbody(S::Collider* self)
{
    // A collider without a body, or one that is switched off, comes back as a null reference, not
    // as an exception.
    return ScriptingWrapperFor<S::Rigidbody>(ScriptingObjectToChecked<Collider>(self).GetRigidbody());
}

bool GetIsTrigger(S::Collider* self) { return ScriptingObjectToChecked<Collider>(self).GetIsTrigger(); }
void SetIsTrigger(S::Collider* self, bool value) { ScriptingObjectToChecked<Collider>(self).SetIsTrigger(value); }

void GetBounds(S::Collider* self, S::Bounds* bounds)
{
    const AABB box = ScriptingObjectToChecked<Collider>(self).GetBounds();
    bounds->m_Center = ToScript(box.m_Center);
    // Extents are half sizes on both sides, so they are copied unscaled: a box 1 wide has an
    // extent of 0.5.
    bounds->m_Extents = ToScript(box.m_Extent);
}

Ref<S::Mesh> GetSharedMesh(S::MeshCollider* self)
{
    return ScriptingWrapperFor<S::Mesh>(ScriptingObjectToChecked<MeshCollider>(self).GetSharedMesh());
}

void SetSharedMesh(S::MeshCollider* self, S::Mesh* mesh)
{
    // The receiver goes through the checked conversion but the mesh through the plain one, because
    // null is a valid argument here: it takes the mesh away from the collider.
    ScriptingObjectToChecked<MeshCollider>(self).SetSharedMesh(PPtr<Mesh>(ScriptingObjectTo<Mesh>(mesh)));
}

bool SimpleMove(S::CharacterController* self, S::Vector3* speed)
{
    return ScriptingObjectToChecked<CharacterController>(self).SimpleMove(ToEngine(*speed));
}

void GetControllerVelocity(S::CharacterController* self, S::Vector3* out)
{
    *out = ToScript(ScriptingObjectToChecked<CharacterController>(self).GetVelocity());
}

float GetControllerHeight(S::CharacterController* self)
{
    return ScriptingObjectToChecked<CharacterController>(self).GetHeight();
}

// Builds a new script object for the hit, so a handler may keep it after the message returns. The
// push field starts at 0.
ScriptingObjectRef ConvertControllerHit(CharacterController& controller, const ControllerHitRecord& hit)
{
    Ref<S::ControllerColliderHit> record = MakeRef<S::ControllerColliderHit>();
    record->m_Controller = ScriptingWrapperFor<S::CharacterController>(&controller);
    record->m_Collider = ScriptingWrapperFor<S::Collider>(hit.collider);
    record->m_Point = ToScript(hit.point);
    record->m_Normal = ToScript(hit.normal);
    record->m_MoveDirection = ToScript(hit.moveDirection);
    record->m_MoveLength = hit.moveLength;
    record->m_Push = 0;
    return record;
}

ScriptingObjectRef ConvertContactRecord(void* contact)
{
    // The cast from void* checks nothing, so whoever calls through the installed pointer must pass
    // a ContactRecord or null; null gives a null collision.
    return contact ? ConvertContactToScriptCollision(*static_cast<const ContactRecord*>(contact)) : nullptr;
}
} // namespace

ScriptingObjectRef ConvertContactToScriptCollision(const ContactRecord& record)
{
    // The view settles which side is "this" and which is "other", so the rigidbody, collider and
    // velocity below need no swapping here.
    const CollisionView view = GetCollisionView(record);
    Ref<S::Collision> collision = MakeRef<S::Collision>();
    collision->m_RelativeVelocity = ToScript(view.relativeVelocity);
    collision->m_Rigidbody = ScriptingWrapperFor<S::Rigidbody>(view.rigidbody);
    collision->m_Collider = ScriptingWrapperFor<S::Collider>(view.collider);
    // The array is created at its final length and its elements are then written in place through
    // a reference; no contacts leaves it empty, not null.
    collision->m_Contacts = System::ArrayOf<S::ContactPoint>::New(view.contacts.size());
    for (size_t i = 0; i < view.contacts.size(); ++i)
    {
        S::ContactPoint& contact = collision->m_Contacts.begin()[i];
        contact.m_Point = ToScript(view.contacts[i].point);
        contact.m_Normal = ToScript(view.contacts[i].normal);
        contact.m_ThisCollider = ScriptingWrapperFor<S::Collider>(view.contacts[i].thisCollider);
        contact.m_OtherCollider = ScriptingWrapperFor<S::Collider>(view.contacts[i].otherCollider);
    }
    return collision;
}

void RegisterPhysicsBindings()
{
    // The strings are the lookup keys of the script-side declarations, and the function pointers
    // fix the argument types. Renaming a method or changing a parameter has to be done on both
    // sides together.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Physics::INTERNAL_CALL_Internal_Raycast", &Raycast},
        {"DivivUvozev.Physics::INTERNAL_CALL_Internal_CapsuleCast", &CapsuleCast},
        {"DivivUvozev.Physics::INTERNAL_CALL_Internal_RaycastTest", &RaycastTest},
        {"DivivUvozev.Physics::INTERNAL_CALL_RaycastAll", &RaycastAll},
        {"DivivUvozev.Physics::INTERNAL_CALL_CheckSphere", &CheckSphere},
        {"DivivUvozev.Physics::INTERNAL_CALL_CheckCapsule", &CheckCapsule},
        {"DivivUvozev.Rigidbody::INTERNAL_CALL_AddForce", &AddForce},
        {"DivivUvozev.Collider::set_enabled", &SetEnabled},
        {"DivivUvozev.Collider::get_attachedRigidbody", &GetAttachedRigidbody},
        {"DivivUvozev.Collider::get_isTrigger", &GetIsTrigger},
        {"DivivUvozev.Collider::set_isTrigger", &SetIsTrigger},
        {"DivivUvozev.Collider::INTERNAL_get_bounds", &GetBounds},
        {"DivivUvozev.MeshCollider::get_sharedMesh", &GetSharedMesh},
        {"DivivUvozev.MeshCollider::set_sharedMesh", &SetSharedMesh},
        {"DivivUvozev.CharacterController::INTERNAL_CALL_SimpleMove", &SimpleMove},
        {"DivivUvozev.CharacterController::INTERNAL_get_velocity", &GetControllerVelocity},
        {"DivivUvozev.CharacterController::get_height", &GetControllerHeight},
    };
    RegisterInternalCalls(calls);
}

void InstallPhysicsBindings()
{
    // The self-test travels with the registration function, so a native added to the table should
    // have its script slot covered there as well.
    AddInternalCallArea({&RegisterPhysicsBindings, &DivivUvozev::CheckPhysicsInternalCalls});
    SetCollisionConversion(&ConvertContactRecord);
    CharacterController::SetHitConversion(&ConvertControllerHit);
}
