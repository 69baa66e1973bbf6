#pragma once
// Hardware game controllers as joysticks: each connected controller k is
// joystick k + 1, its sticks the joystick's axes and its buttons the
// joystick's button keys. The host has no controller framework, so the
// connected list is filled by whoever stands in for one (tests). Main thread.
#include <array>
#include <vector>

struct GameControllerState
{
    bool extended = false;  // extended gamepad profile, else the basic one
    float leftX = 0, leftY = 0, rightX = 0, rightY = 0;  // thumbsticks (extended)
    float dpadX = 0, dpadY = 0;
    bool dpadUp = false, dpadRight = false, dpadDown = false, dpadLeft = false;
    bool a = false, b = false, x = false, y = false;
    bool leftShoulder = false, rightShoulder = false;
    bool leftTrigger = false, rightTrigger = false;  // extended only
    bool pauseHandler = false;                       // installed by the first poll
};

// The engine's entries; a null entry is skipped.
struct GameControllerReceivers
{
    void (*setJoystickAxis)(int joystick, int axis, float value) = nullptr;
    void (*setKeyState)(int keyCode, bool pressed) = nullptr;
    int (*getKeyCode)(const char* name) = nullptr;
};
GameControllerReceivers& GetGameControllerReceivers();

struct GameControllerSupport
{
    bool probed = false;
    bool available = false;  // the framework answered; never on the host
    std::vector<GameControllerState> connected;
    std::array<bool, 4> pausePressed{}; // one per controller index 0..3
};
// The platform services' one (see PlatformServices.h).
GameControllerSupport& GetGameControllerSupport();

// Once per process: marks the probe done (the host finds no framework).
void RuvovProbeGameControllerSupport();
// Per frame, after the touches.
void RuvovUpdateGameControllers();
// A pause press of the controller at index; only indices 0..3 are kept.
void RuvovToggleGameControllerPause(int index);
// "joystick J button B" and "joystick button B" get the state.
void RuvovReportJoystickButton(int joystick, int button, bool pressed);
