#include "ScriptAPI/Physics/Physics.h"
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Runtime.h"

namespace DivivUvozev
{
namespace
{
InternalCall<bool(Ray*, RaycastHit*, float, int32_t)> s_Raycast{
    "DivivUvozev.Physics::INTERNAL_CALL_Internal_Raycast(DivivUvozev.Ray&,DivivUvozev.RaycastHit&,System.Single,"
    "System.Int32)"};
InternalCall<Ref<System::Array>(Ray*, float, int32_t)> s_RaycastAll{
    "DivivUvozev.Physics::INTERNAL_CALL_RaycastAll(DivivUvozev.Ray&,System.Single,System.Int32)"};

InternalCall<Ref<Rigidbody>(Collider*)> s_GetAttachedRigidbody{"DivivUvozev.Collider::get_attachedRigidbody()"};

InternalCallSlot* const kPhysicsSlots[] = {&s_Raycast, &s_RaycastAll, &s_GetAttachedRigidbody};
} // namespace

InternalCallList PhysicsInternalCalls() { return kPhysicsSlots; }
std::vector<std::string> CheckPhysicsInternalCalls() { return CheckInternalCallLists({PhysicsInternalCalls()}); }

bool Physics::Raycast(Ray ray, RaycastHit& hitInfo, float distance, int32_t layerMask)
{
    RaycastHit hit;
    if (!s_Raycast(&ray, &hit, distance, layerMask))
        return false;
    hitInfo = hit;
    return true;
}

System::ArrayOf<RaycastHit> Physics::RaycastAll(Ray ray, float distance, int32_t layerMask)
{
    return System::ArrayOf<RaycastHit>(s_RaycastAll(&ray, distance, layerMask));
}

Ref<Rigidbody> Collider::attachedRigidbody() { return s_GetAttachedRigidbody(this); }

Ref<Rigidbody> RaycastHit::rigidbody() const { return m_Collider != nullptr ? m_Collider->attachedRigidbody() : nullptr; }

void Physics::DescribeScriptClass(ScriptRuntime::ClassBuilder<Physics>& b) { b.Name("DivivUvozev", "Physics"); }

void RaycastHit::DescribeScriptClass(ScriptRuntime::ClassBuilder<RaycastHit>& b)
{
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
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage(ScriptRuntime::kEngineLibraryName);
    ScriptRuntime::RegisterClass<RaycastHit>(image);
    ScriptRuntime::RegisterClass<Physics>(image);
}
} // namespace DivivUvozev
