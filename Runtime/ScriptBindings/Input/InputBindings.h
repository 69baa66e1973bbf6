#pragma once
// Registers the natives of Input, Screen, SystemInfo, iPhone and
// TouchScreenKeyboard (run by RegisterAllInternalCalls).
void RegisterInputBindings();
void RegisterScreenBindings();
void RegisterSystemInfoBindings();
void RegisterTouchScreenKeyboardBindings();
