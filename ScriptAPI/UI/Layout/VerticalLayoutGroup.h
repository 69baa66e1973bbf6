/*
 * Turns the four layout passes into calls on the shared base, with axis 0 for width, 1 for height
 * and a constant true that selects the column arrangement.
 */
#pragma once
// DivivUvozev.UI.VerticalLayoutGroup: a column: children top to bottom in sibling order.
#include "ScriptAPI/UI/Layout/HorizontalOrVerticalLayoutGroup.h"

namespace DivivUvozev::UI
{
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    void CalculateLayoutInputHorizontal() override
    {
        // LayoutGroup's own step runs before axis 0 is calculated; the vertical pass does not
        // repeat it.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<VerticalLayoutGroup>& b);
};
} // namespace DivivUvozev::UI
