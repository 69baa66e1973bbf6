#pragma once
// The host's stand-in for the system's local-notification centre. There is
// no system scheduler here: scheduled notifications are kept in a file under
// the application's library folder, so they outlive the run that scheduled
// them and a later run can list or cancel them (in memory only when there is
// no home folder). Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "Platform/Application/PlatformValue.h"

struct LocalNotificationRecord
{
    std::optional<double> fireDate;  // seconds after 2001-01-01 00:00:00 UTC
    int32_t repeatInterval = 0;      // calendar unit bits as given
    std::optional<std::string> alertBody;
    std::optional<std::string> alertLaunchImage;
    std::optional<std::string> soundName;
    bool hasAction = true;
    int32_t applicationIconBadgeNumber = 0;
    std::optional<PlatformValue> userInfo;

    bool operator==(const LocalNotificationRecord&) const = default;
};

// Whether the platform offers local notifications (true unless a test says otherwise).
bool LocalNotificationsSupported();
void SetLocalNotificationsSupported(bool supported);

// The notification centre's state; owned by the platform's services.
struct LocalNotificationState
{
    bool supported = true;
    std::vector<LocalNotificationRecord> inMemory;  // without a home folder
};
// The platform services' one (see PlatformServices.h).
LocalNotificationState& GetLocalNotificationState();

void ScheduleLocalNotification(const LocalNotificationRecord& notification);
// Every notification scheduled and not cancelled, earlier runs included, in
// scheduling order. An unreadable store file reads as empty.
std::vector<LocalNotificationRecord> ScheduledLocalNotifications();
void CancelAllLocalNotifications();

// "<library>/ScheduledLocalNotifications.json"; empty when there is no home.
std::string ScheduledLocalNotificationsPath();
