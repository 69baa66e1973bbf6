/*
 * Owns the shell's single state object and installs the hooks through which the engine reaches it.
 * The state is made by StartShellServices or by the first accessor that needs it, and the
 * accessors hand out references into it. Hooks are plain functions that find the state when
 * called, except for the engine record, whose address is given out directly. Stopping therefore
 * withdraws that address before the state is destroyed.
 */
#include "Classes/ShellServices.h"

#include "Classes/AppShell.h"
#include "Classes/CVTextureCache.h"
#include "Classes/CameraCaptureController.h"
#include "Classes/DisplayManager.h"
#include "Classes/PlatformEventQueue.h"
#include "Classes/Plugins/Sharing/SharingPluginEntryPoints.h"
#include "Classes/Plugins/WebView/WebViewPluginEntryPoints.h"
#include "Classes/Ruvov/HardwareStatistics.h"
#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Classes/Ruvov/URLConnection.h"
#include "Classes/Ruvov/WWWConnection.h"
#include "Classes/RuvovViewController.h"
#include "Classes/ShellDisplay.h"
#include "Classes/ShellDisplaySurfaces.h"
#include "Classes/ShellHost.h"
#include "Game/GameImage.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/RunLoop.h"
#include "Runtime/Graphics/Screen/ScreenManagerIPhone.h"
#include "Runtime/Input/InputStartup.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Network/NetworkBindings.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"

#include <memory>

namespace
{
std::unique_ptr<ShellServices> gShellServices;

ShellServices& RunningShellServices()
{
    // The pointer is assigned after the constructor returns, so a member initialiser of
    // ShellServices that came back here would recurse.
    if (!gShellServices)
        gShellServices = std::make_unique<ShellServices>();
    return *gShellServices;
}

void SendHardwareReport()
{
    HardwareStatisticsSources sources;
    // Settings that are not loaded leave the matching sources at their defaults; the report is
    // sent either way.
    if (PlayerSettings* settings = TryGetPlayerSettings())
    {
        sources.enableHWStatistics = settings->enableHWStatistics;
        sources.bundleIdentifier = settings->iPhoneBundleIdentifier;
    }
    if (BuildSettings* build = TryGetBuildSettings())
        sources.buildVersion = build->m_Version;
    SendHardwareStatistics(RunningShellServices().hardwareReport, sources);
}

void InstallShellStartupHooks()
{
    PlayerStartupHooks& hooks = GetPlayerStartupHooks();
    hooks.makeScreenManager = &MakeScreenManagerIPhone;
    // Input is set up before the report goes out.
    hooks.afterGraphics = [] {
        InitInput();
        SendHardwareReport();
    };
    // With no host registered, a frame rate change is ignored.
    hooks.targetFrameRateChanged = [](int rate) {
        if (ShellHost* controller = GetShellHost())
            controller->CallbackFramerateChange(rate);
    };
    hooks.atPlayerCleanup = [] {
        CleanupInput();
        PlayerPrefs::Sync();
        ReleaseHardwareStatistics(RunningShellServices().hardwareReport);
    };
    // The engine gets a pointer into the state, not a copy, so the state has to stay in place
    // until StopShellServices clears this.
    hooks.shellServices = &RunningShellServices().engine;
}

void InstallShellFrameServices()
{
    PlayerFrameServices& services = GetPlayerFrameServices();
    services.deliverPluginMessages = [] { DeliverQueuedMessages(GetPluginMessageQueue()); };
    services.releaseFinalizedDownloads = &ProcessPendingWWWReleases;
    services.dispatchPlatformEvents = &DispatchQueuedPlatformEvents;
}
} // namespace

// Defined here because the header just forward-declares DisplayManager, and the unique_ptr to it
// needs the complete type for destruction.
ShellServices::ShellServices() = default;
ShellServices::~ShellServices() = default;

// Reads the pointer directly, so asking for the host does not start the services.
ShellHost* GetShellHost() { return gShellServices ? gShellServices->host : nullptr; }

ShellHostRegistration::ShellHostRegistration(ShellHost& host) : m_Host(host) { RunningShellServices().host = &host; }

