#pragma once
// The application object of this host: it owns the process from launch to
// termination, tells its delegate each life-cycle event on the main run
// loop, and posts the matching notification afterwards on the default
// centre. SIGTERM and SIGINT resign the application, then terminate it, at
// the start of the next run-loop turn (a frame in progress finishes first).
#include <atomic>
#include <string>

enum class ApplicationEvent
{
    DidFinishLaunching,
    DidBecomeActive,
    WillResignActive,
    DidEnterBackground,
    WillEnterForeground,
    DidReceiveMemoryWarning,
    WillTerminate,
};

// The notification name posted after the delegate heard the event.
const char* ApplicationEventNotificationName(ApplicationEvent event);

// What the process was launched with; empty fields are absent.
struct LaunchOptions
{
    std::string localNotification;
    std::string remoteNotification;
};

class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;
    // Before finish launching; the answer is not used.
    virtual bool WillFinishLaunching(const LaunchOptions&) { return true; }
    virtual bool DidFinishLaunching(const LaunchOptions& options) = 0;
    // The legacy form of finish launching: the host never calls it.
    virtual void ApplicationDidFinishLaunching() {}
    virtual void DidBecomeActive() {}
    virtual void WillResignActive() {}
    virtual void DidEnterBackground() {}
    virtual void WillEnterForeground() {}
    virtual void DidReceiveMemoryWarning() {}
    virtual void WillTerminate() {}
};

// Launches (will finish launching, finish launching, then become active), runs the main run loop
// until the application terminates, and answers 0. The delegate must outlive
// the call.
int RunApplicationMain(ApplicationDelegate& delegate, const LaunchOptions& options = {});

// The delegate of the running application; null outside RunApplicationMain.
ApplicationDelegate* GetApplicationDelegate();

// Sends one event to the delegate, then posts its notification. WillTerminate also stops the main run loop.
void SendApplicationEvent(ApplicationEvent event);
// Asks for termination on the next turn (no resign first).
void RequestApplicationTerminate();
// What SIGTERM and SIGINT do: resign, then terminate, on the next turn.
void RequestApplicationResignAndTerminate();


// Whether the application's idle timer is disabled (the screen never sleeps).
bool IsIdleTimerDisabled();
void SetIdleTimerDisabled(bool disabled);

// The application object's state; owned by the platform's services.
struct ApplicationState
{
    ApplicationDelegate* delegate = nullptr;  // set for the length of RunApplicationMain
    bool terminated = false;
    std::atomic<bool> idleTimerDisabled{false};  // read from any thread
};
// The platform services' one (see PlatformServices.h).
ApplicationState& GetApplicationState();
