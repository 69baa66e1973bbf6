/*
 * Turns a listener's set of handlers into separate subscriptions on the default notification
 * centre, one per handler that is set. The observer address is the key for them all, so the same
 * address has to be passed again to unregister. Application events take their names from the event
 * enumeration, the others from the shell's constants.
 */
#include "Classes/ShellListeners.h"

#include "Platform/Application/Application.h"

namespace
{
void Subscribe(const void* observer, const char* name, const NotificationHandler& handler)
{
    // An unset handler is skipped here, so callers can pass partly filled listeners.
    if (handler)
        GetDefaultNotificationCenter().AddObserver(observer, name, handler);
}

const char* EventName(ApplicationEvent event) { return ApplicationEventNotificationName(event); }
} // namespace

void RuvovRegisterViewControllerListener(const void* observer, const ViewControllerListener& listener)
{
    Subscribe(observer, kRuvovMainViewDidDisappear, listener.viewDidDisappear);
    Subscribe(observer, kRuvovMainViewWillDisappear, listener.viewWillDisappear);
    Subscribe(observer, kRuvovMainViewDidAppear, listener.viewDidAppear);
    Subscribe(observer, kRuvovMainViewWillAppear, listener.viewWillAppear);
}

void RuvovUnregisterViewControllerListener(const void* observer)
{
    // Removes by name, so life-cycle subscriptions under the same observer stay.
    for (const char* name :
         {kRuvovMainViewDidDisappear, kRuvovMainViewWillDisappear, kRuvovMainViewDidAppear, kRuvovMainViewWillAppear})
        GetDefaultNotificationCenter().RemoveObserver(observer, name);
}

void RuvovRegisterLifeCycleListener(const void* observer, const LifeCycleListener& listener)
{
    Subscribe(observer, EventName(ApplicationEvent::DidFinishLaunching), listener.didFinishLaunching);
    Subscribe(observer, EventName(ApplicationEvent::DidBecomeActive), listener.didBecomeActive);
    Subscribe(observer, EventName(ApplicationEvent::WillResignActive), listener.willResignActive);
    Subscribe(observer, EventName(ApplicationEvent::DidEnterBackground), listener.didEnterBackground);
    Subscribe(observer, EventName(ApplicationEvent::WillEnterForeground), listener.willEnterForeground);
    Subscribe(observer, EventName(ApplicationEvent::WillTerminate), listener.willTerminate);
}

void RuvovRegisterAppDelegateListener(const void* observer, const AppDelegateListener& listener)
{
    // Passes the listener's LifeCycleListener base, which covers the first six handlers. An
    // observer also registered through RuvovRegisterLifeCycleListener is therefore added twice for
    // those names.
    RuvovRegisterLifeCycleListener(observer, listener);
    using namespace RuvovNotifications;
    Subscribe(observer, kDidRegisterForRemoteNotificationsWithDeviceToken,
              listener.didRegisterForRemoteNotificationsWithDeviceToken);
    Subscribe(observer, kDidFailToRegisterForRemoteNotificationsWithError,
              listener.didFailToRegisterForRemoteNotificationsWithError);
    Subscribe(observer, kDidReceiveRemoteNotification, listener.didReceiveRemoteNotification);
    Subscribe(observer, kDidReceiveLocalNotification, listener.didReceiveLocalNotification);
    Subscribe(observer, kOnOpenURL, listener.onOpenURL);
    // The memory warning is an application event, so its name comes from EventName rather than
    // from RuvovNotifications.
    Subscribe(observer, EventName(ApplicationEvent::DidReceiveMemoryWarning), listener.applicationDidReceiveMemoryWarning);
}

void RuvovUnregisterListener(const void* observer)
{
    // Clears by observer alone, so view controller subscriptions made with this address go too.
    GetDefaultNotificationCenter().RemoveObserver(observer);
}
