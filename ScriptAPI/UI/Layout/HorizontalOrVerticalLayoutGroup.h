#pragma once
// DivivUvozev.UI.HorizontalOrVerticalLayoutGroup: children follow each other
// along one axis with a spacing and are sized across the other. Along the
// axis each child gets its min size lerped towards its preferred one, plus
// its share of the surplus by flexible size; a block that neither fills nor
// flexes is aligned as a whole.
#include "ScriptAPI/UI/Layout/LayoutGroup.h"

namespace DivivUvozev::UI
{
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float spacing() { return m_Spacing; }
    void set_spacing(float value) { SetProperty(m_Spacing, value); }
    bool childForceExpandWidth() { return m_ChildForceExpandWidth; }
    void set_childForceExpandWidth(bool value) { SetProperty(m_ChildForceExpandWidth, value); }
    bool childForceExpandHeight() { return m_ChildForceExpandHeight; }
    void set_childForceExpandHeight(bool value) { SetProperty(m_ChildForceExpandHeight, value); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<HorizontalOrVerticalLayoutGroup>& b);

    float m_Spacing = 0;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    struct ChildSizes
    {
        float min, preferred, flexible;
    };
    // The child's sizes on the axis, force expand applied; NaN reads as 0.
    ChildSizes SizesOf(const Ref<RectTransform>& child, int axis);
};
} // namespace DivivUvozev::UI
