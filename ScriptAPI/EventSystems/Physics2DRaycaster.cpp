/*
 * Casts the pointer's ray into the 2D physics world and appends one result for each hit that still
 * has a collider. Camera, ray length and layer mask come from the PhysicsRaycaster base; the hits
 * stay in the order the physics call returns.
 */
#include "ScriptAPI/EventSystems/Physics2DRaycaster.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace DivivUvozev::EventSystems
{
void Physics2DRaycaster::Raycast(Ref<PointerEventData> eventData, Ref<RaycastResultList> resultAppendList)
{
    Ref<Camera> camera = eventCamera();
    if (camera == nullptr)
        return;
    float length = 0;
    const Ray ray = PointerRay(camera, eventData->position, length);
    // Only x and y of the ray are used. A ray from (2, 3, -10) along (0, 0, 1) becomes a cast from
    // (2, 3) with direction (0, 0).
    System::ArrayOf<RaycastHit2D> hits =
        Physics2D::RaycastAll(Vector2(ray.m_Origin.x, ray.m_Origin.y), Vector2(ray.m_Direction.x, ray.m_Direction.y), length,
                              FinalEventMask(camera, m_EventMask));
    if (hits.Count() == 0)
        return;
    const Vector3 cameraPosition = camera->transform()->position();
    for (const RaycastHit2D& hit : hits)
    {
        if (hit.m_Collider == nullptr)
            continue;
        Ref<GameObject> go = hit.m_Collider->gameObject();
        Ref<SpriteRenderer> sprite = go->GetComponent<SpriteRenderer>();
        RaycastResult result;
        result.set_gameObject(go);
        result.module = Ref<BaseRaycaster>(this);
        // Measured to the object's position, not to the point hit: with the camera at z -10 and an
        // object straight ahead at z 5, the distance is 15.
        result.distance = Vector3::Distance(cameraPosition, go->transform()->position());
        // A 2D hit has no depth, so z is set to 0 here and in the normal.
        result.worldPosition = Vector3(hit.m_Point.x, hit.m_Point.y, 0);
        result.worldNormal = Vector3(hit.m_Normal.x, hit.m_Normal.y, 0);
        result.index = float(resultAppendList->Count());
        // An object without a sprite renderer gets layer 0 and order 0.
        result.sortingLayer = sprite != nullptr ? sprite->sortingLayerID() : 0;
        result.sortingOrder = sprite != nullptr ? sprite->sortingOrder() : 0;
        resultAppendList->Add(result);
    }
}

void Physics2DRaycaster::DescribeScriptClass(ScriptRuntime::ClassBuilder<Physics2DRaycaster>& b)
{
    b.Name("DivivUvozev.EventSystems", "Physics2DRaycaster")
        .Base<PhysicsRaycaster>()
        .Attribute(RequireComponent::New(TypeOf<Camera>()))
        .Attribute(AddComponentMenu::New(System::String::New("Event/Physics 2D Raycaster")));
}
} // namespace DivivUvozev::EventSystems