ShellHostRegistration::~ShellHostRegistration()
{
    // Clears the host just when it is still this one: if A registers, B replaces it and A then
    // ends, B stays. Testing gShellServices first keeps a late destructor from starting the state
    // again.
    if (gShellServices && gShellServices->host == &m_Host)
        gShellServices->host = nullptr;
}

// A reference from these accessors is good until StopShellServices; using an accessor after that
// creates fresh state.
NotificationStores& GetNotificationStores() { return RunningShellServices().notifications; }
RuvovWebViewIosPlugin& RuvovWebViewIosPlugin::instance() { return RunningShellServices().webViewPlugin; }
SharingPlugin::Zarezuruz& SharingPlugin::Zarezuruz::sharedInstance() { return RunningShellServices().sharingPlugin; }
InterstitialState& ShellInterstitialState() { return RunningShellServices().interstitialState; }
const CalendarIdentifierTables& GetCalendarIdentifierTables() { return RunningShellServices().calendars; }
PlatformEventQueue& GetPlatformEventQueue() { return RunningShellServices().platformEvents; }
MoviePlayback& GetMoviePlayback() { return RunningShellServices().moviePlayback; }
ShellMetalObjects& GetShellMetalObjects() { return RunningShellServices().metalObjects; }
DisplaySurfaceStateGLES& GetDisplaySurfaceStateGLES() { return RunningShellServices().displaySurfaces; }
// The flag lives in the state, so it is false again after a stop.
bool RuvovIsCVTextureCacheSupported() { return RunningShellServices().cvTextureCacheSupported; }
void RuvovSetCVTextureCacheSupported(bool supported) { RunningShellServices().cvTextureCacheSupported = supported; }

void DisplayManager::Initialize(PresentedFrameSink* frameSink)
{
    ShellServices& services = RunningShellServices();
    // Has to come before the first Instance call, which would already have made a manager without
    // a frame sink.
    if (services.displays)
        AppShellAssertionFailed("[DisplayManager Initialize] called after creating handler");
    services.displays.reset(new DisplayManager(frameSink));
}

DisplayManager& DisplayManager::Instance()
{
    ShellServices& services = RunningShellServices();
    if (!services.displays)
        services.displays.reset(new DisplayManager(nullptr));
    return *services.displays;
}

void DisplayManager::Destroy()
{
    // Does not create state just to destroy displays in it.
    if (gShellServices)
        gShellServices->displays.reset();
}

ShellEngineServices MakeShellEngineServices()
{
    // Runs as a member initialiser while ShellServices is being built, so it may gather function
    // pointers but must not call an accessor that needs the state.
    ShellEngineServices services;
    services.wwwConnection = MakeWWWConnectionFunctions();
    services.cameraCapture = MakeCameraCaptureFunctions();
    services.mainDisplayGLES = MakeMainDisplayHooksGLES();
    services.metal = MakeShellMetalHooks();
    services.attemptRotation = &RuvovAttemptRotationToDeviceOrientation;
    return services;
}

void StartShellServices()
{
    // State already made by an earlier accessor or host registration is kept, host included.
    RunningShellServices();
    InstallWebViewPluginEntryPoints();
    InstallSharingPluginEntryPoints();
    InstallPlayerScriptingHooks(&RegisterGameImages);
    InstallShellStartupHooks();
    InstallShellFrameServices();
    StartWWWConnection();
    InstallShellDisplay();
    GetMainRunLoop().SetTurnHook([] { PumpURLConnections(); });
}

void StopShellServices()
{
    // The displays free their engine records while the display layer is installed.
    DisplayManager::Destroy();
    // Removed before the state goes, so no later turn pumps connections through this hook.
    GetMainRunLoop().SetTurnHook(nullptr);
    // Reaches the surfaces and Metal objects through their accessors, so it has to precede the
    // reset; with no state running, those accessors make one that the reset then discards.
    UninstallShellDisplay();
    // Compares addresses so that a record installed by someone else is left alone.
    if (gShellServices && GetPlayerStartupHooks().shellServices == &gShellServices->engine)
        GetPlayerStartupHooks().shellServices = nullptr;
    // reset nulls the pointer before running the destructor, so a member's destructor that used an
    // accessor would create a second state.
    gShellServices.reset();
}
