/*
 * Runs a keyboard session on one delegate, with a simulated host keyboard under it.
 * RuvovKeyboardShow stores the request and posts ShowUI; ShowUI posts a second task that raises
 * the host keyboard and passes its frame on, which places the entry view. Hiding goes through
 * HideUI and a posted KeyboardWillHide. State can change before a posted task runs, so each one
 * checks it again. Nothing here clears shown once it is set: active and done tell whether the
 * session is still running.
 */
#include "Platform/Application/KeyboardDelegate.h"

#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Console/PlatformConsole.h"
#include "Platform/ScriptRuntime/Unicode.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
constexpr int kReturnKeyDefault = 0, kReturnKeyDone = 9;
constexpr float kToolbarHeight = 48;
constexpr float kFieldMargin = 54 + 100;  // the Done and Cancel buttons beside the field

KeyboardDelegate& Keyboard() { return KeyboardDelegate::Instance(); }
// Queries and notifications make no delegate: they only concern a shown one.
bool KeyboardShown() { return KeyboardDelegate::Exists() && KeyboardDelegate::Instance().shown; }

// A broken delegate contract stops the process, as the shell's assertions do.
[[noreturn]] void KeyboardDelegateAssertionFailed(const char* text)
{
    PlatformConsolePrintf(PlatformConsoleStream::kError, "Assertion failed: %s\n", text);
    std::abort();
}

// Null becomes an empty string. Other text is stored as the converter writes it back from UTF-16,
// not as the caller's raw bytes.
std::string ValidUTF8(const char* text)
{
    return text ? ScriptRuntime::UTF16ToUTF8(ScriptRuntime::UTF8ToUTF16(text)) : std::string();
}

HostKeyboard& Host() { return GetKeyboardServiceState().host; }

void ShowUI()
{
    KeyboardDelegate& keyboard = Keyboard();
    keyboard.entryShown = false;  // hidden until the keyboard's frame places it
    keyboard.focused = true;
    // Without a view height there is no place for a keyboard, so no frame follows and the entry
    // stays hidden although focused.
    if (Host().viewHeight <= 0)
        return;
    GetMainRunLoop().Post([] {
        HostKeyboard& host = Host();
        if (!KeyboardShown() || !Keyboard().focused || host.up)
            return;
        host.up = true;
        // The keyboard sits at the bottom of the view: a height of 216 in a 480 high view gives y
        // 264.
        const KeyboardRect frame{0, host.viewHeight - host.height, host.viewWidth, host.height};
        KeyboardDidShow(frame);
        KeyboardDidChangeFrame(frame, host.viewHeight);
    });
}

void HideUI()
{
    KeyboardDelegate& keyboard = Keyboard();
    keyboard.focused = false;
    keyboard.entryShown = false;
    if (!Host().up)
        return;
    GetMainRunLoop().Post([] {
        // A show that took the focus back before this task ran keeps the host keyboard up. A
        // destroyed delegate does not stop it going down; KeyboardWillHide then finds nothing
        // shown and returns.
        if ((KeyboardDelegate::Exists() && Keyboard().focused) || !Host().up)
            return;
        Host().up = false;
        KeyboardWillHide();
    });
}

// Leaves active alone. Callers that end the session clear it themselves, without waiting for the
// posted hide.
void HideKeyboard()
{
    HideUI();
    Keyboard().done = true;
}

void ApplyInputHidden()
{
    KeyboardDelegate& keyboard = Keyboard();
    keyboard.entryHidden = KeyboardTypeHidesInput(keyboard.type, keyboard.inputHidden);
}

void UpdateInputHidden()
{
    KeyboardDelegate& keyboard = Keyboard();
    if (keyboard.inputHiddenPending)
    {
        ApplyInputHidden();
        keyboard.inputHiddenPending = false;
    }
    keyboard.returnKeyType = keyboard.entryHidden ? kReturnKeyDone : kReturnKeyDefault;
    // During a rotation the entry's visibility is left as it is; the return key above is still
    // updated.
    if (keyboard.rotating)
        return;
    keyboard.entryShown = keyboard.focused && !keyboard.entryHidden;
}

void SystemHideKeyboard()
{
    KeyboardDelegate& keyboard = Keyboard();
    // If the entry still has focus, the session stays active although the keyboard has left the
    // screen.
    keyboard.active = keyboard.focused;
    keyboard.entryShown = false;
    keyboard.area = {};
}

