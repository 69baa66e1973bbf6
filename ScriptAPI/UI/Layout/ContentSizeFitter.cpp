/*
 * Resizes a rect transform to its own minimum or preferred size, separately on each axis. Changes
 * and enabling do not resize at once; they mark the rect for a layout rebuild, and the sizes are
 * written when the rebuild calls the layout methods. The horizontal step must run before the
 * vertical one, because it clears the claims of both axes.
 */
#include "ScriptAPI/UI/Layout/ContentSizeFitter.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/UIBase/SetPropertyUtility.h"
#include "ScriptAPI/UI/Core/LayoutRebuilder.h"
#include "ScriptAPI/UI/Core/LayoutUtility.h"

namespace DivivUvozev::UI
{
void ContentSizeFitter::set_horizontalFit(FitMode value)
{
    if (SetPropertyUtility::SetStruct(m_HorizontalFit, value))
        SetDirty();
}

void ContentSizeFitter::set_verticalFit(FitMode value)
{
    if (SetPropertyUtility::SetStruct(m_VerticalFit, value))
        SetDirty();
}

Ref<RectTransform> ContentSizeFitter::rectTransform()
{
    if (m_Rect == nullptr)
        m_Rect = As<RectTransform>(transform());
    return m_Rect;
}

void ContentSizeFitter::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void ContentSizeFitter::OnDisable()
{
    m_Tracker.Clear();
    // Marks directly and not through SetDirty, whose IsActive test could drop the request while
    // the component is going inactive.
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisable();
}

void ContentSizeFitter::SetDirty()
{
    // A change made while inactive is not lost, since OnEnable marks the rect again.
    if (!IsActive())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::SetLayoutHorizontal()
{
    // Clearing in the vertical step as well would drop the width claim just made here.
    m_Tracker.Clear();
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis)
{
    // Axis 0 is horizontal and 1 vertical, matching the cast to RectTransform::Axis below.
    FitMode fit = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    // Leaves before the claim, so an unconstrained side stays free for others to set.
    if (fit == FitMode::Unconstrained)
        return;
    Ref<RectTransform> rect = rectTransform();
    m_Tracker.Add(this, rect, axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
    rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::DescribeScriptClass(ScriptRuntime::ClassBuilder<ContentSizeFitter>& b)
{
    constexpr uint32_t kSerialized = ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev.UI", "ContentSizeFitter")
        .Base<EventSystems::UIBehaviour>()
        .Implements<ILayoutController>()
        .Implements<ILayoutSelfController>()
        .Attribute(RequireComponent::New(TypeOf<RectTransform>()))
        .Attribute<ExecuteInEditMode>()
        .Attribute(AddComponentMenu::New(System::String::New("Layout/Content Size Fitter"), 141))
        .Field("m_HorizontalFit", &ContentSizeFitter::m_HorizontalFit, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_VerticalFit", &ContentSizeFitter::m_VerticalFit, kSerialized)
        .Attribute<SerializeField>()
        .Method<&ContentSizeFitter::OnEnable>("OnEnable")
        .Method<&ContentSizeFitter::OnDisable>("OnDisable")
        .Method<&ContentSizeFitter::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange");
}
} // namespace DivivUvozev::UI
