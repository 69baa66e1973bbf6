#include "Platform/Application/OnScreenKeyboard.h"

OnScreenKeyboardState& GetOnScreenKeyboard()
{
    static OnScreenKeyboardState keyboard;
    return keyboard;
}

void FinishOnScreenKeyboard(bool canceled)
{
    OnScreenKeyboardState& keyboard = GetOnScreenKeyboard();
    if (!keyboard.exists)
        return;
    keyboard.active = false;
    keyboard.done = !canceled;
    keyboard.canceled = canceled;
}

extern "C" void RuvovKeyboardShow(int type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                                  const char* placeholder)
{
    OnScreenKeyboardState& keyboard = GetOnScreenKeyboard();
    bool inputHidden = keyboard.inputHidden;
    keyboard = OnScreenKeyboardState{};
    keyboard.exists = keyboard.active = true;
    keyboard.inputHidden = inputHidden;
    keyboard.type = type;
    keyboard.autocorrection = autocorrection;
    keyboard.multiline = multiline;
    keyboard.secure = secure;
    keyboard.alert = alert;
    keyboard.text = text ? text : "";
    keyboard.placeholder = placeholder ? placeholder : "";
}

extern "C" void RuvovKeyboardHide()
{
    if (GetOnScreenKeyboard().exists)
        GetOnScreenKeyboard().active = false;
}

extern "C" void RuvovKeyboardSetText(const char* text)
{
    if (GetOnScreenKeyboard().exists)
        GetOnScreenKeyboard().text = text ? text : "";
}

void RuvovKeyboardGetText(std::string& text)
{
    const OnScreenKeyboardState& keyboard = GetOnScreenKeyboard();
    text = keyboard.exists ? keyboard.text : std::string();
}

extern "C" bool RuvovKeyboardIsActive() { return GetOnScreenKeyboard().exists && GetOnScreenKeyboard().active; }
extern "C" bool RuvovKeyboardIsDone() { return GetOnScreenKeyboard().exists && GetOnScreenKeyboard().done; }
extern "C" bool RuvovKeyboardWasCanceled() { return GetOnScreenKeyboard().exists && GetOnScreenKeyboard().canceled; }
extern "C" void RuvovKeyboardSetInputHidden(bool hidden) { GetOnScreenKeyboard().inputHidden = hidden; }
