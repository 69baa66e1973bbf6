/*
 * Registers the control classes, their nested enums and their event types with the script runtime,
 * in one image shared with the core UI classes. A guard on Navigation's registered flag makes
 * later calls return at once, so the reset hook at the end is added a single time. That hook puts
 * the static state of Selectable and InputField back when the image is reset.
 */
#include "ScriptAPI/UI/Controls/UIControlsClasses.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/UIBase/UIImage.h"
#include "ScriptAPI/UI/Controls/Button.h"
#include "ScriptAPI/UI/Controls/InputField.h"
#include "ScriptAPI/UI/Controls/InputFieldClasses.h"
#include "ScriptAPI/UI/Controls/ScrollRect.h"
#include "ScriptAPI/UI/Controls/Scrollbar.h"
#include "ScriptAPI/UI/Controls/Selectable.h"
#include "ScriptAPI/UI/Controls/Slider.h"
#include "ScriptAPI/UI/Controls/Toggle.h"
#include "ScriptAPI/UI/Controls/ToggleGroup.h"
#include "ScriptAPI/UI/Core/UICoreClasses.h"

namespace DivivUvozev::UI
{
namespace
{
constexpr const char* kNamespace = "DivivUvozev.UI";

// Gives an enum its script name only, with no fields or base. Nested types are written with a
// slash, as in "Slider/Axis".
template <class E>
void RegisterEnum(ScriptRuntime::Image& image, const char* name)
{
    ScriptRuntime::ClassBuilder<E>(image).Name(kNamespace, name);
}
} // namespace

void RegisterUIControlsClasses()
{
    // The Navigation shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<Navigation>()->registered)
        return;
    // The core classes go in before the controls, which build on them.
    RegisterUICoreClasses();
    ScriptRuntime::Image& image = UIImage();
    RegisterEnum<Navigation::Mode>(image, "Navigation/Mode");
    ScriptRuntime::RegisterClass<Navigation>(image);
    ScriptRuntime::RegisterClass<ColorBlock>(image);
    ScriptRuntime::RegisterClass<SpriteState>(image);
    ScriptRuntime::RegisterClass<AnimationTriggers>(image);
    RegisterEnum<Selectable::Transition>(image, "Selectable/Transition");
    RegisterEnum<Selectable::SelectionState>(image, "Selectable/SelectionState");
    // Keep Selectable ahead of the controls that follow, and each control's enums and event type
    // ahead of the control itself, so that a class is described after the types it refers to.
    ScriptRuntime::RegisterClass<Selectable>(image);
    ScriptRuntime::RegisterClass<Button::ButtonClickedEvent>(image);
    ScriptRuntime::RegisterClass<Button>(image);
    RegisterEnum<Toggle::ToggleTransition>(image, "Toggle/ToggleTransition");
    ScriptRuntime::RegisterClass<Toggle::ToggleEvent>(image);
    ScriptRuntime::RegisterClass<Toggle>(image);
    ScriptRuntime::RegisterClass<ToggleGroup>(image);
    RegisterEnum<Slider::Direction>(image, "Slider/Direction");
    RegisterEnum<Slider::Axis>(image, "Slider/Axis");
    ScriptRuntime::RegisterClass<Slider::SliderEvent>(image);
    ScriptRuntime::RegisterClass<Slider>(image);
    RegisterEnum<Scrollbar::Direction>(image, "Scrollbar/Direction");
    RegisterEnum<Scrollbar::Axis>(image, "Scrollbar/Axis");
    ScriptRuntime::RegisterClass<Scrollbar::ScrollEvent>(image);
    ScriptRuntime::RegisterClass<Scrollbar>(image);
    RegisterEnum<ScrollRect::MovementType>(image, "ScrollRect/MovementType");
    ScriptRuntime::RegisterClass<ScrollRect::ScrollRectEvent>(image);
    ScriptRuntime::RegisterClass<ScrollRect>(image);
    RegisterInputFieldClasses(image);
    // Added last, on the path that runs once; above the guard it would be queued again by a
    // repeated call.
    AddUIImageReset(&ResetUIControlsStatics);
}
void ResetUIControlsStatics()
{
    Selectable::ResetStatics();
    InputField::ResetStatics();
}
} // namespace DivivUvozev::UI
