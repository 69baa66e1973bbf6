#pragma once
// DivivUvozev.UI.MaskableGraphic: a graphic that draws with a shared
// stencil-testing copy of its material while enabled masks lie above it. The
// depth of those masks is found again only after an enable, a parent change
// or a mask's change.
#include "ScriptAPI/UI/Core/Graphic.h"
#include "ScriptAPI/UI/Core/MaskInterfaces.h"

namespace DivivUvozev::UI
{
class MaskableGraphic : public Graphic, public IMaskable
{
public:
    bool maskable() { return m_Maskable; }
    void set_maskable(bool value);

    Ref<Material> material() override;
    void SetMaterialDirty() override;
    virtual void ParentMaskStateChanged() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MaskableGraphic>& b);

protected:
    Ref<Material> m_MaskMaterial;
    bool m_IncludeForMasking = false;
    int32_t m_StencilValue = 0;
    bool m_ShouldRecalculate = true;

private:
    void RecalculateMasking();
    void ReleaseMaskMaterial();

    bool m_Maskable = true;
};
} // namespace DivivUvozev::UI
