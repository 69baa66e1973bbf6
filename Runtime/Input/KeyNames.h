#pragma once
// Key codes 0..569 and their names ("left ctrl", "joystick 3 button 7"):
// 478 named codes, 0 is no key. The two maps are built once by the input
// manager's class start-up and freed by its clean-up; lookups are exact and
// case-sensitive. Main thread.
#include <string>
#include <string_view>

constexpr int kKeyCodeCount = 570;
constexpr int kFirstMouseButtonKeyCode = 323;
constexpr int kFirstJoystickButtonKeyCode = 330;
constexpr int kJoystickButtonsPerJoystick = 20;

// Fills both maps on the first call after start-up (or after a clean-up).
void BuildKeyNameMaps();
void CleanupKeyNameMaps();

// 0 for a name that is not a key name.
int KeyNameToKeyCode(std::string_view name);
// Empty for a code without a name.
std::string KeyCodeToKeyName(int code);
