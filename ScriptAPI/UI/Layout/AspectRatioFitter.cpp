/*
 * Sizes a rect transform from one aspect ratio by writing to it directly. Setters, enabling and
 * dimension changes all end in UpdateRect, which drops the old claims on the driven properties,
 * checks mode and ratio, then claims and writes what the mode needs. The layout passes do nothing
 * for this component; a rebuild is requested only when it is disabled.
 */
#include "ScriptAPI/UI/Layout/AspectRatioFitter.h"
#include <cmath>
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/UIBase/SetPropertyUtility.h"
#include "ScriptAPI/UI/Core/LayoutRebuilder.h"

namespace DivivUvozev::UI
{
namespace
{
constexpr int32_t Flags(DrivenTransformProperties a, DrivenTransformProperties b, DrivenTransformProperties c)
{
    // A scoped enum has no built-in bitwise or, so the flags are joined as integers and the caller
    // casts the result back.
    return static_cast<int32_t>(a) | static_cast<int32_t>(b) | static_cast<int32_t>(c);
}
} // namespace

void AspectRatioFitter::set_aspectMode(AspectMode value)
{
    // An unchanged value costs no update. While the component is inactive the new value is just
    // stored, and OnEnable applies it later.
    if (SetPropertyUtility::SetStruct(m_AspectMode, value))
        SetDirty();
}

void AspectRatioFitter::set_aspectRatio(float value)
{
    if (SetPropertyUtility::SetStruct(m_AspectRatio, value))
        SetDirty();
}

Ref<RectTransform> AspectRatioFitter::rectTransform()
{
    if (m_Rect == nullptr)
        m_Rect = As<RectTransform>(transform());
    return m_Rect;
}

void AspectRatioFitter::OnEnable()
{
    UIBehaviour::OnEnable();
    SetDirty();
}

void AspectRatioFitter::OnDisable()
{
    // Gives up the claims on the rect's properties. No earlier size is written back here; the
    // rebuild request lets the surrounding layout settle again.
    m_Tracker.Clear();
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
    UIBehaviour::OnDisable();
}

Vector2 AspectRatioFitter::GetParentSize()
{
    Ref<RectTransform> parent = As<RectTransform>(rectTransform()->parent());
    if (parent == nullptr)
        return Vector2();
    Rect rect = parent->rect();
    return Vector2(rect.width(), rect.height());
}

void AspectRatioFitter::UpdateRect()
{
    if (!IsActive())
        return;
    // Comes before the mode and ratio checks, so that switching to None or to an unusable ratio
    // also releases what the previous mode had claimed.
    m_Tracker.Clear();
    float ratio = m_AspectRatio;
    // Written as !(ratio > 0) so that NaN is caught as well as zero and negative values.
    if (m_AspectMode == AspectMode::None || !(ratio > 0) || !std::isfinite(ratio))
        return;
    Ref<RectTransform> rect = rectTransform();
    switch (m_AspectMode)
    {
    case AspectMode::WidthControlsHeight:
    {
        m_Tracker.Add(this, rect, DrivenTransformProperties::SizeDeltaY);
        // Width 300 at ratio 1.5 gives height 200. A tiny ratio can overflow the division, and the
        // height is then left as it was.
        float height = rect->rect().width() / ratio;
        if (std::isfinite(height))
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
        break;
    }
    case AspectMode::HeightControlsWidth:
    {
        m_Tracker.Add(this, rect, DrivenTransformProperties::SizeDeltaX);
        float width = rect->rect().height() * ratio;
        if (std::isfinite(width))
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
        break;
    }
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent:
    {
        m_Tracker.Add(this, rect,
                      static_cast<DrivenTransformProperties>(Flags(DrivenTransformProperties::Anchors,
                                                                   DrivenTransformProperties::AnchoredPosition,
                                                                   DrivenTransformProperties::SizeDelta)));
        // The anchors go to the parent's corners first, because the size delta computed below is
        // measured against them.
        rect->set_anchorMin(Vector2(0, 0));
        rect->set_anchorMax(Vector2(1, 1));
        rect->set_anchoredPosition(Vector2(0, 0));
        // With the stretched anchors a size delta is the wanted size less the parent's.
        Vector2 parent = GetParentSize();
        Vector2 sizeDelta;
        // True when the parent is wider than the ratio asks for. A 400 by 200 parent at ratio 1 is
        // wide, since 200 * 1 < 400. FitInParent then narrows the width by 400 - 200, giving 200
        // by 200; EnvelopeParent raises the height by 400 - 200, giving 400 by 400. The side whose
        // delta stays zero matches the parent.
        bool wide = parent.y * ratio < parent.x;
        if (wide != (m_AspectMode == AspectMode::FitInParent))
            sizeDelta.y = parent.x / ratio - parent.y;
        else
            sizeDelta.x = parent.y * ratio - parent.x;
        if (std::isfinite(sizeDelta.x) && std::isfinite(sizeDelta.y))
            rect->set_sizeDelta(sizeDelta);
        break;
    }
    default:
        break;
    }
}

void AspectRatioFitter::DescribeScriptClass(ScriptRuntime::ClassBuilder<AspectRatioFitter>& b)
{
    // The fields are public in C++ but described to scripts as private, with SerializeField
    // marking them for saving. The cached rect and the tracker are not described at all.
    constexpr uint32_t kSerialized = ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev.UI", "AspectRatioFitter")
        .Base<EventSystems::UIBehaviour>()
        .Implements<ILayoutController>()
        .Implements<ILayoutSelfController>()
        .Attribute(RequireComponent::New(TypeOf<RectTransform>()))
        .Attribute<ExecuteInEditMode>()
        .Attribute(AddComponentMenu::New(System::String::New("Layout/Aspect Ratio Fitter"), 142))
        .Field("m_AspectMode", &AspectRatioFitter::m_AspectMode, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_AspectRatio", &AspectRatioFitter::m_AspectRatio, kSerialized)
        .Attribute<SerializeField>()
        .Method<&AspectRatioFitter::OnEnable>("OnEnable")
        .Method<&AspectRatioFitter::OnDisable>("OnDisable")
        .Method<&AspectRatioFitter::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange");
}
} // namespace DivivUvozev::UI
