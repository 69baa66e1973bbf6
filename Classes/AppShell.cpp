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
bool gEngineStaticDestroyed = false;

bool RealQuitRequested()
{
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
        throw;
    }
    catch (const std::exception& error)
    {
        text = error.what();
        what = text.c_str();
    }
    catch (...)
    {
    }
    ErrorString(what ? Format("An exception escaped the frame: %s", what) : std::string("An exception escaped the frame"));
    AppShellExit(1);
}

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

void RealEngineStaticDestroy()
{
    // Runs its body once, like the exit-time destruction it stands for.
    if (gEngineStaticDestroyed)
        return;
    gEngineStaticDestroyed = true;
    RuntimeCleanup();
}

// Logs what escaped, with a backtrace, then lets the previous handler decide.
void AppShellUncaughtExceptionHandler()
{
    std::string name = "unknown", reason;
    if (std::exception_ptr error = std::current_exception())
    {
        try
        {
            std::rethrow_exception(error);
        }
        catch (const std::exception& e)
        {
            int status = 0;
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
        std::free(symbols);
    }
    if (gPreviousTerminateHandler)
        gPreviousTerminateHandler();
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
    return fstat(STDOUT_FILENO, &info) == 0;
}

void LogFailure(const char* text)
{
    LogPrintf("   %s\n", text);
}
} // namespace

AppShellPlayerFunctions MakeRealAppShellPlayerFunctions()
{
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

AppShellPlayerFunctions& GetAppShellPlayerFunctions()
{
    static AppShellPlayerFunctions functions = MakeRealAppShellPlayerFunctions();
    return functions;
}

void AppShellExit(int status)
{
    throw AppShellExitRequest{status};
}

void AppShellAssertionFailed(const char* text)
{
    LogPrintf("Assertion failed: %s\n", text);
    AppShellExit(1);
}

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
    gEngineStaticDestroyed = false;
    SetupCommandLine(argc, argv);
    return 1;
}

void AppShellInitEngineNoGraphics(const std::string& bundlePath)
{
    AppShellPlayerFunctions& f = GetAppShellPlayerFunctions();
    const std::string dataFolder = AppendPathName(bundlePath, "Data");
    if (!f.initEngineNoGraphics(dataFolder, bundlePath))
    {
        LogFailure("engine intialization failed");
        AppShellExit(1);
    }
    if (f.applySettingsOrientations)
        f.applySettingsOrientations();
}

void AppShellInitEngineGraphics(ShellHost& host)
{
    AppShellPlayerFunctions& f = GetAppShellPlayerFunctions();
    if (!f.initializeGfxDevice())
    {
        LogFailure("gfx device intialization failed");
        AppShellExit(1);
    }
    host.CallbackGfxInited();
    if (!f.initEngineGraphics())
    {
        LogFailure("gfx intialization failed");
        AppShellExit(1);
    }
}

void AppShellLoadFirstLevel()
{
    AppShellPlayerFunctions& f = GetAppShellPlayerFunctions();
    f.loadFirstLevel();
    if (f.endFrameStats)
        f.endFrameStats();
}

void AppShellPlayerLoop()
{
    AppShellPlayerFunctions& f = GetAppShellPlayerFunctions();
    if (f.getPauseState() != 0)
        return;
    f.playerLoop();
    if (f.quitRequested && f.quitRequested())
    {
        f.cleanup(true, true);
        f.staticDestroy();
        AppShellExit(0);
    }
}

void AppShellPlayerLoopUnpaused()
{
    GetAppShellPlayerFunctions().playerLoop();
}

void AppShellProcessInput(ApplicationRunHooks* hooks)
{
    if (GetAppShellPlayerFunctions().getPauseState() != 0)
        return;
    if (hooks)
        hooks->ProcessTouches();
}

void AppShellSetPause(bool paused)
{
    AppShellPlayerFunctions& f = GetAppShellPlayerFunctions();
    f.setPause(paused ? 2 : 0);
    if (f.syncPreferences)
        f.syncPreferences();
}

bool AppShellIsPaused()
{
    return GetAppShellPlayerFunctions().getPauseState() == 2;
}

void AppShellSetFocus(bool focused)
{
    GetAppShellPlayerFunctions().setFocus(focused);
}

void AppShellCleanup()
{
    AppShellPlayerFunctions& f = GetAppShellPlayerFunctions();
    f.cleanup(true, true);
    f.staticDestroy();
}
