/*
 * Sums up and places children that follow each other on one axis. CalcAlongAxis stores the totals
 * for an axis, and SetChildrenAlongAxis reads them back to share out the actual size, so the
 * calculation must come first for the same axis. Both ask SizesOf for the child's sizes, which
 * keeps force expand consistent between them.
 */
#include "ScriptAPI/UI/Layout/HorizontalOrVerticalLayoutGroup.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/UI/Core/LayoutUtility.h"

namespace DivivUvozev::UI
{
// Force expand raises the flexible size to at least 1, so a child reporting 0 takes a share while
// one reporting 3 keeps its 3.
HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const Ref<RectTransform>& child, int axis)
{
    // The utility never answers NaN: elements answering it are passed over.
    LayoutUtility::Sizes found = LayoutUtility::GetSizes(child, axis);
    ChildSizes sizes{found.min, found.preferred, found.flexible};
    if (axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight)
        sizes.flexible = Mathf::Max(sizes.flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    float pad = PaddingTotal(axis);
    float totalMin = pad;
    float totalPreferred = pad;
    float totalFlexible = 0;
    // True when the axis is not the stacking one: axis 1 for a row, axis 0 for a column.
    bool across = isVertical ^ (axis == 1);
    for (const Ref<RectTransform>& child : rectChildren())
    {
        ChildSizes sizes = SizesOf(child, axis);
        if (across)
        {
            // Across the stack the largest child decides, with padding counted once per candidate.
            totalMin = Mathf::Max(sizes.min + pad, totalMin);
            totalPreferred = Mathf::Max(sizes.preferred + pad, totalPreferred);
            totalFlexible = Mathf::Max(sizes.flexible, totalFlexible);
        }
        else
        {
            totalMin += sizes.min + m_Spacing;
            totalPreferred += sizes.preferred + m_Spacing;
            totalFlexible += sizes.flexible;
        }
    }
    if (!across && !rectChildren().empty())
    {
        // The loop added a spacing after the last child too; an empty group added none, hence the
        // test.
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    totalPreferred = Mathf::Max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    Rect rect = rectTransform()->rect();
    float size = axis == 0 ? rect.width() : rect.height();
    bool across = isVertical ^ (axis == 1);
    if (across)
    {
        float inner = size - PaddingTotal(axis);
        for (const Ref<RectTransform>& child : rectChildren())
        {
            ChildSizes sizes = SizesOf(child, axis);
            // With a size of 100, padding of 20 and a child of min 20 and preferred 50, the child
            // gets 50, or the whole inner 80 if it is flexible.
            float childSize = Mathf::Clamp(inner, sizes.min, sizes.flexible > 0 ? size : sizes.preferred);
            SetChildAlongAxis(child, axis, GetStartOffset(axis, childSize), childSize);
        }
        return;
    }

    float totalMin = GetTotalMinSize(axis);
    float totalPreferred = GetTotalPreferredSize(axis);
    float totalFlexible = GetTotalFlexibleSize(axis);
    float pos = PaddingStart(axis);
    // Alignment matters only when nothing flexes and room is left over. The stored total includes
    // padding, which GetStartOffset adds again, so it is taken off first.
    if (totalFlexible == 0 && totalPreferred < size)
        pos = GetStartOffset(axis, totalPreferred - PaddingTotal(axis));
    float lerp = 0;
    // Equal totals would divide by zero. With min 100, preferred 200 and a size of 150, children
    // get halfway from min to preferred.
    if (totalMin != totalPreferred)
        lerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    float multiplier = 0;
    // Surplus per unit of flexible size: 300 against a preferred 200 with a flexible total of 2
    // gives 50 per unit.
    if (size > totalPreferred && totalFlexible > 0)
        multiplier = (size - totalPreferred) / totalFlexible;
    for (const Ref<RectTransform>& child : rectChildren())
    {
        ChildSizes sizes = SizesOf(child, axis);
        float childSize = Mathf::Lerp(sizes.min, sizes.preferred, lerp) + sizes.flexible * multiplier;
        SetChildAlongAxis(child, axis, pos, childSize);
        pos += childSize + m_Spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::DescribeScriptClass(ScriptRuntime::ClassBuilder<HorizontalOrVerticalLayoutGroup>& b)
{
    constexpr uint32_t kSerialized = ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev.UI", "HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Flags(ScriptRuntime::kClassAbstract)
        .Field("m_Spacing", &HorizontalOrVerticalLayoutGroup::m_Spacing, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_ChildForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandWidth, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_ChildForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_ChildForceExpandHeight, kSerialized)
        .Attribute<SerializeField>();
}
} // namespace DivivUvozev::UI
