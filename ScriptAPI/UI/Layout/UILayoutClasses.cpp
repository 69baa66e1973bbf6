/*
 * Registers the layout components and their nested enums in the shared UI image. The function
 * first looks at a flag on the LayoutGroup class and returns if it is set, so repeated calls leave
 * the image as it is. Otherwise it registers the core UI classes, then the layout groups from base
 * to derived, then the grid, the fitters and the scaler, each preceded by its own enums.
 */
#include "ScriptAPI/UI/Layout/UILayoutClasses.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/UIBase/UIImage.h"
#include "ScriptAPI/UI/Core/UICoreClasses.h"
#include "ScriptAPI/UI/Layout/AspectRatioFitter.h"
#include "ScriptAPI/UI/Layout/CanvasScaler.h"
#include "ScriptAPI/UI/Layout/ContentSizeFitter.h"
#include "ScriptAPI/UI/Layout/GridLayoutGroup.h"
#include "ScriptAPI/UI/Layout/HorizontalLayoutGroup.h"
#include "ScriptAPI/UI/Layout/VerticalLayoutGroup.h"

namespace DivivUvozev::UI
{
namespace
{
constexpr const char* kNamespace = "DivivUvozev.UI";

// Gives an enum type its script name and nothing else; no members are described here.
template <class E>
void RegisterEnum(ScriptRuntime::Image& image, const char* name)
{
    ScriptRuntime::ClassBuilder<E>(image).Name(kNamespace, name);
}
} // namespace

void RegisterUILayoutClasses()
{
    // The LayoutGroup shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<LayoutGroup>()->registered)
        return;
    // Comes after the early return, so a repeated call does not reach the core registration
    // either.
    RegisterUICoreClasses();
    ScriptRuntime::Image& image = UIImage();
    // Bases go before the classes that name them: VerticalLayoutGroup declares
    // HorizontalOrVerticalLayoutGroup as its base.
    ScriptRuntime::RegisterClass<LayoutGroup>(image);
    ScriptRuntime::RegisterClass<HorizontalOrVerticalLayoutGroup>(image);
    ScriptRuntime::RegisterClass<HorizontalLayoutGroup>(image);
    ScriptRuntime::RegisterClass<VerticalLayoutGroup>(image);
    // The slash marks a type nested in another, matching GridLayoutGroup::Corner on the C++ side.
    RegisterEnum<GridLayoutGroup::Corner>(image, "GridLayoutGroup/Corner");
    RegisterEnum<GridLayoutGroup::Axis>(image, "GridLayoutGroup/Axis");
    RegisterEnum<GridLayoutGroup::Constraint>(image, "GridLayoutGroup/Constraint");
    ScriptRuntime::RegisterClass<GridLayoutGroup>(image);
    RegisterEnum<ContentSizeFitter::FitMode>(image, "ContentSizeFitter/FitMode");
    ScriptRuntime::RegisterClass<ContentSizeFitter>(image);
    RegisterEnum<AspectRatioFitter::AspectMode>(image, "AspectRatioFitter/AspectMode");
    ScriptRuntime::RegisterClass<AspectRatioFitter>(image);
    RegisterEnum<CanvasScaler::ScaleMode>(image, "CanvasScaler/ScaleMode");
    RegisterEnum<CanvasScaler::ScreenMatchMode>(image, "CanvasScaler/ScreenMatchMode");
    RegisterEnum<CanvasScaler::Unit>(image, "CanvasScaler/Unit");
    ScriptRuntime::RegisterClass<CanvasScaler>(image);
}
} // namespace DivivUvozev::UI
