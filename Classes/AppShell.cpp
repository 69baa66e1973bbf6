/*
 * Drives the engine through a table of function pointers: each entry point calls the table its
 * caller passes, and one function here fills such a table with the engine's own functions. A
 * failed start-up step, a failed assertion, an exception out of a frame and a quit request all end
 * in AppShellExit, which throws instead of returning, so callers in between have to let
 * AppShellExitRequest pass. The pause state lives behind the table and decides whether input and
 * frames run. Exceptions that nobody catches reach the terminate handler installed during platform
 * start-up, which logs them before the process dies.
 */
#include "Classes/AppShell.h"

#include "Classes/ApplicationRunHooks.h"
#include "Classes/ShellHost.h"

#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Runtime/Base/CommandLine.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Settings/PlayerSettings.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <execinfo.h>
#include <sys/stat.h>
#include <unistd.h>


namespace
{
std::terminate_handler gPreviousTerminateHandler = nullptr;

bool RealQuitRequested()
{
    // Casting a null manager gives null again, so without an input manager the answer is simply
    // that no quit was requested.
    auto* input = static_cast<InputManager*>(GetGameManagerIfExists(ManagerContext::kInputManager));
    return input && input->GetQuitRequested();
}

// An exception escaping the frame is logged and ends the shell with status 1.
void RealPlayerLoop()
{
    const char* what = nullptr;
    std::string text;
    try
    {
        PlayerLoop(false, IsGfxDeviceCreated(), nullptr);
        return;
    }
    catch (const AppShellExitRequest&)
    {
        // An exit request is control flow, not an error. It does not derive from std::exception,
        // so without this clause the catch-all below would take it and turn, say, status 0 into
        // status 1.
        throw;
    }
    catch (const std::exception& error)
    {
        // Copied because the exception object may be gone once the handler ends, and the text is
        // logged after that.
        text = error.what();
        what = text.c_str();
    }
    catch (...)
    {
    }
    ErrorString(what ? Format("An exception escaped the frame: %s", what) : std::string("An exception escaped the frame"));
    AppShellExit(1);
}

// Does nothing until both the settings and the screen manager exist. The allowed orientations are
// handed over before one is requested. A default of 4 asks for automatic rotation; other values go
// to the screen manager as the settings store them.
void RealApplySettingsOrientations()
{
    const PlayerSettings* settings = TryGetPlayerSettings();
    ScreenManager* screen = GetScreenManagerPtr();
    if (!settings || !screen)
        return;
    screen->SetAllowedOrientationsFromPlayerSettings(*settings);
    if (settings->defaultScreenOrientation == 4)
        screen->RequestOrientation(kAutoRotation);
    else
        screen->RequestOrientationFromPlayerSettings(settings->defaultScreenOrientation);
}

// Runs its body once per runtime start, like the exit-time destruction it
// stands for: the runtime's cleanup does nothing once it has run.
void RealEngineStaticDestroy() { RuntimeCleanup(); }

// Logs what escaped, with a backtrace, then lets the previous handler decide.
void AppShellUncaughtExceptionHandler()
{
    std::string name = "unknown", reason;
    // Null when terminate was called with no exception in flight. The name then stays "unknown",
    // as it does for a thrown object that is not a std::exception.
    if (std::exception_ptr error = std::current_exception())
    {
        try
        {
            std::rethrow_exception(error);
        }
        catch (const std::exception& e)
        {
            int status = 0;
            // The demangled name is a malloc buffer owned by the caller. It is copied into the
            // string before being freed, and when demangling fails the raw type name is used and
            // free receives null, which does nothing.
            char* demangled = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
            name = status == 0 && demangled ? demangled : typeid(e).name();
            std::free(demangled);
            reason = e.what();
        }
        catch (...)
        {
        }
    }
    LogErrorPrintf("Uncaught exception: %s: %s\n", name.c_str(), reason.c_str());
    void* frames[64];
    const int count = backtrace(frames, 64);
    if (char** symbols = backtrace_symbols(frames, count))
    {
        for (int i = 0; i < count; ++i)
            LogErrorPrintf("%s\n", symbols[i]);
        // backtrace_symbols returns the pointers and their strings in one block, so this single
        // free releases them all.
        std::free(symbols);
    }
    if (gPreviousTerminateHandler)
        gPreviousTerminateHandler();
    // A terminate handler must not return, so this ends the process when there is no previous
    // handler or when that one comes back.
    std::abort();
}

// Engine log lines go to the standard error, this host's system log, when
// standard output is closed (a pipe or terminal is a working console here).
int RuvovLogToStandardError(int, const char* format, va_list args)
{
    std::vfprintf(stderr, format, args);
    return 0; // handled
}

bool StandardOutputIsOpen()
{
    struct stat info;
    // fstat fails on a closed descriptor. Output redirected to a file or to /dev/null still counts
    // as open.
    return fstat(STDOUT_FILENO, &info) == 0;
}

void LogFailure(const char* text)
{
    LogPrintf("   %s\n", text);
}
} // namespace

