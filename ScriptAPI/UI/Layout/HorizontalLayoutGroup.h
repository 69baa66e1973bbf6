/*
 * Turns the shared one-axis code into a row by passing isVertical as false throughout, so axis 0
 * stacks the children and axis 1 sizes them across.
 */
#pragma once
// DivivUvozev.UI.HorizontalLayoutGroup: a row: children left to right in sibling order.
#include "ScriptAPI/UI/Layout/HorizontalOrVerticalLayoutGroup.h"

namespace DivivUvozev::UI
{
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
public:
    void CalculateLayoutInputHorizontal() override
    {
        // Refills the child list that CalcAlongAxis walks next.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<HorizontalLayoutGroup>& b);
};
} // namespace DivivUvozev::UI
