/*
 * Runs the application's life cycle on the main run loop, with the delegate and the terminated
 * flag held in the shared ApplicationState. RunApplicationMain installs the delegate, launches it,
 * and turns the loop until the flag is set or the loop stops. Termination requests and signals
 * don't act directly: they post work to the loop, which then goes through SendApplicationEvent.
 * Once WillTerminate has been sent, later events are dropped.
 */
#include "Platform/Application/Application.h"

#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/RunLoop.h"

#include <csignal>

namespace
{
// A signal handler may only write a flag of this type at a fixed address.
volatile std::sig_atomic_t gSignalled = 0;

// Does no more than set the flag, because locking, allocating or calling the delegate is not
// allowed in a signal handler. TakeSignal does the rest on the loop's thread.
extern "C" void OnTerminationSignal(int)
{
    gSignalled = 1;
}

void TakeSignal()
{
    if (!gSignalled || GetApplicationState().terminated)
        return;
    // Cleared before the request is posted, so one signal makes one request; several signals
    // between two turns also count as one.
    gSignalled = 0;
    RequestApplicationResignAndTerminate();
}

// Holds the signal handlers for the length of one run and puts the previous ones back afterwards.
// The flag is cleared before installing, so a signal left from an earlier run can't end this one.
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

ApplicationDelegate* GetApplicationDelegate() { return GetApplicationState().delegate; }

// Does nothing without a delegate or after termination, and then posts no notification either.
void SendApplicationEvent(ApplicationEvent event)
{
    ApplicationState& state = GetApplicationState();
    ApplicationDelegate* delegate = state.delegate;
    if (!delegate || state.terminated)
        return;
    switch (event)
    {
    case ApplicationEvent::DidFinishLaunching: break; // RunApplicationMain passes the options
    case ApplicationEvent::DidBecomeActive: delegate->DidBecomeActive(); break;
    case ApplicationEvent::WillResignActive: delegate->WillResignActive(); break;
    case ApplicationEvent::DidEnterBackground: delegate->DidEnterBackground(); break;
    case ApplicationEvent::WillEnterForeground: delegate->WillEnterForeground(); break;
    case ApplicationEvent::DidReceiveMemoryWarning: delegate->DidReceiveMemoryWarning(); break;
    case ApplicationEvent::WillTerminate:
        // Set before the delegate is told, so an event sent from inside its WillTerminate is
        // dropped and termination can't happen twice. The notification below is still posted for
        // this event.
        state.terminated = true;
        delegate->WillTerminate();
        GetMainRunLoop().Stop();
        break;
    }
    GetDefaultNotificationCenter().Post(ApplicationEventNotificationName(event), delegate);
}

void RequestApplicationTerminate()
{
    GetMainRunLoop().Post([] { SendApplicationEvent(ApplicationEvent::WillTerminate); });
}

void RequestApplicationResignAndTerminate()
{
    // Both events go in one posted task, so nothing else posted to the loop runs between resigning
    // and terminating.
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
    GetApplicationState().delegate = &delegate;
    GetApplicationState().terminated = false;
    // Clears the delegate on each way out, an exception from the delegate included, so no pointer
    // to it outlives the call. Being declared after the signal scope, it runs before the old
    // handlers are restored.
    struct Clear
    {
        ~Clear()
        {
            GetApplicationState().delegate = nullptr;
            GetMainRunLoop().Reset();
        }
    } clear;
    delegate.WillFinishLaunching(options);
    delegate.DidFinishLaunching(options);
    GetDefaultNotificationCenter().Post(ApplicationEventNotificationName(ApplicationEvent::DidFinishLaunching), &delegate);
    SendApplicationEvent(ApplicationEvent::DidBecomeActive);
    // The flag is tested before the first turn, so an application that terminates during launch
    // never enters the loop.
    while (!GetApplicationState().terminated && !loop.IsStopped())
    {
        TakeSignal();
        if (!loop.RunOneTurn())
            break;
    }
    return 0;
}


bool IsIdleTimerDisabled() { return GetApplicationState().idleTimerDisabled; }
void SetIdleTimerDisabled(bool disabled) { GetApplicationState().idleTimerDisabled = disabled; }