void PlaceAbove(const KeyboardRect& frame)
{
    PositionKeyboardInput(frame, RuvovGetScreenDPI(), 0);
}
} // namespace

// The constructor registers the delegate in the service state, so creating a second one while the
// first lives aborts the process.
KeyboardDelegate::KeyboardDelegate() : m_Services(&GetKeyboardServiceState())
{
    if (m_Services->instance != nullptr)
        KeyboardDelegateAssertionFailed("You can have only one instance of KeyboardDelegate");
    m_Services->instance = this;
}

// Reaches its services through its own pointer: it may end while they are
// being stopped.
KeyboardDelegate::~KeyboardDelegate()
{
    if (m_Services->instance == this)
        m_Services->instance = nullptr;
}

void KeyboardDelegate::Initialize()
{
    KeyboardServiceState& state = GetKeyboardServiceState();
    if (state.instance != nullptr)
        KeyboardDelegateAssertionFailed("[KeyboardDelegate Initialize] called after creating keyboard");
    state.owned = std::make_unique<KeyboardDelegate>();
}

KeyboardDelegate& KeyboardDelegate::Instance()
{
    KeyboardServiceState& state = GetKeyboardServiceState();
    // The new delegate's constructor fills in state.instance, which is why it can be dereferenced
    // below.
    if (state.instance == nullptr)
        state.owned = std::make_unique<KeyboardDelegate>();
    return *state.instance;
}

bool KeyboardDelegate::Exists() { return GetKeyboardServiceState().instance != nullptr; }

// Ends only the delegate held in owned; its destructor clears the instance pointer, and the next
// Instance call makes a new one.
void KeyboardDelegate::Destroy() { GetKeyboardServiceState().owned.reset(); }

// Types outside this list keep their entry field even when hiding is asked for: type 4 gives
// false, type 7 follows the setting.
bool KeyboardTypeHidesInput(int type, bool hideSetting)
{
    return hideSetting && (type == 0 || type == 1 || type == 2 || type == 3 || type == 7);
}

void FinishOnScreenKeyboard(bool canceled)
{
    if (!KeyboardShown())
        return;
    KeyboardDelegate& keyboard = Keyboard();
    if (canceled)
        keyboard.canceled = true;
    HideKeyboard();
    keyboard.active = false;  // the host keyboard goes with its entry view
}

void PositionKeyboardInput(const KeyboardRect& keyboardFrame, float screenDPI, float statusBarHeight)
{
    KeyboardDelegate& keyboard = Keyboard();
    const float y = keyboardFrame.y;
    if (keyboard.multiline)
    {
        const float height = screenDPI > 300 ? 75.0f : 100.0f;
        keyboard.entryFrame = {0, y - height, keyboardFrame.width, height};
    }
    else
    {
        // The status bar height is cut to whole points, so 20.7 counts as 20.
        const float status = static_cast<float>(static_cast<int>(statusBarHeight));
        // A keyboard at y 264 and 320 wide, with no status height, puts the entry at y 216 and
        // leaves a field 166 wide.
        keyboard.entryFrame = {0, y - kToolbarHeight - status, keyboardFrame.width, kToolbarHeight};
        keyboard.fieldWidth = keyboardFrame.width - kFieldMargin;
    }
    keyboard.area = keyboardFrame;
    UpdateInputHidden();
}

void KeyboardDidShow(const KeyboardRect& frame)
{
    if (!KeyboardShown())
        return;
    KeyboardDelegate& keyboard = Keyboard();
    PlaceAbove(frame);
    keyboard.active = true;
}

void KeyboardDidChangeFrame(const KeyboardRect& frame, float viewHeight)
{
    if (!KeyboardShown())
        return;
    KeyboardDelegate& keyboard = Keyboard();
    keyboard.active = true;
    // A frame starting at or below the view's bottom edge is off screen and counts as a hide,
    // which replaces the active value set above with the focus state.
    if (frame.y >= viewHeight)
        SystemHideKeyboard();
    else
        PlaceAbove(frame);
}

void KeyboardWillHide()
{
    if (KeyboardShown())
        SystemHideKeyboard();
}

