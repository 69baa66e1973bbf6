/*
 * Fills an input manager with the default axes from a constant table. Each row names a kind, and
 * that kind decides which of the row's other columns are used and which InputAxis preset is
 * applied. Key names are turned into key codes when the axes are made, not when the table is
 * built.
 */
#include "Runtime/Input/InputManager.h"

namespace
{
// Keys and buttons both become key axes; they are separate kinds because their presets ramp at
// different speeds.
enum AxisKind
{
    kKey,
    kButton,
    kMouse,
    kJoystick,
};

struct DefaultAxis
{
    const char* name;
    AxisKind kind;
    const char* positive;
    const char* negative;
    const char* altPositive;
    const char* altNegative;
    int axis;
    bool invert;
};

// Buttons by name ("" for none), in the order a new manager lists them.
constexpr DefaultAxis kDefaultAxes[] = {
    {"Horizontal", kKey, "right", "left", "d", "a", 0, false},
    {"Vertical", kKey, "up", "down", "w", "s", 0, false},
    {"Fire1", kButton, "left ctrl", "", "mouse 0", "", 0, false},
    {"Fire2", kButton, "left alt", "", "mouse 1", "", 0, false},
    {"Fire3", kButton, "left cmd", "", "mouse 2", "", 0, false},
    {"Jump", kButton, "space", "", "", "", 0, false},
    {"Mouse X", kMouse, "", "", "", "", 0, false},
    {"Mouse Y", kMouse, "", "", "", "", 1, false},
    {"Mouse ScrollWheel", kMouse, "", "", "", "", 2, false},
    {"Horizontal", kJoystick, "", "", "", "", 0, false},
    {"Vertical", kJoystick, "", "", "", "", 1, true},
    {"Fire1", kButton, "joystick button 0", "", "", "", 0, false},
    {"Fire2", kButton, "joystick button 1", "", "", "", 0, false},
    {"Fire3", kButton, "joystick button 2", "", "", "", 0, false},
    {"Jump", kButton, "joystick button 3", "", "", "", 0, false},
    {"Submit", kButton, "return", "", "joystick button 0", "", 0, false},
    {"Submit", kButton, "enter", "", "space", "", 0, false},
    {"Cancel", kButton, "escape", "", "joystick button 1", "", 0, false},
};
} // namespace

// Appends without clearing, so a caller that wants just the defaults must empty the list first, as
// InputManager::Reset does.
void MakeDefaultInputs(InputManager& input)
{
    std::vector<InputAxis>& axes = input.GetAxes();
    for (const DefaultAxis& row : kDefaultAxes)
    {
        // The reference is good only until the next emplace_back, which may move the axes.
        InputAxis& axis = axes.emplace_back(row.name);
        switch (row.kind)
        {
        case kKey:
            axis.MakeKeyAxis(KeyNameToKeyCode(row.positive), KeyNameToKeyCode(row.negative),
                             KeyNameToKeyCode(row.altPositive), KeyNameToKeyCode(row.altNegative));
            break;
        case kButton: axis.MakeButtonAxis(KeyNameToKeyCode(row.positive), KeyNameToKeyCode(row.altPositive)); break;
        case kMouse: axis.MakeMouseAxis(row.axis); break;
        case kJoystick: axis.MakeJoystickAxis(row.axis); break;
        }
        // Has to follow the switch, because MakeJoystickAxis sets invert to false.
        if (row.invert)
            axis.invert = true;
    }
}
