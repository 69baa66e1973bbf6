#pragma once
// The shell's one on-screen keyboard, shared by every script keyboard: the
// system keyboard with an entry field above it (a text field in a toolbar
// with Done and Cancel, or a multi-line view with them on its toolbar).
// Until a script first shows it the queries answer false and "", and
// hiding or setting text does nothing. Showing makes it active
// at once and puts the entry field up on the next run-loop turn; the host
// keyboard's notifications then place the field above the keyboard.
// Headless players and tests type into it with the shell-side calls below.
// Texts are kept as valid UTF-8. Main thread.
#include <cstdint>
#include <memory>
#include <string>

extern "C" {
// text may be null (the keyboard starts empty).
void RuvovKeyboardShow(int type, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                       const char* placeholder);
void RuvovKeyboardHide();
void RuvovKeyboardSetText(const char* text);
bool RuvovKeyboardIsActive();
bool RuvovKeyboardIsDone();
bool RuvovKeyboardWasCanceled();
// Applies at once to an active keyboard, else at the next show.
void RuvovKeyboardSetInputHidden(bool hidden);
}
// The text shown to the last show when the input was canceled.
void RuvovKeyboardGetText(std::string& text);

struct KeyboardRect
{
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const KeyboardRect&) const = default;
};

struct KeyboardServiceState;

// The shell's keyboard delegate: one per process, made at launch by the
// application controller (Initialize) or on first use (Instance). Its state
// is plain data that the handlers below keep and the shell's tests read.
class KeyboardDelegate
{
public:
    // Asserts "You can have only one instance of KeyboardDelegate" when one
    // exists already; the new delegate is the process's instance.
    KeyboardDelegate();
    ~KeyboardDelegate();
    KeyboardDelegate(const KeyboardDelegate&) = delete;
    KeyboardDelegate& operator=(const KeyboardDelegate&) = delete;

    // Asserts "[KeyboardDelegate Initialize] called after creating keyboard"
    // when the instance exists.
    static void Initialize();
    static KeyboardDelegate& Instance();
    static bool Exists();
    // Ends the instance (shutdown, tests); the next Instance makes a fresh one.
    static void Destroy();

    // Around an interface rotation the entry view is taken down and put back.
    static void StartReorientation();
    static void FinishReorientation();

    bool shown = false;  // a script has shown the keyboard since the delegate was made
    bool active = false, done = false, canceled = false;
    bool inputHidden = false;         // the hide-input setting
    bool inputHiddenPending = false;  // set while active keyboards have not applied it
    bool entryHidden = false;         // the entry field is hidden by the setting
    int returnKeyType = 0;            // 9 (Done) while the entry field is hidden, else 0
    bool entryShown = false;          // the entry view is on screen
    bool focused = false;             // the entry view receives the typing
    bool rotating = false;            // taken down for an interface rotation
    int type = 0;
    bool autocorrection = false, multiline = false, secure = false, alert = false;
    std::string text, initialText, placeholder;
    KeyboardRect area;       // the keyboard's frame in the view
    KeyboardRect entryFrame; // the entry view's frame in the view
    float fieldWidth = 0;    // the single-line field's width beside its buttons

private:
    KeyboardServiceState* m_Services;  // where it is the instance
};

// The host's system keyboard (SetHostKeyboardView below).
struct HostKeyboard
{
    float viewWidth = 0, viewHeight = 0, height = 0;
    bool up = false;
};

// The keyboard's instance and the host keyboard; owned by the platform's
// services, so stopping them ends the instance they made.
struct KeyboardServiceState
{
    KeyboardDelegate* instance = nullptr;
    std::unique_ptr<KeyboardDelegate> owned;  // made by Initialize or Instance
    uint64_t showSerial = 0;                  // of the latest show
    HostKeyboard host;
};
// The platform services' one (see PlatformServices.h).
KeyboardServiceState& GetKeyboardServiceState();

// Finishes editing: Done (or the return key), or Cancel; the keyboard closes.
void FinishOnScreenKeyboard(bool canceled);

// Keyboard types 0, 1, 2, 3 and 7 (default, ASCII, numbers and punctuation,
// URL, e-mail) can hide their entry field; pads cannot.
bool KeyboardTypeHidesInput(int type, bool hideSetting);
// The entry view just above a keyboard frame (view points): a multi-line
// view 75 points high above 300 DPI, else 100; a 48-point toolbar below the
// status bar's height otherwise.
void PositionKeyboardInput(const KeyboardRect& keyboard, float screenDPI, float statusBarHeight);

// The host keyboard's notifications, with frames in the view's points.
void KeyboardDidShow(const KeyboardRect& frame);
// A frame at or below the view's bottom counts as hidden.
void KeyboardDidChangeFrame(const KeyboardRect& frame, float viewHeight);
void KeyboardWillHide();
// The keyboard area, with the entry view when it is shown.
KeyboardRect QueryKeyboardArea();

// The host's system keyboard over a view of that size (points): it comes up
// one turn after the entry view takes focus, as a keyboard of the given
// height at the view's bottom, and goes one turn after the focus is given
// up, sending did-show, did-change-frame and will-hide. A zero size: no
// host keyboard (tests send the notifications themselves).
void SetHostKeyboardView(float width, float height, float keyboardHeight);