KeyboardRect QueryKeyboardArea()
{
    if (!KeyboardDelegate::Exists())
        return {};
    const KeyboardDelegate& keyboard = Keyboard();
    if (!keyboard.entryShown)
        return keyboard.area;
    // The area is the smallest rectangle around keyboard and entry: y 264 with height 216 and an
    // entry at y 216 with height 48 give y 216 and height 264.
    const KeyboardRect& a = keyboard.area;
    const KeyboardRect& b = keyboard.entryFrame;
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

void SetHostKeyboardView(float width, float height, float keyboardHeight)
{
    // Marks the host keyboard as down without a hide notification, so a hide task still waiting
    // does nothing.
    Host() = {width, height, keyboardHeight, false};
}

void KeyboardDelegate::StartReorientation()
{
    if (!KeyboardShown() || !Keyboard().active)
        return;
    KeyboardDelegate& keyboard = Keyboard();
    // HideUI rather than HideKeyboard, so the session is not marked done and can resume after the
    // rotation.
    HideUI();
    keyboard.rotating = true;
}

void KeyboardDelegate::FinishReorientation()
{
    // Tests rotating and not active, because the hide posted at the start may have cleared active
    // by now.
    if (!Exists() || !Keyboard().rotating)
        return;
    KeyboardDelegate& keyboard = Keyboard();
    ShowUI();
    // Cleared before the task posted by ShowUI runs, so the frame it delivers can make the entry
    // visible again.
    keyboard.rotating = false;
}

extern "C" void RuvovKeyboardShow(int type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                                  const char* placeholder)
{
    KeyboardDelegate& keyboard = Keyboard();
    // A running session is closed first. That sets done, so the flags have to be reset after this
    // point.
    if (keyboard.shown && keyboard.active)
        HideKeyboard();
    keyboard.shown = true;
    keyboard.type = type;
    keyboard.autocorrection = autocorrection;
    keyboard.multiline = multiline;
    keyboard.secure = secure;
    keyboard.alert = alert;
    // initialText keeps the opening text, which RuvovKeyboardGetText returns after a cancel.
    keyboard.text = keyboard.initialText = ValidUTF8(text);
    keyboard.placeholder = ValidUTF8(placeholder);
    ApplyInputHidden();
    keyboard.inputHiddenPending = false;
    keyboard.returnKeyType = keyboard.entryHidden ? kReturnKeyDone : kReturnKeyDefault;
    keyboard.done = keyboard.canceled = false;
    keyboard.active = true;
    // Only the latest show puts its entry view up, and only while it lasts.
    GetMainRunLoop().Post([serial = ++GetKeyboardServiceState().showSerial] {
        // Two shows in one turn post serials 1 and 2; the counter is at 2 when the tasks run, so
        // the first does nothing. The counter lives in the service state and goes on across
        // delegates.
        if (serial == GetKeyboardServiceState().showSerial && KeyboardShown() && Keyboard().active && !Keyboard().done)
            ShowUI();
    });
}

extern "C" void RuvovKeyboardHide()
{
    if (KeyboardShown())
    {
        HideKeyboard();
        // Cleared at once, so a show task still waiting gives up.
        Keyboard().active = false;
    }
}

extern "C" void RuvovKeyboardSetText(const char* text)
{
    if (KeyboardShown())
        Keyboard().text = ValidUTF8(text);
}

void RuvovKeyboardGetText(std::string& text)
{
    // Text stays readable after a hide, since shown remains set.
    if (!KeyboardShown())
        text.clear();
    else
        text = Keyboard().canceled ? Keyboard().initialText : Keyboard().text;
}

extern "C" bool RuvovKeyboardIsActive() { return KeyboardShown() && Keyboard().active; }
extern "C" bool RuvovKeyboardIsDone() { return KeyboardShown() && Keyboard().done; }
extern "C" bool RuvovKeyboardWasCanceled() { return KeyboardShown() && Keyboard().canceled; }

extern "C" void RuvovKeyboardSetInputHidden(bool hidden)
{
    KeyboardDelegate& keyboard = Keyboard();
    keyboard.inputHidden = hidden;
    // With no active session the setting waits for the next show, which applies it through
    // ApplyInputHidden.
    keyboard.inputHiddenPending = true;
    if (keyboard.shown && keyboard.active)
        UpdateInputHidden();
}
