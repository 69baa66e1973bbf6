#pragma once
#include "Classes/PlayerRun.h"

#include <string>
#include <vector>

// The player program: reads its command line, sets up the application's
// folders and reports them, boots the bundle, runs its frames and shuts
// down. Exit status 0 on success, 1 when start-up fails or a frame throws,
// 2 for a bad command line.
//
// The shell from here down, each file using only those after it:
//   PlayerMain      options, log file, audio file, then one run
//   PlayerRun       the run: owns the recorded input, the frame writer and
//                   the controller, starts the shell's services around it
//   RuvovAppController (and its Rendering, ViewHandling parts)
//                   life cycle, views, frame step; hears the run through
//                   ApplicationRunHooks and hands the frame sink down
//   ShellServices, ShellDisplay   the shell's state and hooks, one ordered place
//   RuvovViewController, RuvovView, SplashScreen
//   DisplayManager  displays and their surfaces, presenting to the sink
//   CVTextureCache, DisplaySurfaceMTL, ShellMetal, EngineEntryPoints
//   AppShell        the engine's entry points, through the player functions
//                   the controller owns (a run option, the real ones by default)
// Lower files reach the running application only through ShellHost.
// frameHook (none when empty), playerFunctions and controllerClassName go to
// the run (RunPlayerEngine).
int RunPlayer(int argc, const char* const* argv, PlayerFrameHook frameHook = {},
              const AppShellPlayerFunctions& playerFunctions = MakeRealAppShellPlayerFunctions(),
              const char* controllerClassName = AppControllerClassName);

// The same with the command line as texts, the program's name first. The
// texts are kept for the life of the process: the engine holds on to them.
int RunPlayer(const std::vector<std::string>& arguments, PlayerFrameHook frameHook = {},
              const AppShellPlayerFunctions& playerFunctions = MakeRealAppShellPlayerFunctions(),
              const char* controllerClassName = AppControllerClassName);