AppShellPlayerFunctions MakeRealAppShellPlayerFunctions()
{
    // endFrameStats is not set here and stays null, so AppShellLoadFirstLevel skips it with this
    // table. The lambdas capture nothing, which lets them convert to plain function pointers while
    // adapting argument and result types.
    AppShellPlayerFunctions f;
    f.initEngineNoGraphics = &PlayerInitEngineNoGraphics;
    f.initializeGfxDevice = &InitializeGfxDevice;
    f.initEngineGraphics = &PlayerInitEngineGraphics;
    f.loadFirstLevel = &PlayerLoadFirstLevel;
    f.playerLoop = &RealPlayerLoop;
    f.setPause = [](int state) { PlayerSetPause(state); };
    f.getPauseState = [] { return int(PlayerGetPauseState()); };
    f.setFocus = &PlayerSetFocus;
    f.cleanup = &PlayerCleanup;
    f.staticDestroy = &RealEngineStaticDestroy;
    f.quitRequested = &RealQuitRequested;
    f.syncPreferences = [] { PlayerPrefs::Sync(); };
    f.applySettingsOrientations = &RealApplySettingsOrientations;
    return f;
}

void AppShellExit(int status)
{
    // Throwing runs the destructors of the frames in between, which exit() would not do. A
    // noexcept function on the way up would turn this into std::terminate.
    throw AppShellExitRequest{status};
}

void AppShellAssertionFailed(const char* text)
{
    LogPrintf("Assertion failed: %s\n", text);
    AppShellExit(1);
}

// Each flag is tested on its own: "7.1" sets the flags for 6.0 and 7.0 and leaves the other three
// clear, while "8.10" sets all five, because 10 is compared with 2 as a number.
SystemVersionFlags ComputeSystemVersionFlags(const std::string& version)
{
    auto atLeast = [&](const char* minimum) { return CompareNumeric(version.c_str(), minimum) >= 0; };
    SystemVersionFlags flags;
    flags.IsIOS60OrNewer = atLeast("6.0");
    flags.IsIOS70OrNewer = atLeast("7.0");
    flags.IsIOS80OrNewer = atLeast("8.0");
    flags.IsIOS81OrNewer = atLeast("8.1");
    flags.IsIOS82OrNewer = atLeast("8.2");
    return flags;
}

SystemVersionFlags GetSystemVersionFlags() { return ComputeSystemVersionFlags(GetDeviceProfile().systemVersion); }

void AppShellInstallExceptionHandler()
{
    std::terminate_handler previous = std::set_terminate(&AppShellUncaughtExceptionHandler);
    // On a second call the handler being replaced is this one. Storing it would make the handler
    // call itself without end, so the earlier foreign handler is kept.
    if (previous != &AppShellUncaughtExceptionHandler)
        gPreviousTerminateHandler = previous;
}

