// Natives of DivivUvozev.TouchScreenKeyboard: a record of the handle's
// options over the shell's one on-screen keyboard.
#include <string>
#include <utility>
#include "Platform/Application/KeyboardDelegate.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/ScriptBindings/Input/InputBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "ScriptAPI/Input/TouchScreenKeyboard.h"

namespace
{
namespace S = DivivUvozev;

// The options of one script handle, kept so that set_active(true) can show the keyboard again as
// it was first asked for. The handle owns the record through m_Ptr, from Construct until Destroy.
struct KeyboardOnScreen
{
    // Construct fills these fields by position. Swapping two of the flags would still compile and
    // would silently exchange their meaning.
    int type = 0;
    std::string placeholder;
    bool autocorrection = false, multiline = false, secure = false, alert = false;

    void Show(const char* text) const
    {
        // The text comes before the placeholder here. It is null when SetActive shows the keyboard
        // again, since the record keeps no text.
        RuvovKeyboardShow(type, autocorrection, multiline, secure, alert, text, placeholder.c_str());
    }
};

// Gives null both for a null handle and for one already destroyed, and the natives below test for
// that before they touch the keyboard.
KeyboardOnScreen* RecordOf(S::TouchScreenKeyboard* self) { return self ? static_cast<KeyboardOnScreen*>(self->m_Ptr) : nullptr; }

void Construct(S::TouchScreenKeyboard* self, S::TouchScreenKeyboard_InternalConstructorHelperArguments* arguments,
               System::String* text, System::String* placeholder)
{
    // The comparisons with zero turn the script's flags into bools, so any non-zero value counts
    // as set.
    auto* record = new KeyboardOnScreen{static_cast<int>(arguments->keyboardType), ScriptingStringArgument{placeholder}.ToUTF8(),
                                        arguments->autocorrection != 0, arguments->multiline != 0, arguments->secure != 0,
                                        arguments->alert != 0};
    // The UTF-8 copy is a temporary that lives until the end of this statement, so Show may use
    // the pointer during the call but the record must not keep it.
    record->Show(ScriptingStringArgument{text}.ToUTF8().c_str());
    self->m_Ptr = record;
}

void Destroy(S::TouchScreenKeyboard* self)
{
    // The field is cleared as the record is taken out, so a second Destroy deletes null, which
    // does nothing, and later queries find no record.
    if (self)
        delete static_cast<KeyboardOnScreen*>(std::exchange(self->m_Ptr, nullptr));
}

Ref<System::String> GetText(S::TouchScreenKeyboard* self)
{
    // Stays empty without a record, so the answer then has length zero.
    std::string text;
    if (RecordOf(self))
        RuvovKeyboardGetText(text);
    return ScriptingStringNewLength(text.data(), text.size());
}

void SetText(S::TouchScreenKeyboard* self, System::String* text)
{
    if (RecordOf(self))
        RuvovKeyboardSetText(ScriptingStringArgument{text}.ToUTF8().c_str());
}

// Takes no handle: the setting belongs to the shared keyboard and is passed on even when no record
// exists.
void SetHideInput(bool hidden) { RuvovKeyboardSetInputHidden(hidden); }
// The record only opens the way to the question. The state is that of the one keyboard, so two
// live handles get the same answer.
bool GetActive(S::TouchScreenKeyboard* self) { return RecordOf(self) && RuvovKeyboardIsActive(); }

void SetActive(S::TouchScreenKeyboard* self, bool active)
{
    const KeyboardOnScreen* record = RecordOf(self);
    if (!record)
        return;
    if (active)
        record->Show(nullptr);
    else
        RuvovKeyboardHide();
}

bool GetDone(S::TouchScreenKeyboard* self) { return RecordOf(self) && RuvovKeyboardIsDone(); }
bool GetWasCanceled(S::TouchScreenKeyboard* self) { return RecordOf(self) && RuvovKeyboardWasCanceled(); }
} // namespace

void RegisterTouchScreenKeyboardBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.TouchScreenKeyboard::TouchScreenKeyboard_InternalConstructorHelper", &Construct},
        {"DivivUvozev.TouchScreenKeyboard::Destroy", &Destroy},
        {"DivivUvozev.TouchScreenKeyboard::get_text", &GetText},
        {"DivivUvozev.TouchScreenKeyboard::set_text", &SetText},
        {"DivivUvozev.TouchScreenKeyboard::set_hideInput", &SetHideInput},
        {"DivivUvozev.TouchScreenKeyboard::get_active", &GetActive},
        {"DivivUvozev.TouchScreenKeyboard::set_active", &SetActive},
        {"DivivUvozev.TouchScreenKeyboard::get_done", &GetDone},
        {"DivivUvozev.TouchScreenKeyboard::get_wasCanceled", &GetWasCanceled},
    };
    RegisterInternalCalls(calls);
    // Loading a level (not an additive one) closes the keyboard.
    CallbackArray& unloaded = GetGlobalCallbacks().afterLevelUnload;
    // Removing the callback before adding it keeps a repeated registration from closing the
    // keyboard twice per unload.
    unloaded.Unregister(&RuvovKeyboardHide);
    unloaded.Register(&RuvovKeyboardHide);
}
