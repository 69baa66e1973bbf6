/*
 * Forwards the canvas properties and default materials to native engine calls. A slot pairs a C++
 * signature with the script signature that names the native, the slot table hands them out for
 * registration, and the methods call through them. Slots must therefore be bound before a method
 * here is used. The willRenderCanvases event does not pass through a slot; its handlers live on
 * the script side.
 */
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/UI/UIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<RenderMode(Canvas*)> s_GetRenderMode{"DivivUvozev.Canvas::get_renderMode()"};
// The parameter list in the text must agree with the template's. RenderMode has int32_t as its
// underlying type, so it is passed as a 32-bit integer while the text gives the enum's script
// name.
InternalCall<void(Canvas*, RenderMode)> s_SetRenderMode{"DivivUvozev.Canvas::set_renderMode(DivivUvozev.RenderMode)"};
InternalCall<bool(Canvas*)> s_GetIsRootCanvas{"DivivUvozev.Canvas::get_isRootCanvas()"};
InternalCall<Ref<Camera>(Canvas*)> s_GetWorldCamera{"DivivUvozev.Canvas::get_worldCamera()"};
InternalCall<float(Canvas*)> s_GetScaleFactor{"DivivUvozev.Canvas::get_scaleFactor()"};
InternalCall<void(Canvas*, float)> s_SetScaleFactor{"DivivUvozev.Canvas::set_scaleFactor(System.Single)"};
InternalCall<float(Canvas*)> s_GetReferencePixelsPerUnit{"DivivUvozev.Canvas::get_referencePixelsPerUnit()"};
InternalCall<void(Canvas*, float)> s_SetReferencePixelsPerUnit{
    "DivivUvozev.Canvas::set_referencePixelsPerUnit(System.Single)"};
InternalCall<bool(Canvas*)> s_GetPixelPerfect{"DivivUvozev.Canvas::get_pixelPerfect()"};
InternalCall<int32_t(Canvas*)> s_GetRenderOrder{"DivivUvozev.Canvas::get_renderOrder()"};
InternalCall<int32_t(Canvas*)> s_GetSortingOrder{"DivivUvozev.Canvas::get_sortingOrder()"};
InternalCall<int32_t(Canvas*)> s_GetCachedSortingLayerValue{"DivivUvozev.Canvas::get_cachedSortingLayerValue()"};
// Static in script, so the signature has no Canvas pointer, unlike the instance calls above.
InternalCall<Ref<Material>()> s_GetDefaultCanvasMaterial{"DivivUvozev.Canvas::GetDefaultCanvasMaterial()"};
InternalCall<Ref<Material>()> s_GetDefaultCanvasTextMaterial{"DivivUvozev.Canvas::GetDefaultCanvasTextMaterial()"};

// In the order the natives are registered.
InternalCallSlot* const kCanvasSlots[] = {&s_GetRenderMode, &s_SetRenderMode, &s_GetIsRootCanvas, &s_GetWorldCamera,
                                          &s_GetScaleFactor, &s_SetScaleFactor, &s_GetReferencePixelsPerUnit,
                                          &s_SetReferencePixelsPerUnit, &s_GetPixelPerfect, &s_GetRenderOrder,
                                          &s_GetSortingOrder, &s_GetCachedSortingLayerValue,
                                          &s_GetDefaultCanvasMaterial, &s_GetDefaultCanvasTextMaterial};
} // namespace

// The table has static storage, so it outlives this call. A slot added above must be added to the
// table too, or it is left out of this list.
InternalCallList CanvasInternalCalls() { return kCanvasSlots; }

RenderMode Canvas::renderMode() { return s_GetRenderMode(this); }
// The value written need not be the value read back: after setting ScreenSpaceCamera (1) on a
// canvas with no camera, renderMode() gives ScreenSpaceOverlay (0).
void Canvas::set_renderMode(RenderMode value) { s_SetRenderMode(this, value); }
bool Canvas::isRootCanvas() { return s_GetIsRootCanvas(this); }
Ref<Camera> Canvas::worldCamera() { return s_GetWorldCamera(this); }
float Canvas::scaleFactor() { return s_GetScaleFactor(this); }
void Canvas::set_scaleFactor(float value) { s_SetScaleFactor(this, value); }
float Canvas::referencePixelsPerUnit() { return s_GetReferencePixelsPerUnit(this); }
void Canvas::set_referencePixelsPerUnit(float value) { s_SetReferencePixelsPerUnit(this, value); }
bool Canvas::pixelPerfect() { return s_GetPixelPerfect(this); }
int32_t Canvas::renderOrder() { return s_GetRenderOrder(this); }
int32_t Canvas::sortingOrder() { return s_GetSortingOrder(this); }
int32_t Canvas::cachedSortingLayerValue() { return s_GetCachedSortingLayerValue(this); }
Ref<Material> Canvas::GetDefaultCanvasMaterial() { return s_GetDefaultCanvasMaterial(); }
Ref<Material> Canvas::GetDefaultCanvasTextMaterial() { return s_GetDefaultCanvasTextMaterial(); }

void Canvas::DescribeScriptClass(ScriptRuntime::ClassBuilder<Canvas>& b)
{
    // Both names lead to the same handlers, since ForceUpdateCanvases just calls
    // SendWillRenderCanvases. A forced update thus runs them in addition to the engine's own
    // calls.
    b.Name("DivivUvozev", "Canvas").Base<Behaviour>()
        .Method<&Canvas::SendWillRenderCanvases>("SendWillRenderCanvases")
        .Method<&Canvas::ForceUpdateCanvases>("ForceUpdateCanvases");
}
} // namespace DivivUvozev
