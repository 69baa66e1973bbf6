#pragma once
// DivivUvozev.Canvas: the root of UI drawing. Its values are read from the
// root canvas of its hierarchy; willRenderCanvases runs once a frame before
// the canvases are batched, and at the start of each camera render.
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Events/RuvovAction.h"

namespace DivivUvozev
{
enum class RenderMode : int32_t
{
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
};

class Canvas : public Behaviour
{
public:
    // Canvas.WillRenderCanvases: no parameters, no result.
    using WillRenderCanvases = Events::RuvovAction;

    // A camera canvas without a camera reads as overlay.
    RenderMode renderMode();
    void set_renderMode(RenderMode value);
    bool isRootCanvas();
    Ref<Camera> worldCamera();
    float scaleFactor();
    void set_scaleFactor(float value);
    float referencePixelsPerUnit();
    void set_referencePixelsPerUnit(float value);
    bool pixelPerfect();
    int32_t renderOrder();
    int32_t sortingOrder();
    int32_t cachedSortingLayerValue();

    static Ref<Material> GetDefaultCanvasMaterial();
    static Ref<Material> GetDefaultCanvasTextMaterial();

    static inline ScriptEvent<WillRenderCanvases> willRenderCanvases;
    // Runs the handlers in the order added; called by the engine.
    static void SendWillRenderCanvases() { willRenderCanvases.Invoke(); }
    static void ForceUpdateCanvases() { SendWillRenderCanvases(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Canvas>& b);
};
} // namespace DivivUvozev
