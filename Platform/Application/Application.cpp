#include "Platform/Application/Application.h"

#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/RunLoop.h"

#include <csignal>

namespace
{
ApplicationDelegate* gDelegate = nullptr;
bool gTerminated = false;
bool gIdleTimerDisabled = false;
volatile std::sig_atomic_t gSignalled = 0;

extern "C" void OnTerminationSignal(int)
{
    gSignalled = 1;
}

void TakeSignal()
{
    if (!gSignalled || gTerminated)
        return;
    gSignalled = 0;
    RequestApplicationResignAndTerminate();
}

struct SignalScope
{
    using Handler = void (*)(int);
    Handler term, interrupt;
    SignalScope()
    {
        gSignalled = 0;
        term = std::signal(SIGTERM, OnTerminationSignal);
        interrupt = std::signal(SIGINT, OnTerminationSignal);
    }
    ~SignalScope()
    {
        std::signal(SIGTERM, term);
        std::signal(SIGINT, interrupt);
    }
};
} // namespace

const char* ApplicationEventNotificationName(ApplicationEvent event)
{
    switch (event)
    {
    case ApplicationEvent::DidFinishLaunching: return "ApplicationDidFinishLaunchingNotification";
    case ApplicationEvent::DidBecomeActive: return "ApplicationDidBecomeActiveNotification";
    case ApplicationEvent::WillResignActive: return "ApplicationWillResignActiveNotification";
    case ApplicationEvent::DidEnterBackground: return "ApplicationDidEnterBackgroundNotification";
    case ApplicationEvent::WillEnterForeground: return "ApplicationWillEnterForegroundNotification";
    case ApplicationEvent::DidReceiveMemoryWarning: return "ApplicationDidReceiveMemoryWarningNotification";
    case ApplicationEvent::WillTerminate: return "ApplicationWillTerminateNotification";
    }
    return "";
}

ApplicationDelegate* GetApplicationDelegate() { return gDelegate; }

void SendApplicationEvent(ApplicationEvent event)
{
    if (!gDelegate || gTerminated)
        return;
    switch (event)
    {
    case ApplicationEvent::DidFinishLaunching: break; // RunApplicationMain passes the options
    case ApplicationEvent::DidBecomeActive: gDelegate->DidBecomeActive(); break;
    case ApplicationEvent::WillResignActive: gDelegate->WillResignActive(); break;
    case ApplicationEvent::DidEnterBackground: gDelegate->DidEnterBackground(); break;
    case ApplicationEvent::WillEnterForeground: gDelegate->WillEnterForeground(); break;
    case ApplicationEvent::DidReceiveMemoryWarning: gDelegate->DidReceiveMemoryWarning(); break;
    case ApplicationEvent::WillTerminate:
        gTerminated = true;
        gDelegate->WillTerminate();
        GetMainRunLoop().Stop();
        break;
    }
    GetDefaultNotificationCenter().Post(ApplicationEventNotificationName(event), gDelegate);
}

void RequestApplicationTerminate()
{
    GetMainRunLoop().Post([] { SendApplicationEvent(ApplicationEvent::WillTerminate); });
}

void RequestApplicationResignAndTerminate()
{
    GetMainRunLoop().Post([] {
        SendApplicationEvent(ApplicationEvent::WillResignActive);
        SendApplicationEvent(ApplicationEvent::WillTerminate);
    });
}

int RunApplicationMain(ApplicationDelegate& delegate, const LaunchOptions& options)
{
    SignalScope signals;
    RunLoop& loop = GetMainRunLoop();
    loop.Reset();
    gDelegate = &delegate;
    gTerminated = false;
    struct Clear
    {
        ~Clear()
        {
            gDelegate = nullptr;
            GetMainRunLoop().Reset();
        }
    } clear;
    delegate.WillFinishLaunching(options);
    delegate.DidFinishLaunching(options);
    GetDefaultNotificationCenter().Post(ApplicationEventNotificationName(ApplicationEvent::DidFinishLaunching), &delegate);
    SendApplicationEvent(ApplicationEvent::DidBecomeActive);
    while (!gTerminated && !loop.IsStopped())
    {
        TakeSignal();
        if (!loop.RunOneTurn())
            break;
    }
    return 0;
}


bool IsIdleTimerDisabled() { return gIdleTimerDisabled; }
void SetIdleTimerDisabled(bool disabled) { gIdleTimerDisabled = disabled; }
