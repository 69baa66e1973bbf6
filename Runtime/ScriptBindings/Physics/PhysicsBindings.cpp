#include "Runtime/ScriptBindings/Physics/PhysicsBindings.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "ScriptAPI/Physics/Physics.h"

namespace
{
namespace S = DivivUvozev;

bool Raycast(S::Ray*, S::RaycastHit*, float, int32_t) { return false; }

Ref<System::Array> RaycastAll(S::Ray*, float, int32_t)
{
    return Ref<System::Array>(System::ArrayOf<S::RaycastHit>::New(0).Get());
}
// No 3D body is attached to any collider yet.
Ref<S::Rigidbody> GetAttachedRigidbody(S::Collider*) { return nullptr; }
} // namespace

void RegisterPhysicsBindings()
{
    static const InternalCallEntry calls[] = {
        {"DivivUvozev.Physics::INTERNAL_CALL_Internal_Raycast", &Raycast},
        {"DivivUvozev.Physics::INTERNAL_CALL_RaycastAll", &RaycastAll},
        {"DivivUvozev.Collider::get_attachedRigidbody", &GetAttachedRigidbody},
    };
    RegisterInternalCalls(calls);
}

void InstallPhysicsBindings() { AddInternalCallArea({&RegisterPhysicsBindings, &DivivUvozev::CheckPhysicsInternalCalls}); }
