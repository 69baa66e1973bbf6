#pragma once
// DivivUvozev.UI.LayoutGroup: the base of the components that arrange their
// object's child rect transforms. It keeps the padding and the child
// alignment, collects the children that take part (in the horizontal
// calculation), reports the totals its kind computes, and places one child
// along one axis from the group's left or top edge.
#include <vector>
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Core/TextGenerator.h"
#include "ScriptAPI/IMGUI/RectOffset.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/UIBase/UIBehaviour.h"
#include "ScriptAPI/UI/Core/LayoutInterfaces.h"

namespace DivivUvozev::UI
{
class LayoutGroup : public EventSystems::UIBehaviour, public ILayoutElement, public ILayoutGroup
{
public:
    LayoutGroup();

    Ref<RectOffset> padding() { return m_Padding; }
    // A new offset counts as a change even with equal sides.
    void set_padding(Ref<RectOffset> value) { SetProperty(m_Padding, std::move(value)); }
    TextAnchor childAlignment() { return m_ChildAlignment; }
    void set_childAlignment(TextAnchor value) { SetProperty(m_ChildAlignment, value); }

    // Collects the children; the kinds then compute their horizontal totals.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() override { return m_TotalMinSize.x; }
    float preferredWidth() override { return m_TotalPreferredSize.x; }
    float flexibleWidth() override { return m_TotalFlexibleSize.x; }
    float minHeight() override { return m_TotalMinSize.y; }
    float preferredHeight() override { return m_TotalPreferredSize.y; }
    float flexibleHeight() override { return m_TotalFlexibleSize.y; }
    int32_t layoutPriority() override { return 0; }

    void OnEnable() override;
    void OnDisable() override;
    // Only a root group (no group on the parent, enabled or not) marks itself.
    void OnRectTransformDimensionsChange() override;
    void OnDidApplyAnimationProperties() override { SetDirty(); }
    virtual void OnTransformChildrenChanged() { SetDirty(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LayoutGroup>& b);

    Ref<RectOffset> m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;

protected:
    Ref<RectTransform> rectTransform();
    const std::vector<Ref<RectTransform>>& rectChildren() const { return m_RectChildren; }

    float GetTotalMinSize(int axis) const { return m_TotalMinSize[axis]; }
    float GetTotalPreferredSize(int axis) const { return m_TotalPreferredSize[axis]; }
    float GetTotalFlexibleSize(int axis) const { return m_TotalFlexibleSize[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Padding plus the alignment's share of the surplus (negative when the block overflows).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding);
    // Anchors rect to the group's left (axis 0) or top (axis 1) edge, pos from it, size long.
    void SetChildAlongAxis(const Ref<RectTransform>& rect, int axis, float pos, float size);
    void SetDirty();
    // The padding's sides on an axis; a padding set to none reads as all zero.
    float PaddingStart(int axis);
    float PaddingTotal(int axis);

    // Store and mark only on a change: values by value, Vector2 exactly per
    // component, the padding by identity.
    template <class T>
    void SetProperty(T& currentValue, T newValue)
    {
        if (currentValue == newValue)
            return;
        currentValue = newValue;
        SetDirty();
    }
    void SetProperty(Vector2& currentValue, Vector2 newValue);
    void SetProperty(Ref<RectOffset>& currentValue, Ref<RectOffset> newValue);

    DrivenRectTransformTracker m_Tracker;

private:
    Ref<RectTransform> m_Rect;
    Vector2 m_TotalMinSize;
    Vector2 m_TotalPreferredSize;
    Vector2 m_TotalFlexibleSize;
    std::vector<Ref<RectTransform>> m_RectChildren;
};
} // namespace DivivUvozev::UI
