#pragma once
// The shell's one on-screen keyboard, shared by every script keyboard.
// Until it is first shown there is no keyboard: the queries answer false
// and "", and hiding or setting text does nothing. Headless players and
// tests type into it with the shell-side calls below. Main thread.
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
void RuvovKeyboardSetInputHidden(bool hidden);
}
void RuvovKeyboardGetText(std::string& text);

struct OnScreenKeyboardState
{
    bool exists = false;
    bool active = false, done = false, canceled = false;
    bool inputHidden = false;
    int type = 0;
    bool autocorrection = false, multiline = false, secure = false, alert = false;
    std::string text, placeholder;
};

// The shell's side: what the person did and what the keyboard shows.
OnScreenKeyboardState& GetOnScreenKeyboard();
// Finishes editing: done, or canceled; the keyboard closes.
void FinishOnScreenKeyboard(bool canceled);
