// Natives of DivivUvozev.Canvas.
#include "Runtime/Camera/Camera.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/UI/UIBindings.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/UI/Canvas.h"

namespace
{
namespace S = DivivUvozev;

// The natives that take an instance convert it here, so a bad one is handled in a single place.
// The unnamed namespace lets the other binding files have their own Self.
UI::Canvas& Self(S::Canvas* self) { return ScriptingObjectToChecked<UI::Canvas>(self); }

// Reads the effective mode, while the setter below writes the canvas's own setting, so a script
// may read back a different mode than it wrote. The plain casts need both enums to use the same
// numbers.
S::RenderMode GetRenderMode(S::Canvas* self) { return S::RenderMode(Self(self).GetEffectiveRenderMode()); }
void SetRenderMode(S::Canvas* self, S::RenderMode mode) { Self(self).SetRenderMode(int(mode)); }
// A canvas is a root exactly when it has no parent canvas.
bool GetIsRootCanvas(S::Canvas* self) { return Self(self).GetParentCanvas() == nullptr; }
Ref<S::Camera> GetWorldCamera(S::Canvas* self) { return ScriptingWrapperFor<S::Camera>(Self(self).GetRootCamera()); }
float GetScaleFactor(S::Canvas* self) { return Self(self).GetScaleFactor(); }
void SetScaleFactor(S::Canvas* self, float value) { Self(self).SetScaleFactor(value); }
float GetReferencePixelsPerUnit(S::Canvas* self) { return Self(self).GetReferencePixelsPerUnit(); }
void SetReferencePixelsPerUnit(S::Canvas* self, float value) { Self(self).SetReferencePixelsPerUnit(value); }
// Like the render mode, this reports the effective value and not just the canvas's own setting.
bool GetPixelPerfect(S::Canvas* self) { return Self(self).GetEffectivePixelPerfect(); }
int32_t GetRenderOrder(S::Canvas* self)
{
    // The canvas is converted before the manager is looked up, so a bad instance is noticed even
    // when there is no manager. Without a manager the order is 0.
    UI::Canvas& canvas = Self(self);
    UI::CanvasManager* manager = UI::GetCanvasManager();
    return manager ? manager->GetCanvasIndex(&canvas) : 0;
}
int32_t GetSortingOrder(S::Canvas* self) { return Self(self).GetSortingOrder(); }
int32_t GetCachedSortingLayerValue(S::Canvas* self) { return Self(self).GetCachedSortingLayerValue(); }
// The two default materials belong to no canvas, so these natives take no instance.
Ref<S::Material> GetDefaultCanvasMaterial() { return ScriptingWrapperFor<S::Material>(UI::Canvas::GetDefaultCanvasMaterial()); }
Ref<S::Material> GetDefaultCanvasTextMaterial()
{
    return ScriptingWrapperFor<S::Material>(UI::Canvas::GetDefaultCanvasTextMaterial());
}
} // namespace

void RegisterCanvasBindings()
{
    // The names must match the script class and method exactly, and the native's parameters must
    // match the script declaration, with the instance first for non-static methods. A new native
    // needs an entry here to be reachable from scripts.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Canvas::get_renderMode", &GetRenderMode},
        {"DivivUvozev.Canvas::set_renderMode", &SetRenderMode},
        {"DivivUvozev.Canvas::get_isRootCanvas", &GetIsRootCanvas},
        {"DivivUvozev.Canvas::get_worldCamera", &GetWorldCamera},
        {"DivivUvozev.Canvas::get_scaleFactor", &GetScaleFactor},
        {"DivivUvozev.Canvas::set_scaleFactor", &SetScaleFactor},
        {"DivivUvozev.Canvas::get_referencePixelsPerUnit", &GetReferencePixelsPerUnit},
        {"DivivUvozev.Canvas::set_referencePixelsPerUnit", &SetReferencePixelsPerUnit},
        {"DivivUvozev.Canvas::get_pixelPerfect", &GetPixelPerfect},
        {"DivivUvozev.Canvas::get_renderOrder", &GetRenderOrder},
        {"DivivUvozev.Canvas::get_sortingOrder", &GetSortingOrder},
        {"DivivUvozev.Canvas::get_cachedSortingLayerValue", &GetCachedSortingLayerValue},
        {"DivivUvozev.Canvas::GetDefaultCanvasMaterial", &GetDefaultCanvasMaterial},
        {"DivivUvozev.Canvas::GetDefaultCanvasTextMaterial", &GetDefaultCanvasTextMaterial},
    };
    RegisterInternalCalls(calls);
}
