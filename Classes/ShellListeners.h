#pragma once
// How native plug-ins follow the application without being its delegate:
// they register the handlers they have, each subscribed to its notification
// on the default centre (a null handler subscribes nothing), and unregister
// by their observer address.
#include "Platform/Application/NotificationCenter.h"

using NotificationHandler = NotificationCenter::Callback;

struct ViewControllerListener
{
    NotificationHandler viewDidDisappear, viewWillDisappear, viewDidAppear, viewWillAppear;
};

struct LifeCycleListener
{
    NotificationHandler didFinishLaunching, didBecomeActive, willResignActive, didEnterBackground, willEnterForeground,
        willTerminate;
};

struct AppDelegateListener : LifeCycleListener
{
    NotificationHandler didRegisterForRemoteNotificationsWithDeviceToken,
        didFailToRegisterForRemoteNotificationsWithError, didReceiveRemoteNotification, didReceiveLocalNotification,
        onOpenURL, applicationDidReceiveMemoryWarning;
};

// The shell's notification names.
namespace RuvovNotifications
{
inline constexpr const char* kDidReceiveLocalNotification = "kRuvovDidReceiveLocalNotification";
inline constexpr const char* kDidReceiveRemoteNotification = "kRuvovDidReceiveRemoteNotification";
inline constexpr const char* kDidRegisterForRemoteNotificationsWithDeviceToken =
    "kRuvovDidRegisterForRemoteNotificationsWithDeviceToken";
inline constexpr const char* kDidFailToRegisterForRemoteNotificationsWithError =
    "kRuvovDidFailToRegisterForRemoteNotificationsWithError";
inline constexpr const char* kOnOpenURL = "kRuvovOnOpenURL";
} // namespace RuvovNotifications

// The main view controller's notification names.
inline constexpr const char* kRuvovMainViewWillAppear = "kRuvovMainViewWillAppear";
inline constexpr const char* kRuvovMainViewDidAppear = "kRuvovMainViewDidAppear";
inline constexpr const char* kRuvovMainViewWillDisappear = "kRuvovMainViewWillDisappear";
inline constexpr const char* kRuvovMainViewDidDisappear = "kRuvovMainViewDidDisappear";

void RuvovRegisterViewControllerListener(const void* observer, const ViewControllerListener& listener);
void RuvovUnregisterViewControllerListener(const void* observer);
void RuvovRegisterLifeCycleListener(const void* observer, const LifeCycleListener& listener);
void RuvovRegisterAppDelegateListener(const void* observer, const AppDelegateListener& listener);
// Every subscription of the observer.
void RuvovUnregisterListener(const void* observer);
