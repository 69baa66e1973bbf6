#pragma once
// DivivUvozev.EventSystems.Physics2DRaycaster: the raycaster for scene
// objects with 2D colliders. Hits keep the 2D physics' order and carry the
// sorting layer and order of the hit object's sprite renderer, so sprites
// sort as they are drawn.
#include "ScriptAPI/EventSystems/PhysicsRaycaster.h"

namespace DivivUvozev::EventSystems
{
class Physics2DRaycaster : public PhysicsRaycaster
{
public:
    void Raycast(Ref<PointerEventData> eventData, Ref<RaycastResultList> resultAppendList) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Physics2DRaycaster>& b);
};
} // namespace DivivUvozev::EventSystems
