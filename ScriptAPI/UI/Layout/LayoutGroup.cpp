/*
 * Holds what the layout groups share: collecting children, storing totals, aligning a block and
 * placing one child on one axis. A derived group fills the child list in its horizontal
 * calculation, stores totals per axis, then asks GetStartOffset for a position and passes it to
 * SetChildAlongAxis. Changes to settings, children or size lead to a rebuild request for the
 * group's own rect transform.
 */
#include "ScriptAPI/UI/Layout/LayoutGroup.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/UI/Core/LayoutChildren.h"
#include "ScriptAPI/UI/Core/LayoutRebuilder.h"

namespace DivivUvozev::UI
{
LayoutGroup::LayoutGroup() : m_Padding(MakeRef<RectOffset>()) {}

// Looked up on first use and then kept, so callers in the layout passes don't repeat the cast.
Ref<RectTransform> LayoutGroup::rectTransform()
{
    if (m_Rect == nullptr)
        m_Rect = As<RectTransform>(transform());
    return m_Rect;
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // The list is kept for the later passes. The tracker is cleared here and filled again as
    // children are placed, so a child that no longer takes part drops out of it.
    CollectLayoutChildren(rectTransform(), m_RectChildren);
    m_Tracker.Clear();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    // Index 0 is x and index 1 is y, which the width and height getters read.
    m_TotalMinSize[axis] = totalMin;
    m_TotalPreferredSize[axis] = totalPreferred;
    m_TotalFlexibleSize[axis] = totalFlexible;
}

float LayoutGroup::PaddingStart(int axis)
{
    if (!m_Padding.Get())
        return 0;
    return static_cast<float>(axis == 0 ? m_Padding->left() : m_Padding->top());
}

float LayoutGroup::PaddingTotal(int axis)
{
    if (!m_Padding.Get())
        return 0;
    return static_cast<float>(axis == 0 ? m_Padding->horizontal() : m_Padding->vertical());
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding)
{
    // The caller's size excludes padding, so both sides are added before comparing with the rect.
    float required = requiredSpaceWithoutPadding + PaddingTotal(axis);
    Rect rect = rectTransform()->rect();
    float available = axis == 0 ? rect.width() : rect.height();
    float surplus = available - required;
    int32_t anchor = static_cast<int32_t>(m_ChildAlignment);
    // The alignment value counts three per row, so the remainder gives the column and the quotient
    // the row, worth 0, 0.5 or 1 of the surplus. Value 4 gives 0.5 on both axes: a surplus of 100
    // moves the block by 50.
    float factor = axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
    return PaddingStart(axis) + surplus * factor;
}

void LayoutGroup::SetChildAlongAxis(const Ref<RectTransform>& rect, int axis, float pos, float size)
{
    if (rect == nullptr)
        return;
    // Anchors, position and size are registered as driven before they are written.
    m_Tracker.Add(this, rect,
                  static_cast<DrivenTransformProperties>(static_cast<int32_t>(DrivenTransformProperties::Anchors) |
                                                         static_cast<int32_t>(DrivenTransformProperties::AnchoredPosition) |
                                                         static_cast<int32_t>(DrivenTransformProperties::SizeDelta)));
    rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetDirty()
{
    // An inactive group requests nothing; OnEnable marks it when it comes back.
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

// Compares the components with plain equality, so even a tiny difference is stored and marked.
void LayoutGroup::SetProperty(Vector2& currentValue, Vector2 newValue)
{
    if (currentValue.x == newValue.x && currentValue.y == newValue.y)
        return;
    currentValue = newValue;
    SetDirty();
}

void LayoutGroup::SetProperty(Ref<RectOffset>& currentValue, Ref<RectOffset> newValue)
{
    // Changing the sides of the offset already held and storing it again marks nothing, since the
    // pointer is the same.
    if (currentValue.Get() == newValue.Get())
        return;
    currentValue = std::move(newValue);
    SetDirty();
}

void LayoutGroup::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

// The engine already reports the component inactive here, so the layout is
// marked without the activity test.
void LayoutGroup::OnDisable()
{
    // Gives up the driven properties first, as a disabled group no longer controls its children.
    m_Tracker.Clear();
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisable();
}

void LayoutGroup::OnRectTransformDimensionsChange()
{
    UIBehaviour::OnRectTransformDimensionsChange();
    Ref<Transform> parent = transform()->parent();
    // A parent group resizes this one while placing it, and marking on that change would request
    // another rebuild. The null test comes first because a root object has no parent to query.
    if (parent == nullptr || parent->GetComponent(TypeOf<ILayoutGroup>()) == nullptr)
        SetDirty();
}

// Derived groups inherit these fields and messages through their base entry. The former name lets
// data saved as m_Alignment load into m_ChildAlignment.
void LayoutGroup::DescribeScriptClass(ScriptRuntime::ClassBuilder<LayoutGroup>& b)
{
    constexpr uint32_t kSerialized = ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev.UI", "LayoutGroup")
        .Base<EventSystems::UIBehaviour>()
        .Flags(ScriptRuntime::kClassAbstract)
        .Implements<ILayoutElement>()
        .Implements<ILayoutController>()
        .Implements<ILayoutGroup>()
        .Attribute<DisallowMultipleComponent>()
        .Attribute(RequireComponent::New(TypeOf<RectTransform>()))
        .Attribute<ExecuteInEditMode>()
        .Field("m_Padding", &LayoutGroup::m_Padding, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_ChildAlignment", &LayoutGroup::m_ChildAlignment, kSerialized)
        .Attribute<SerializeField>()
        .Attribute(FormerlySerializedAsAttribute::New("m_Alignment"))
        .Method<&LayoutGroup::OnEnable>("OnEnable")
        .Method<&LayoutGroup::OnDisable>("OnDisable")
        .Method<&LayoutGroup::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange")
        .Method<&LayoutGroup::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties")
        .Method<&LayoutGroup::OnTransformChildrenChanged>("OnTransformChildrenChanged");
}
} // namespace DivivUvozev::UI
