/*
 * Joins the input module to the script runtime: one function checks the internal-call slots of its
 * four lists together, one enters its types into an image, and one forgets the cached touch list.
 * That cache is the only state touched here, and it is shared with Input's inline touch methods.
 */
#include "ScriptAPI/Input/InputInternalCalls.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/Input/Resolution.h"
#include "ScriptAPI/Input/Screen.h"
#include "ScriptAPI/Input/SystemInfo.h"
#include "ScriptAPI/Input/TouchScreenKeyboard.h"

namespace DivivUvozev
{
std::vector<std::string> CheckInputInternalCalls()
{
    return CheckInternalCallLists(
        {InputInternalCalls(), ScreenInternalCalls(), SystemInfoInternalCalls(), TouchScreenKeyboardInternalCalls()});
}

// Enums and plain structs get only a name, while classes with a DescribeScriptClass of their own
// go through RegisterClass.
void RegisterInputClasses(ScriptRuntime::Image& image)
{
    using ScriptRuntime::ClassBuilder;
    constexpr const char* ns = "DivivUvozev";
    ClassBuilder<Touch>(image).Name(ns, "Touch");
    ClassBuilder<AccelerationEvent>(image).Name(ns, "AccelerationEvent");
    ClassBuilder<TouchPhase>(image).Name(ns, "TouchPhase");
    ClassBuilder<KeyCode>(image).Name(ns, "KeyCode");
    ClassBuilder<IMECompositionMode>(image).Name(ns, "IMECompositionMode");
    ClassBuilder<ScreenOrientation>(image).Name(ns, "ScreenOrientation");
    ClassBuilder<DeviceType>(image).Name(ns, "DeviceType");
    ClassBuilder<iPhoneGeneration>(image).Name(ns, "iPhoneGeneration");
    ScriptRuntime::RegisterClass<Input>(image);
    ScriptRuntime::RegisterClass<Screen>(image);
    ScriptRuntime::RegisterClass<SystemInfo>(image);
    ScriptRuntime::RegisterClass<iPhone>(image);
    ClassBuilder<TouchScreenKeyboardType>(image).Name(ns, "TouchScreenKeyboardType");
    ClassBuilder<TouchScreenKeyboard_InternalConstructorHelperArguments>(image)
        .Name(ns, "TouchScreenKeyboard_InternalConstructorHelperArguments");
    ScriptRuntime::RegisterClass<TouchScreenKeyboard>(image);
}

// The count must point at kNoTouches rather than be null, because GetTouch reads through it before
// anything checks whether the list is known.
void ResetInputStatics() { InputCalls::knownTouchFrame = {&InputCalls::kNoTouches, nullptr}; }
} // namespace DivivUvozev
