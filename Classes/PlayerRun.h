#pragma once
// The headless shell's run of the engine: the start-up order, frames paced by
// the settable clock (one step of the target frame rate per frame, no
// sleeping) and the shutdown. The shell's services join the engine here.
#include "Classes/AppControllerRegistry.h"
#include "Classes/AppShell.h"

#include <functional>
#include <string>

// For tests that play a bundle in this process: called between shown frames
// (before each display-link frame's repaint) with the number of frames
// shown so far, so a test can read the running game's objects, or change
// them, at a frame of its choosing. The run keeps it for its own length.
using PlayerFrameHook = std::function<void(int shownFrames)>;

// Exit status: 0 ran and shut down, 1 start-up failed or a frame threw, 2
// the recorded input file (touchesFile, none when empty) could not be read or
// is malformed, reported before the engine starts. frames < 0 runs until the
// quit flag is set.
// writeFramesFolder (none when empty) is made when missing; a folder that
// cannot be written is exit status 1 before the engine starts. A frame that
// cannot be written ends the run with exit status 1 and one line naming it;
// every frame is on disk when the call returns.
// frameHook (none when empty) is called between the run's shown frames.
// playerFunctions: what the run's controller drives the engine through.
// controllerClassName: the registered class the run makes its controller
// of; a name no class has registered is exit status 1.
int RunPlayerEngine(const std::string& bundleFolder, int frames, const std::string& touchesFile = {},
                    const std::string& writeFramesFolder = {}, PlayerFrameHook frameHook = {},
                    const AppShellPlayerFunctions& playerFunctions = MakeRealAppShellPlayerFunctions(),
                    const char* controllerClassName = AppControllerClassName);

// The frame rate the shell paces by: 30 for 0 or less, at most 60.
int GetPacedFrameRate(int targetFrameRate);
// One paced frame's time at the engine's target frame rate, in seconds.
double GetPacedFrameSeconds();

// The host keyboard's height in points over the player's view.
inline constexpr float kPlayerHostKeyboardHeight = 216;
// Once the game view is up: the controller's view is the engine view for
// touches, and the host keyboard comes up over it. Unregistering a null
// view takes the keyboard down only.
class RuvovView;
void RegisterPlayerViews(RuvovView& view);
void UnregisterPlayerViews(const RuvovView* view);
