#include "Platform/Application/OnScreenKeyboard.h"

#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/ScriptRuntime/Unicode.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr int kReturnKeyDefault = 0, kReturnKeyDone = 9;
constexpr float kToolbarHeight = 48;
constexpr float kFieldMargin = 54 + 100;  // the Done and Cancel buttons beside the field

OnScreenKeyboardState& Keyboard() { return GetOnScreenKeyboard(); }

std::string ValidUTF8(const char* text)
{
    return text ? ScriptRuntime::UTF16ToUTF8(ScriptRuntime::UTF8ToUTF16(text)) : std::string();
}

uint64_t gShowSerial = 0;

struct HostKeyboard
{
    float viewWidth = 0, viewHeight = 0, height = 0;
    bool up = false;
};
HostKeyboard gHost;

void ShowUI()
{
    OnScreenKeyboardState& keyboard = Keyboard();
    keyboard.entryShown = false;  // hidden until the keyboard's frame places it
    keyboard.focused = true;
    if (gHost.viewHeight <= 0)
        return;
    GetMainRunLoop().Post([] {
        if (!Keyboard().focused || gHost.up)
            return;
        gHost.up = true;
        const KeyboardRect frame{0, gHost.viewHeight - gHost.height, gHost.viewWidth, gHost.height};
        KeyboardDidShow(frame);
        KeyboardDidChangeFrame(frame, gHost.viewHeight);
    });
}

void HideUI()
{
    OnScreenKeyboardState& keyboard = Keyboard();
    keyboard.focused = false;
    keyboard.entryShown = false;
    if (!gHost.up)
        return;
    GetMainRunLoop().Post([] {
        if (Keyboard().focused || !gHost.up)
            return;
        gHost.up = false;
        KeyboardWillHide();
    });
}

void HideKeyboard()
{
    HideUI();
    Keyboard().done = true;
}

void ApplyInputHidden()
{
    OnScreenKeyboardState& keyboard = Keyboard();
    keyboard.entryHidden = KeyboardTypeHidesInput(keyboard.type, keyboard.inputHidden);
}

void UpdateInputHidden()
{
    OnScreenKeyboardState& keyboard = Keyboard();
    if (keyboard.inputHiddenPending)
    {
        ApplyInputHidden();
        keyboard.inputHiddenPending = false;
    }
    keyboard.returnKeyType = keyboard.entryHidden ? kReturnKeyDone : kReturnKeyDefault;
    if (keyboard.rotating)
        return;
    keyboard.entryShown = keyboard.focused && !keyboard.entryHidden;
}

void SystemHideKeyboard()
{
    OnScreenKeyboardState& keyboard = Keyboard();
    keyboard.active = keyboard.focused;
    keyboard.entryShown = false;
    keyboard.area = {};
}

void PlaceAbove(const KeyboardRect& frame)
{
    PositionKeyboardInput(frame, RuvovGetScreenDPI(), 0);
}
} // namespace

OnScreenKeyboardState& GetOnScreenKeyboard()
{
    static OnScreenKeyboardState keyboard;
    return keyboard;
}

bool KeyboardTypeHidesInput(int type, bool hideSetting)
{
    return hideSetting && (type == 0 || type == 1 || type == 2 || type == 3 || type == 7);
}

void FinishOnScreenKeyboard(bool canceled)
{
    OnScreenKeyboardState& keyboard = Keyboard();
    if (!keyboard.exists)
        return;
    if (canceled)
        keyboard.canceled = true;
    HideKeyboard();
    keyboard.active = false;  // the host keyboard goes with its entry view
}

void PositionKeyboardInput(const KeyboardRect& keyboardFrame, float screenDPI, float statusBarHeight)
{
    OnScreenKeyboardState& keyboard = Keyboard();
    const float y = keyboardFrame.y;
    if (keyboard.multiline)
    {
        const float height = screenDPI > 300 ? 75.0f : 100.0f;
        keyboard.entryFrame = {0, y - height, keyboardFrame.width, height};
    }
    else
    {
        const float status = static_cast<float>(static_cast<int>(statusBarHeight));
        keyboard.entryFrame = {0, y - kToolbarHeight - status, keyboardFrame.width, kToolbarHeight};
        keyboard.fieldWidth = keyboardFrame.width - kFieldMargin;
    }
    keyboard.area = keyboardFrame;
    UpdateInputHidden();
}

