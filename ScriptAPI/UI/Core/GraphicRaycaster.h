#pragma once
// DivivUvozev.UI.GraphicRaycaster: the raycaster of one canvas. It answers
// with the registered graphics of its canvas under the pointer, front-most
// first, dropping graphics that face away from the camera. For a canvas seen
// through a camera, 3D and 2D colliders on the blocking layers nearer than a
// graphic hide it (blockingObjects); without an event camera nothing blocks.
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Core/LayerMask.h"
#include "ScriptAPI/EventSystems/BaseRaycaster.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/GraphicScreenRects.h"

namespace DivivUvozev::UI
{
class Graphic;

class GraphicRaycaster : public EventSystems::BaseRaycaster
{
public:
    enum class BlockingObjects : int32_t
    {
        None = 0,
        TwoD = 1,
        ThreeD = 2,
        All = 3,
    };
    using GraphicList = System::Collections::Generic::List<Ref<Graphic>>;

    GraphicRaycaster();

    bool ignoreReversedGraphics() const { return m_IgnoreReversedGraphics; }
    void set_ignoreReversedGraphics(bool value) { m_IgnoreReversedGraphics = value; }
    BlockingObjects blockingObjects() const { return m_BlockingObjects; }
    void set_blockingObjects(BlockingObjects value) { m_BlockingObjects = value; }

    // None for an overlay canvas and for a camera canvas without a camera.
    Ref<Camera> eventCamera() override;
    // An overlay canvas's sorting order and render order; otherwise no preference.
    int32_t sortOrderPriority() override;
    int32_t renderOrderPriority() override;
    void Raycast(Ref<EventSystems::PointerEventData> eventData, Ref<EventSystems::RaycastResultList> resultAppendList) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GraphicRaycaster>& b);

    bool m_IgnoreReversedGraphics = true;
    BlockingObjects m_BlockingObjects = BlockingObjects::None;
    LayerMask m_BlockingMask = LayerMask(kNoEventMaskSet);

protected:
    static constexpr int32_t kNoEventMaskSet = -1;

private:
    Ref<Canvas> canvas();
    // Appends the canvas's graphics hit at pointerPosition, greatest depth first.
    void Raycast(const Ref<Canvas>& canvas, const Ref<Camera>& eventCamera, Vector2 pointerPosition, GraphicList& results);
    static GraphicList& SortedGraphics();

public:
    static void ResetStatics();

private:
    // How far along the ray the nearest blocking collider lies; the largest
    // float when none blocks.
    float BlockingDistance(const Ref<Camera>& camera, const Ray& ray) const;

    Ref<Canvas> m_Canvas;
    Ref<GraphicList> m_RaycastResults;
    // Without an event camera most graphics are missed by a plain compare.
    GraphicScreenRects m_ScreenRects;
};

void RegisterGraphicRaycasterClass();
} // namespace DivivUvozev::UI
