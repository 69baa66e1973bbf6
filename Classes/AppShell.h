#pragma once
// The plain entry points through which the shell drives the engine: start-up
// without and with graphics, the first level, one frame, input, pause, focus
// and shutdown. They reach the engine only through the player functions
// below, which the caller hands them: the application controller owns the
// table of its run (tests give the run a recording stand-in). Main thread only.
#include <string>

class ApplicationRunHooks;
class ShellHost;

// The engine's player functions the entry points call.
struct AppShellPlayerFunctions
{
    bool (*initEngineNoGraphics)(const std::string& dataFolder, const std::string& bundleFolder) = nullptr;
    bool (*initializeGfxDevice)() = nullptr;
    bool (*initEngineGraphics)() = nullptr;
    void (*loadFirstLevel)() = nullptr;
    void (*endFrameStats)() = nullptr;
    void (*playerLoop)() = nullptr; // one frame with rendering
    void (*setPause)(int state) = nullptr;
    int (*getPauseState)() = nullptr;
    void (*setFocus)(bool focused) = nullptr;
    bool (*cleanup)(bool cleanupEngine, bool force) = nullptr;
    void (*staticDestroy)() = nullptr;
    bool (*quitRequested)() = nullptr;
    void (*syncPreferences)() = nullptr;
    void (*applySettingsOrientations)() = nullptr; // enabled and requested orientations from the player settings
};
// The engine's real functions.
AppShellPlayerFunctions MakeRealAppShellPlayerFunctions();

// Ends the shell with an exit status: unwinds to the program's entry, which
// cleans up and returns it (the shell's form of exit()).
struct AppShellExitRequest
{
    int status;
};
[[noreturn]] void AppShellExit(int status);
// Shell assertions log their text and stop the launch with exit status 1.
[[noreturn]] void AppShellAssertionFailed(const char* text);

void AppShellInitPlatform();
void AppShellInstallExceptionHandler();
// 1: recorded.
int AppShellParseCommandLine(int argc, const char* const* argv);
void AppShellInitEngineNoGraphics(const AppShellPlayerFunctions& player, const std::string& bundlePath);
// The host hears of the graphics device between its start and the engine's
// graphics start-up.
void AppShellInitEngineGraphics(const AppShellPlayerFunctions& player, ShellHost& host);
void AppShellLoadFirstLevel(const AppShellPlayerFunctions& player);
void AppShellPlayerLoop(const AppShellPlayerFunctions& player);
void AppShellPlayerLoopUnpaused(const AppShellPlayerFunctions& player);
// The run's recorded input of a shown frame (hooks may be null); nothing while paused.
void AppShellProcessInput(const AppShellPlayerFunctions& player, ApplicationRunHooks* hooks);
void AppShellSetPause(const AppShellPlayerFunctions& player, bool paused);
bool AppShellIsPaused(const AppShellPlayerFunctions& player);
// The same through the running application's host, for the shell's parts it
// does not own (ads, movies, plug-ins). Without a host no engine runs:
// nothing pauses and nothing is paused.
void AppShellSetPause(const ShellHost* host, bool paused);
bool AppShellIsPaused(const ShellHost* host);
void AppShellSetFocus(const AppShellPlayerFunctions& player, bool focused);
void AppShellCleanup(const AppShellPlayerFunctions& player);

// Operating-system version flags. Each flag: the version compares
// numerically ("8.10" above "8.2") not lower than 6.0, 7.0, 8.0, 8.1 and 8.2.
struct SystemVersionFlags
{
    bool IsIOS60OrNewer = false;
    bool IsIOS70OrNewer = false;
    bool IsIOS80OrNewer = false;
    bool IsIOS81OrNewer = false;
    bool IsIOS82OrNewer = false;
};
SystemVersionFlags ComputeSystemVersionFlags(const std::string& version);
// The flags of the device profile's system version.
SystemVersionFlags GetSystemVersionFlags();
