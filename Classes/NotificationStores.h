#pragma once
// What the system delivered about notifications, kept for the scripts: the
// received local notifications and remote payloads (copies, in arrival
// order), the last device token and the last registration error. They
// accept deliveries before the engine starts. Main thread only.
#include <string>
#include <vector>

void RuvovSendLocalNotification(const std::string& notification);
void RuvovSendRemoteNotification(const std::string& payload);
// A copy replaces the stored token.
void RuvovSendDeviceToken(const std::string& token);
// The error's description replaces the stored text; "unknown error" when it has none.
void RuvovSendRemoteNotificationError(const std::string& description);

const std::vector<std::string>& GetReceivedLocalNotifications();
const std::vector<std::string>& GetReceivedRemoteNotifications();
const std::string& GetStoredDeviceToken();
const std::string& GetStoredRemoteNotificationError();

// The stores; owned by the shell's services.
struct NotificationStores
{
    std::vector<std::string> local, remote;
    std::string token, error;
};
// The shell services' one (see ShellServices.h).
NotificationStores& GetNotificationStores();
