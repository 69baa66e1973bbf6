/*
 * Turns a pointer position into a ray through the event camera and appends the 3D colliders it
 * hits, nearest first. The camera lookup, the mask and the ray are separate functions, and
 * Physics2DRaycaster uses them for its own cast.
 */
#include "ScriptAPI/EventSystems/PhysicsRaycaster.h"
#include <algorithm>
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Physics/Physics.h"

namespace DivivUvozev::EventSystems
{
// The camera on this object is remembered once found. The main camera is only a stand-by and is
// not stored, so a Camera component added later is still picked up.
Ref<Camera> PhysicsRaycaster::eventCamera()
{
    if (m_EventCamera == nullptr)
        m_EventCamera = GetComponent<Camera>();
    return m_EventCamera != nullptr ? m_EventCamera : Camera::main();
}

// The conversion drops the fraction, so depths 1.2 and 1.9 both give 1.
int32_t PhysicsRaycaster::depth()
{
    Ref<Camera> camera = eventCamera();
    return camera != nullptr ? int32_t(camera->depth()) : kNoCameraDepth;
}

// A layer is hit only if the camera draws it and the event mask has it: culling mask 7 with event
// mask 12 leaves 4. Taking the camera as an argument spares Raycast a second lookup.
int32_t PhysicsRaycaster::FinalEventMask(const Ref<Camera>& camera, LayerMask eventMask)
{
    return camera != nullptr ? camera->cullingMask() & eventMask.value() : kNoEventMaskSet;
}

int32_t PhysicsRaycaster::finalEventMask() { return FinalEventMask(eventCamera(), m_EventMask); }

Ray PhysicsRaycaster::PointerRay(const Ref<Camera>& camera, Vector2 position, float& length)
{
    // The span between the clip planes: near 0.5 and far 100 give 99.5.
    length = camera->farClipPlane() - camera->nearClipPlane();
    return camera->ScreenPointToRay(Vector3(position.x, position.y, 0));
}

void PhysicsRaycaster::Raycast(Ref<PointerEventData> eventData, Ref<RaycastResultList> resultAppendList)
{
    Ref<Camera> camera = eventCamera();
    if (camera == nullptr)
        return;
    float length = 0;
    const Ray ray = PointerRay(camera, eventData->position, length);
    System::ArrayOf<RaycastHit> hits = Physics::RaycastAll(ray, length, FinalEventMask(camera, m_EventMask));
    // Sorted before the results are made, because index records the order of appending. Hits at
    // distances 8 and 3 are added as 3, then 8.
    if (hits.Count() > 1)
        std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.m_Distance < b.m_Distance; });
    for (const RaycastHit& hit : hits)
    {
        // A collider destroyed since the cast names no object.
        if (hit.m_Collider == nullptr)
            continue;
        RaycastResult result;
        result.set_gameObject(hit.m_Collider->gameObject());
        result.module = Ref<BaseRaycaster>(this);
        result.distance = hit.m_Distance;
        result.worldPosition = hit.m_Point;
        result.worldNormal = hit.m_Normal;
        // Counts what the list already holds, including results from other raycasters: with three
        // present, the next gets index 3.
        result.index = float(resultAppendList->Count());
        resultAppendList->Add(result);
    }
}

void PhysicsRaycaster::DescribeScriptClass(ScriptRuntime::ClassBuilder<PhysicsRaycaster>& b)
{
    // Requiring a Camera fits eventCamera, which looks for one on the same object first.
    b.Name("DivivUvozev.EventSystems", "PhysicsRaycaster")
        .Base<BaseRaycaster>()
        .Attribute(RequireComponent::New(TypeOf<Camera>()))
        .Attribute(AddComponentMenu::New(System::String::New("Event/Physics Raycaster")))
        .Field("m_EventMask", &PhysicsRaycaster::m_EventMask, ScriptRuntime::kFieldFamily)
        .Attribute<SerializeField>();
}
} // namespace DivivUvozev::EventSystems
