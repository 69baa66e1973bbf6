/*
 * Works out a scale factor and a reference pixel density and pushes them to the canvas on the same
 * object. Enabling and each Update go through Handle, which picks one calculation by render mode
 * and scale mode. The calculations end in the same two setters, which remember the last value
 * written and skip repeats. Property setters merely store, so a change shows at the next Handle.
 */
#include "ScriptAPI/UI/Layout/CanvasScaler.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Input/Screen.h"
#include "ScriptAPI/Math/Mathf.h"

namespace DivivUvozev::UI
{
void CanvasScaler::OnEnable()
{
    UIBehaviour::OnEnable();
    // Fetched before Handle, which does nothing while the canvas is null.
    m_Canvas = GetComponent<Canvas>();
    Handle();
}

void CanvasScaler::OnDisable()
{
    // These are also the starting values of the remembered pair, so a scaler that never changed
    // the canvas writes nothing here.
    SetScaleFactor(1);
    SetReferencePixelsPerUnit(100);
    UIBehaviour::OnDisable();
}

void CanvasScaler::Handle()
{
    if (m_Canvas == nullptr || !m_Canvas->isRootCanvas())
        return;
    // Tested before the scale mode, which therefore has no effect on a world-space canvas.
    if (m_Canvas->renderMode() == RenderMode::WorldSpace)
    {
        HandleWorldCanvas();
        return;
    }
    switch (m_UiScaleMode)
    {
    case ScaleMode::ConstantPixelSize:
        HandleConstantPixelSize();
        break;
    case ScaleMode::ScaleWithScreenSize:
        HandleScaleWithScreenSize();
        break;
    case ScaleMode::ConstantPhysicalSize:
        HandleConstantPhysicalSize();
        break;
    default:
        break;
    }
}

void CanvasScaler::HandleWorldCanvas()
{
    SetScaleFactor(m_DynamicPixelsPerUnit);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPixelSize()
{
    SetScaleFactor(m_ScaleFactor);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleScaleWithScreenSize()
{
    // Both ratios are screen over reference: a 1600 by 600 screen against 800 by 600 gives 2 and
    // 1.
    float widthRatio = static_cast<float>(Screen::width()) / m_ReferenceResolution.x;
    float heightRatio = static_cast<float>(Screen::height()) / m_ReferenceResolution.y;
    float scale = 0;
    switch (m_ScreenMatchMode)
    {
    case ScreenMatchMode::MatchWidthOrHeight:
    {
        // A weighted geometric mean of the two ratios.
        float logWidth = Mathf::Log(widthRatio, kLogBase);
        float logHeight = Mathf::Log(heightRatio, kLogBase);
        // Blending the logarithms makes doubling and halving cancel out at the midpoint. Ratios 2
        // and 1 with match 0.5 have logs 1 and 0, blended to 0.5, so the scale is about 1.41.
        // Match 0 gives the width ratio and match 1 the height ratio.
        scale = Mathf::Pow(kLogBase, Mathf::Lerp(logWidth, logHeight, m_MatchWidthOrHeight));
        break;
    }
    case ScreenMatchMode::Expand:
        // The smaller ratio leaves the canvas at least as large as the reference on both axes;
        // with ratios 2 and 1 the scale is 1.
        scale = Mathf::Min(widthRatio, heightRatio);
        break;
    case ScreenMatchMode::Shrink:
        // The larger ratio leaves the canvas no larger than the reference on either axis; with
        // ratios 2 and 1 the scale is 2.
        scale = Mathf::Max(widthRatio, heightRatio);
        break;
    default:
        break;
    }
    SetScaleFactor(scale);
    SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPhysicalSize()
{
    float dpi = Screen::dpi();
    // A screen that reports no density would otherwise give a scale of 0.
    if (dpi == 0)
        dpi = m_FallbackScreenDPI;
    float unitsPerInch = 1;
    switch (m_PhysicalUnit)
    {
    case Unit::Centimeters: unitsPerInch = 2.54f; break;
    case Unit::Millimeters: unitsPerInch = 25.4f; break;
    case Unit::Inches: unitsPerInch = 1; break;
    case Unit::Points: unitsPerInch = 72; break;
    case Unit::Picas: unitsPerInch = 6; break;
    default: break;
    }
    // One canvas unit becomes one physical unit. At 96 dpi in points the scale is 96 / 72, about
    // 1.33, and with the default settings the reference density is 72 * 100 / 96 = 75.
    SetScaleFactor(dpi / unitsPerInch);
    SetReferencePixelsPerUnit(unitsPerInch * m_ReferencePixelsPerUnit / m_DefaultSpriteDPI);
}

void CanvasScaler::SetScaleFactor(float scaleFactor)
{
    if (scaleFactor == m_PrevScaleFactor)
        return;
    // Returns before the value is remembered, so a value that could not be written is tried again
    // once there is a canvas.
    if (m_Canvas == nullptr)
        return;
    m_Canvas->set_scaleFactor(scaleFactor);
    m_PrevScaleFactor = scaleFactor;
}

void CanvasScaler::SetReferencePixelsPerUnit(float referencePixelsPerUnit)
{
    if (referencePixelsPerUnit == m_PrevReferencePixelsPerUnit)
        return;
    if (m_Canvas == nullptr)
        return;
    m_Canvas->set_referencePixelsPerUnit(referencePixelsPerUnit);
    m_PrevReferencePixelsPerUnit = referencePixelsPerUnit;
}

void CanvasScaler::DescribeScriptClass(ScriptRuntime::ClassBuilder<CanvasScaler>& b)
{
    constexpr uint32_t kSerialized = ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev.UI", "CanvasScaler")
        .Base<EventSystems::UIBehaviour>()
        .Attribute(RequireComponent::New(TypeOf<Canvas>()))
        .Attribute<ExecuteInEditMode>()
        .Attribute(AddComponentMenu::New(System::String::New("Layout/Canvas Scaler"), 101))
        .Field("m_UiScaleMode", &CanvasScaler::m_UiScaleMode, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_ReferencePixelsPerUnit", &CanvasScaler::m_ReferencePixelsPerUnit, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_ScaleFactor", &CanvasScaler::m_ScaleFactor, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_ScreenMatchMode", &CanvasScaler::m_ScreenMatchMode, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_PhysicalUnit", &CanvasScaler::m_PhysicalUnit, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_FallbackScreenDPI", &CanvasScaler::m_FallbackScreenDPI, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_DefaultSpriteDPI", &CanvasScaler::m_DefaultSpriteDPI, kSerialized)
        .Attribute<SerializeField>()
        .Field("m_DynamicPixelsPerUnit", &CanvasScaler::m_DynamicPixelsPerUnit, kSerialized)
        .Attribute<SerializeField>()
        .Method<&CanvasScaler::OnEnable>("OnEnable")
        .Method<&CanvasScaler::OnDisable>("OnDisable")
        .Method<&CanvasScaler::Update>("Update");
}
} // namespace DivivUvozev::UI
