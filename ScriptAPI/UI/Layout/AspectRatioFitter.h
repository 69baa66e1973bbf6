#pragma once
// DivivUvozev.UI.AspectRatioFitter: keeps its own rect transform at a
// width-to-height ratio, deriving one side from the other or fitting into or
// covering the parent rect. Applied at once on its own changes, outside the
// layout rebuild. A ratio that is not positive and finite leaves the rect as
// it is.
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UIBase/UIBehaviour.h"
#include "ScriptAPI/UI/Core/LayoutInterfaces.h"

namespace DivivUvozev::UI
{
class AspectRatioFitter : public EventSystems::UIBehaviour, public ILayoutSelfController
{
public:
    enum class AspectMode : int32_t
    {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4,
    };

    AspectMode aspectMode() { return m_AspectMode; }
    void set_aspectMode(AspectMode value);
    float aspectRatio() { return m_AspectRatio; }
    void set_aspectRatio(float value);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { UpdateRect(); }
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AspectRatioFitter>& b);

    AspectMode m_AspectMode = AspectMode::None;
    float m_AspectRatio = 1;

protected:
    void SetDirty() { UpdateRect(); }

private:
    Ref<RectTransform> rectTransform();
    void UpdateRect();
    Vector2 GetParentSize();

    Ref<RectTransform> m_Rect;
    DrivenRectTransformTracker m_Tracker;
};
} // namespace DivivUvozev::UI
