/*
 * Takes the application through its life cycle, in two stages. Launch brings up the engine without
 * graphics, then the displays, keyboard and views; the first activation posts StartRuvov to the
 * run loop, which adds graphics, loads the first level and starts the display link. Later
 * activations and resignations move focus and pause, guided by the flags in m_State.
 * Notifications, registration results and opened URLs are posted to the notification centre, and
 * all but the URLs are also sent on through the RuvovSend functions.
 */
#include "Classes/RuvovAppController.h"

#include "Classes/AppShell.h"
#include "Classes/DisplayManager.h"
#include "Classes/MoviePlayerContext.h"
#include "Classes/NotificationStores.h"
#include "Platform/Application/KeyboardDelegate.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/Views/HostWindow.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Runtime/Base/Log.h"

#include <cstdio>
#include <map>

namespace
{
// Through the console, so that the --log copy has the lines too.
void Say(const char* line)
{
    LogPrintf("%s\n", line);
}
} // namespace

// The application's one host is its controller.
RuvovAppController* GetAppController() { return dynamic_cast<RuvovAppController*>(GetShellHost()); }

RuvovAppController::RuvovAppController() : m_HostRegistration(*this) { GetHostWindow().Reset(); }

RuvovAppController::~RuvovAppController()
{
    // Views go first, then their root controller and the displays; the context is dropped last.
    ReleaseViewHierarchy();
    m_RootController.reset();
    DisplayManager::Destroy();
    KeyboardDelegate::Destroy();
    // Cleared only if this context is the current one, so the thread is not left with a destroyed
    // context and another current context is not disturbed.
    if (m_MainContext && m_MainContext->IsCurrent())
        HeadlessContextGLES::ClearCurrent();
    m_MainContext.reset();
}

bool RuvovAppController::DidFinishLaunching(const LaunchOptions& options)
{
    Say("-> applicationDidFinishLaunching()");
    // A notification that came with the launch is passed on before the engine is initialised; an
    // empty string means there was none.
    if (!options.localNotification.empty())
        DidReceiveLocalNotification(options.localNotification);
    if (!options.remoteNotification.empty())
        DidReceiveRemoteNotification(options.remoteNotification);
    AppShellInitEngineNoGraphics(m_PlayerFunctions, m_BundlePath);
    SelectRenderingAPI();
    RenderingAPI();
    // The manager has to exist before Instance is used, and the main display gets its view before
    // the view hierarchy is created.
    DisplayManager::Initialize(m_FrameSink);
    m_MainDisplay = DisplayManager::Instance().MainDisplay();
    m_MainDisplay->CreateView();
    KeyboardDelegate::Initialize();
    CreateViewHierarchy();
    PreStartRuvov();
    return true;
}

void RuvovAppController::DidBecomeActive()
{
    Say("-> applicationDidBecomeActive()");
    if (m_State.appReady)
    {
        // Undoes the pause from WillResignActive, so an activation without an earlier resignation
        // only sets the focus.
        if (m_State.didResignActive)
            AppShellSetPause(m_PlayerFunctions, false);
        AppShellSetFocus(m_PlayerFunctions, true);
    }
    else if (!m_State.startScheduled)
    {
        // Set before the post, so a second activation that comes before the run loop's turn does
        // not schedule another start.
        m_State.startScheduled = true;
        // The closure holds a bare pointer, so the controller must still exist when the run loop
        // gets to it.
        GetMainRunLoop().Post([this] { StartRuvov(); });
    }
    WaitForIssuedPresents();
    // Cleared last, because the pause check above reads it.
    m_State.didResignActive = false;
}

void RuvovAppController::StartRuvov()
{
    // The start may run only once; appReady marks an engine that is already up.
    if (m_State.appReady)
        AppShellAssertionFailed("[RuvovAppController startRuvov:] called after Ruvov has been initialized");
    // Graphics come before the display list and the first level.
    AppShellInitEngineGraphics(m_PlayerFunctions, *this);
    DisplayManager::Instance().UpdateDisplayListInRuvov();
    AppShellLoadFirstLevel(m_PlayerFunctions);
    ShowGameUI();
    CreateDisplayLink();
    AppShellSetFocus(m_PlayerFunctions, true);
    // With a limit of 0 the whole start still runs before the application is asked to terminate.
    if (m_FrameLimit == 0)
        RequestApplicationTerminate();
}

void RuvovAppController::WillResignActive()
{
    Say("-> applicationWillResignActive()");
    if (m_State.appReady)
    {
        // Focus goes before the pause, the reverse of DidBecomeActive, which resumes first and
        // then gives focus back.
        AppShellSetFocus(m_PlayerFunctions, false);
        AppShellSetPause(m_PlayerFunctions, true);
        RuvovStopFullScreenMovie();
        // One more frame step runs after the engine is paused and any full-screen movie is
        // stopped.
        FrameStep(true);
    }
    WaitForIssuedPresents();
    // Set even before the engine is ready; the activation that schedules the start clears it
    // again.
    m_State.didResignActive = true;
}

void RuvovAppController::DidEnterBackground() { Say("-> applicationDidEnterBackground()"); }

void RuvovAppController::WillEnterForeground()
{
    Say("-> applicationWillEnterForeground()");
    // Until StartRuvov has brought graphics up there is no surface to recreate.
    if (m_State.appReady)
        RecreateGLESSurfaceIfNeeded();
}

void RuvovAppController::DidReceiveMemoryWarning() { Say("WARNING -> applicationDidReceiveMemoryWarning()"); }

void RuvovAppController::WillTerminate()
{
    Say("-> applicationWillTerminate()");
    AppShellCleanup(m_PlayerFunctions);
}

void RuvovAppController::DidReceiveLocalNotification(const std::string& notification)
{
    // Observers of the notification centre hear of it before it is sent on; the three methods
    // below keep the same order.
    GetDefaultNotificationCenter().Post(RuvovNotifications::kDidReceiveLocalNotification, this, notification);
    RuvovSendLocalNotification(notification);
}

void RuvovAppController::DidReceiveRemoteNotification(const std::string& payload)
{
    GetDefaultNotificationCenter().Post(RuvovNotifications::kDidReceiveRemoteNotification, this, payload);
    RuvovSendRemoteNotification(payload);
}

void RuvovAppController::DidRegisterForRemoteNotifications(const std::string& deviceToken)
{
    GetDefaultNotificationCenter().Post(RuvovNotifications::kDidRegisterForRemoteNotificationsWithDeviceToken, this,
                                        deviceToken);
    RuvovSendDeviceToken(deviceToken);
}

void RuvovAppController::DidFailToRegisterForRemoteNotifications(const std::string& error)
{
    GetDefaultNotificationCenter().Post(RuvovNotifications::kDidFailToRegisterForRemoteNotificationsWithError, this,
                                        error);
    RuvovSendRemoteNotificationError(error);
}

bool RuvovAppController::OpenURL(const std::string* url, const std::string* sourceApplication,
                                 const std::string* annotation)
{
    std::map<std::string, std::string> info;
    // A null argument leaves its key out, so observers can tell a missing value from an empty one.
    if (url)
        info["url"] = *url;
    if (sourceApplication)
        info["sourceApplication"] = *sourceApplication;
    if (annotation)
        info["annotation"] = *annotation;
    GetDefaultNotificationCenter().Post(RuvovNotifications::kOnOpenURL, this, info);
    // Answers true whether or not an observer acted on the URL.
    return true;
}
