/*
 * Creates script handles on the on-screen keyboard and forwards their calls to the engine. New
 * makes the object first and then has the engine construct its native side; from then on each
 * instance method passes the handle itself, and the destructor releases the native record through
 * Destroy. Only set_hideInput works without a handle.
 */
#include "ScriptAPI/Input/TouchScreenKeyboard.h"
#include "ScriptAPI/Input/InputInternalCalls.h"

namespace DivivUvozev
{
namespace
{
using System::String;
using Arguments = TouchScreenKeyboard_InternalConstructorHelperArguments;

// For instance methods the object is the first parameter here, though the script signature in the
// name does not list it. The options struct is taken by reference there and so by pointer here.
InternalCall<void(TouchScreenKeyboard*, Arguments*, String*, String*)> s_Construct{
    "DivivUvozev.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper("
    "DivivUvozev.TouchScreenKeyboard_InternalConstructorHelperArguments&,System.String,System.String)"};
InternalCall<void(TouchScreenKeyboard*)> s_Destroy{"DivivUvozev.TouchScreenKeyboard::Destroy()"};
InternalCall<Ref<String>(TouchScreenKeyboard*)> s_GetText{"DivivUvozev.TouchScreenKeyboard::get_text()"};
InternalCall<void(TouchScreenKeyboard*, String*)> s_SetText{"DivivUvozev.TouchScreenKeyboard::set_text(System.String)"};
InternalCall<void(bool)> s_SetHideInput{"DivivUvozev.TouchScreenKeyboard::set_hideInput(System.Boolean)"};
InternalCall<bool(TouchScreenKeyboard*)> s_GetActive{"DivivUvozev.TouchScreenKeyboard::get_active()"};
InternalCall<void(TouchScreenKeyboard*, bool)> s_SetActive{"DivivUvozev.TouchScreenKeyboard::set_active(System.Boolean)"};
InternalCall<bool(TouchScreenKeyboard*)> s_GetDone{"DivivUvozev.TouchScreenKeyboard::get_done()"};
InternalCall<bool(TouchScreenKeyboard*)> s_GetWasCanceled{"DivivUvozev.TouchScreenKeyboard::get_wasCanceled()"};

InternalCallSlot* const kTouchScreenKeyboardSlots[] = {&s_Construct, &s_Destroy, &s_GetText, &s_SetText,
                                                       &s_SetHideInput, &s_GetActive, &s_SetActive, &s_GetDone,
                                                       &s_GetWasCanceled};
} // namespace

InternalCallList TouchScreenKeyboardInternalCalls() { return kTouchScreenKeyboardSlots; }

Ref<TouchScreenKeyboard> TouchScreenKeyboard::New(Ref<String> text, TouchScreenKeyboardType keyboardType, bool autocorrection,
                                                  bool multiline, bool secure, bool alert, Ref<String> textPlaceholder)
{
    // The values are matched to fields by position, and every field is a uint32_t, so a changed
    // order would compile and mix up the options. An EmailAddress keyboard with autocorrection
    // alone gives 7, 1, 0, 0, 0.
    Arguments arguments{static_cast<uint32_t>(keyboardType), autocorrection ? 1u : 0u, multiline ? 1u : 0u,
                        secure ? 1u : 0u, alert ? 1u : 0u};
    Ref<TouchScreenKeyboard> keyboard = MakeRef<TouchScreenKeyboard>();
    // The object has to exist before this call, which takes it as the target to construct. The
    // options live on this function's stack, so the pointer to them is good only during the call.
    s_Construct(keyboard.Get(), &arguments, text.Get(), textPlaceholder.Get());
    return keyboard;
}

// Runs even when Destroy was called by hand before, so a handle may reach s_Destroy twice; the
// engine call has to go on accepting that.
TouchScreenKeyboard::~TouchScreenKeyboard() { Destroy(); }
void TouchScreenKeyboard::Destroy() { s_Destroy(this); }

Ref<String> TouchScreenKeyboard::text() { return s_GetText(this); }
void TouchScreenKeyboard::set_text(Ref<String> value) { s_SetText(this, value.Get()); }
// No handle is passed, so the setting is not tied to any one TouchScreenKeyboard object.
void TouchScreenKeyboard::set_hideInput(bool value) { s_SetHideInput(value); }
bool TouchScreenKeyboard::active() { return s_GetActive(this); }
void TouchScreenKeyboard::set_active(bool value) { s_SetActive(this, value); }
bool TouchScreenKeyboard::done() { return s_GetDone(this); }
bool TouchScreenKeyboard::wasCanceled() { return s_GetWasCanceled(this); }

void TouchScreenKeyboard::DescribeScriptClass(ScriptRuntime::ClassBuilder<TouchScreenKeyboard>& b)
{
    // Registers the class name alone, with no methods.
    b.Name("DivivUvozev", "TouchScreenKeyboard");
}
} // namespace DivivUvozev
