#pragma once
// DivivUvozev.UI.ContentSizeFitter: sizes its own rect transform to the min
// or preferred size its object's layout elements report, per axis, inside
// the layout rebuild (before the object's other controllers run).
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UIBase/UIBehaviour.h"
#include "ScriptAPI/UI/Core/LayoutInterfaces.h"

namespace DivivUvozev::UI
{
class ContentSizeFitter : public EventSystems::UIBehaviour, public ILayoutSelfController
{
public:
    enum class FitMode : int32_t
    {
        Unconstrained = 0,
        MinSize = 1,
        PreferredSize = 2,
    };

    FitMode horizontalFit() { return m_HorizontalFit; }
    void set_horizontalFit(FitMode value);
    FitMode verticalFit() { return m_VerticalFit; }
    void set_verticalFit(FitMode value);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override { HandleSelfFittingAlongAxis(1); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ContentSizeFitter>& b);

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;

protected:
    void SetDirty();

private:
    Ref<RectTransform> rectTransform();
    // Any mode but MinSize fits the preferred size.
    void HandleSelfFittingAlongAxis(int axis);

    Ref<RectTransform> m_Rect;
    DrivenRectTransformTracker m_Tracker;
};
} // namespace DivivUvozev::UI