void KeyboardDidShow(const KeyboardRect& frame)
{
    OnScreenKeyboardState& keyboard = Keyboard();
    if (!keyboard.exists)
        return;
    PlaceAbove(frame);
    keyboard.active = true;
}

void KeyboardDidChangeFrame(const KeyboardRect& frame, float viewHeight)
{
    OnScreenKeyboardState& keyboard = Keyboard();
    if (!keyboard.exists)
        return;
    keyboard.active = true;
    if (frame.y >= viewHeight)
        SystemHideKeyboard();
    else
        PlaceAbove(frame);
}

void KeyboardWillHide()
{
    if (Keyboard().exists)
        SystemHideKeyboard();
}

KeyboardRect QueryKeyboardArea()
{
    const OnScreenKeyboardState& keyboard = Keyboard();
    if (!keyboard.entryShown)
        return keyboard.area;
    const KeyboardRect& a = keyboard.area;
    const KeyboardRect& b = keyboard.entryFrame;
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

void SetHostKeyboardView(float width, float height, float keyboardHeight)
{
    gHost = {width, height, keyboardHeight, false};
}

void KeyboardStartReorientation()
{
    OnScreenKeyboardState& keyboard = Keyboard();
    if (!keyboard.exists || !keyboard.active)
        return;
    HideUI();
    keyboard.rotating = true;
}

void KeyboardFinishReorientation()
{
    OnScreenKeyboardState& keyboard = Keyboard();
    if (!keyboard.rotating)
        return;
    ShowUI();
    keyboard.rotating = false;
}

extern "C" void RuvovKeyboardShow(int type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                                  const char* placeholder)
{
    OnScreenKeyboardState& keyboard = Keyboard();
    if (keyboard.exists && keyboard.active)
        HideKeyboard();
    keyboard.exists = true;
    keyboard.type = type;
    keyboard.autocorrection = autocorrection;
    keyboard.multiline = multiline;
    keyboard.secure = secure;
    keyboard.alert = alert;
    keyboard.text = keyboard.initialText = ValidUTF8(text);
    keyboard.placeholder = ValidUTF8(placeholder);
    ApplyInputHidden();
    keyboard.inputHiddenPending = false;
    keyboard.returnKeyType = keyboard.entryHidden ? kReturnKeyDone : kReturnKeyDefault;
    keyboard.done = keyboard.canceled = false;
    keyboard.active = true;
    // Only the latest show puts its entry view up, and only while it lasts.
    GetMainRunLoop().Post([serial = ++gShowSerial] {
        if (serial == gShowSerial && Keyboard().active && !Keyboard().done)
            ShowUI();
    });
}

extern "C" void RuvovKeyboardHide()
{
    if (Keyboard().exists)
    {
        HideKeyboard();
        Keyboard().active = false;
    }
}

extern "C" void RuvovKeyboardSetText(const char* text)
{
    if (Keyboard().exists)
        Keyboard().text = ValidUTF8(text);
}

void RuvovKeyboardGetText(std::string& text)
{
    const OnScreenKeyboardState& keyboard = Keyboard();
    if (!keyboard.exists)
        text.clear();
    else
        text = keyboard.canceled ? keyboard.initialText : keyboard.text;
}

extern "C" bool RuvovKeyboardIsActive() { return Keyboard().exists && Keyboard().active; }
extern "C" bool RuvovKeyboardIsDone() { return Keyboard().exists && Keyboard().done; }
extern "C" bool RuvovKeyboardWasCanceled() { return Keyboard().exists && Keyboard().canceled; }

extern "C" void RuvovKeyboardSetInputHidden(bool hidden)
{
    OnScreenKeyboardState& keyboard = Keyboard();
    keyboard.inputHidden = hidden;
    keyboard.inputHiddenPending = true;
    if (keyboard.exists && keyboard.active)
        UpdateInputHidden();
}
