#pragma once
// DivivUvozev.UI.Mask: clips everything below it to the shape of the graphic
// on its own object. Its graphic's canvas renderer draws as a stencil mask;
// the graphics below test the stencil. It can hide its graphic's colour and
// limits pointer hits to its rect, enabled or not.
#include "ScriptAPI/UIBase/UIBehaviour.h"
#include "ScriptAPI/UI/CanvasRaycastFilter.h"
#include "ScriptAPI/UI/Core/Graphic.h"
#include "ScriptAPI/UI/Core/GraphicInterfaces.h"
#include "ScriptAPI/UI/Core/MaskInterfaces.h"

namespace DivivUvozev::UI
{
class Mask : public EventSystems::UIBehaviour,
             public IGraphicEnabledDisabled,
             public IMaterialModifier,
             public IMask,
             public ICanvasRaycastFilter
{
public:
    bool showMaskGraphic() { return m_ShowMaskGraphic; }
    void set_showMaskGraphic(bool value);
    Ref<RectTransform> rectTransform();

    bool MaskEnabled() override;
    void OnSiblingGraphicEnabledDisabled() override { NotifyMaskStateChanged(); }
    bool IsRaycastLocationValid(Vector2 sp, Ref<Camera> eventCamera) override;
    // A colour-masked copy of baseMaterial while active; each call destroys
    // the previous copy.
    Ref<Material> GetModifiedMaterial(Ref<Material> baseMaterial) override;

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Mask>& b);

    bool m_ShowMaskGraphic = true;

private:
    Ref<Graphic> graphic();
    void NotifyMaskStateChanged();
    void DestroyRenderMaterial();

    Ref<Material> m_RenderMaterial;
    Ref<Graphic> m_Graphic;
    Ref<RectTransform> m_RectTransform;
};
} // namespace DivivUvozev::UI
