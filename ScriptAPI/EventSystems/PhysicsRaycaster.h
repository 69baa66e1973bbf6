#pragma once
// DivivUvozev.EventSystems.PhysicsRaycaster: the raycaster for scene
// objects with 3D colliders, seen through the camera on its game object
// (else the main camera). Hits come nearest first.
#include "ScriptAPI/Core/LayerMask.h"
#include "ScriptAPI/EventSystems/BaseRaycaster.h"

namespace DivivUvozev::EventSystems
{
class PhysicsRaycaster : public BaseRaycaster
{
public:
    // The camera on this game object, refreshed when it was destroyed; else
    // the main camera.
    Ref<Camera> eventCamera() override;
    // The camera's depth truncated toward zero; 16777215 without a camera.
    virtual int32_t depth();
    // The camera's culling mask and the event mask; every layer without a camera.
    int32_t finalEventMask();
    LayerMask eventMask() const { return m_EventMask; }
    void set_eventMask(LayerMask value) { m_EventMask = value; }

    void Raycast(Ref<PointerEventData> eventData, Ref<RaycastResultList> resultAppendList) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PhysicsRaycaster>& b);

protected:
    static constexpr int32_t kNoEventMaskSet = -1;
    static constexpr int32_t kNoCameraDepth = 0xFFFFFF;

    static int32_t FinalEventMask(const Ref<Camera>& camera, LayerMask eventMask);
    // The camera's ray through the pointer and its length (far minus near plane).
    static Ray PointerRay(const Ref<Camera>& camera, Vector2 position, float& length);

    Ref<Camera> m_EventCamera;
    LayerMask m_EventMask = LayerMask(kNoEventMaskSet);
};
} // namespace DivivUvozev::EventSystems
