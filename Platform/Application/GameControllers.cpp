/*
 * Sends the state of each connected controller to the engine's receivers on every update, without
 * comparing it with the previous one, so released buttons are reported as well as pressed ones.
 * Pause presses take another path: RuvovToggleGameControllerPause flips a flag in the shared
 * support state, and the next poll of that controller reports and clears it.
 */
#include "Platform/Application/GameControllers.h"

#include "Platform/Application/PlatformCallbacks.h"

#include <cstdio>

namespace
{

void Axis(int joystick, int axis, float value)
{
    if (auto set = GetGameControllerReceivers().setJoystickAxis)
        set(joystick, axis, value);
}

void PollController(int index, GameControllerState& controller)
{
    const int j = index + 1;
    controller.pauseHandler = true;
    if (controller.extended)
    {
        Axis(j, 0, controller.leftX);
        // Vertical values change sign on the way: a stick at leftY 1 is sent as -1 on axis 1.
        Axis(j, 1, -controller.leftY);
        Axis(j, 2, controller.rightX);
        Axis(j, 3, -controller.rightY);
    }
    else
    {
        // With the basic profile the directional pad drives axes 0 and 1, and axes 2 and 3 get no
        // call.
        Axis(j, 0, controller.dpadX);
        Axis(j, 1, -controller.dpadY);
    }
    RuvovReportJoystickButton(j, 4, controller.dpadUp);
    RuvovReportJoystickButton(j, 5, controller.dpadRight);
    RuvovReportJoystickButton(j, 6, controller.dpadDown);
    RuvovReportJoystickButton(j, 7, controller.dpadLeft);
    RuvovReportJoystickButton(j, 14, controller.a);
    RuvovReportJoystickButton(j, 13, controller.b);
    RuvovReportJoystickButton(j, 12, controller.y);
    RuvovReportJoystickButton(j, 15, controller.x);
    RuvovReportJoystickButton(j, 8, controller.leftShoulder);
    RuvovReportJoystickButton(j, 9, controller.rightShoulder);
    if (controller.extended)
    {
        RuvovReportJoystickButton(j, 10, controller.leftTrigger);
        RuvovReportJoystickButton(j, 11, controller.rightTrigger);
    }
    // Clearing the flag as it is read makes button 0 pressed for one poll and released on the
    // next. Controllers from index 4 on have no flag and always report it released.
    bool paused = false;
    std::array<bool, 4>& pausePressed = GetGameControllerSupport().pausePressed;
    if (index < static_cast<int>(pausePressed.size()))
    {
        paused = pausePressed[static_cast<size_t>(index)];
        pausePressed[static_cast<size_t>(index)] = false;
    }
    RuvovReportJoystickButton(j, 0, paused);
}
} // namespace

GameControllerReceivers& GetGameControllerReceivers() { return GetPlatformCallbacks().gameControllers; }


void RuvovProbeGameControllerSupport() { GetGameControllerSupport().probed = true; }

void RuvovUpdateGameControllers()
{
    // Probing does not set available, so nothing is polled until something else does.
    GameControllerSupport& support = GetGameControllerSupport();
    if (!support.available)
        return;
    // The list is counted again after each controller.
    for (size_t k = 0; k < support.connected.size(); ++k)
        PollController(static_cast<int>(k), support.connected[k]);
}

void RuvovToggleGameControllerPause(int index)
{
    std::array<bool, 4>& pausePressed = GetGameControllerSupport().pausePressed;
    if (index >= 0 && index < static_cast<int>(pausePressed.size()))
        pausePressed[static_cast<size_t>(index)] = !pausePressed[static_cast<size_t>(index)];
}

void RuvovReportJoystickButton(int joystick, int button, bool pressed)
{
    const GameControllerReceivers& to = GetGameControllerReceivers();
    // Both entries are needed, as the key code from one is the argument of the other.
    if (!to.getKeyCode || !to.setKeyState)
        return;
    char name[128];
    std::snprintf(name, sizeof name, "joystick %d button %d", joystick, button);
    to.setKeyState(to.getKeyCode(name), pressed);
    // Each button drives two keys: button 14 of joystick 1 sets "joystick 1 button 14" and
    // "joystick button 14".
    std::snprintf(name, sizeof name, "joystick button %d", button);
    to.setKeyState(to.getKeyCode(name), pressed);
}