void AppShellInitPlatform()
{
    StartPlatformServices();
    AppShellInstallExceptionHandler();
    if (!StandardOutputIsOpen())
        SetConsoleOutputHook(&RuvovLogToStandardError);
}

int AppShellParseCommandLine(int argc, const char* const* argv)
{
    Thread::SetMainThreadID();
    RuntimeInitialize(); // at most once per process
    SetupCommandLine(argc, argv);
    return 1;
}

void AppShellInitEngineNoGraphics(const AppShellPlayerFunctions& player, const std::string& bundlePath)
{
    const std::string dataFolder = AppendPathName(bundlePath, "Data");
    if (!player.initEngineNoGraphics(dataFolder, bundlePath))
    {
        LogFailure("engine intialization failed");
        AppShellExit(1);
    }
    // Optional entries are tested for null before the call. initEngineNoGraphics above is called
    // untested, so a table used here has to provide it.
    if (player.applySettingsOrientations)
        player.applySettingsOrientations();
}

void AppShellInitEngineGraphics(const AppShellPlayerFunctions& player, ShellHost& host)
{
    if (!player.initializeGfxDevice())
    {
        LogFailure("gfx device intialization failed");
        AppShellExit(1);
    }
    host.CallbackGfxInited();
    if (!player.initEngineGraphics())
    {
        LogFailure("gfx intialization failed");
        AppShellExit(1);
    }
}

void AppShellLoadFirstLevel(const AppShellPlayerFunctions& player)
{
    player.loadFirstLevel();
    if (player.endFrameStats)
        player.endFrameStats();
}

void AppShellPlayerLoop(const AppShellPlayerFunctions& player)
{
    // Any state other than 0 stops the frame, and with it the check for a quit request, which is
    // then not acted on until a later unpaused frame.
    if (player.getPauseState() != 0)
        return;
    player.playerLoop();
    // Asked after the frame, so a quit requested during it takes effect at once. The engine is
    // cleaned up before its static state is destroyed, and the exit then unwinds past the caller
    // with status 0.
    if (player.quitRequested && player.quitRequested())
    {
        player.cleanup(true, true);
        player.staticDestroy();
        AppShellExit(0);
    }
}

// Runs one frame whatever the pause state is, and leaves a quit request for AppShellPlayerLoop to
// handle.
void AppShellPlayerLoopUnpaused(const AppShellPlayerFunctions& player)
{
    player.playerLoop();
}

void AppShellProcessInput(const AppShellPlayerFunctions& player, ApplicationRunHooks* hooks)
{
    if (player.getPauseState() != 0)
        return;
    if (hooks)
        hooks->ProcessTouches();
}

void AppShellSetPause(const AppShellPlayerFunctions& player, bool paused)
{
    // The shell pauses with 2, the one value AppShellIsPaused accepts. A state of 1 would hold
    // back frames and input too, yet would not be reported as paused. Preferences are synced on
    // resuming as well as on pausing.
    player.setPause(paused ? 2 : 0);
    if (player.syncPreferences)
        player.syncPreferences();
}

bool AppShellIsPaused(const AppShellPlayerFunctions& player)
{
    return player.getPauseState() == 2;
}

void AppShellSetPause(const ShellHost* host, bool paused)
{
    if (host)
        AppShellSetPause(host->PlayerFunctions(), paused);
}

bool AppShellIsPaused(const ShellHost* host)
{
    return host && AppShellIsPaused(host->PlayerFunctions());
}

void AppShellSetFocus(const AppShellPlayerFunctions& player, bool focused)
{
    player.setFocus(focused);
}

void AppShellCleanup(const AppShellPlayerFunctions& player)
{
    // The same two steps in the same order as on a quit request, but control returns to the caller
    // instead of unwinding.
    player.cleanup(true, true);
    player.staticDestroy();
}
