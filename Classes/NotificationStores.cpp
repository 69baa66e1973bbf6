#include "Classes/NotificationStores.h"

#include "Runtime/Base/Log.h"

namespace
{
NotificationStores& TheStores() { return GetNotificationStores(); }
} // namespace

void RuvovSendLocalNotification(const std::string& notification) { TheStores().local.push_back(notification); }
void RuvovSendRemoteNotification(const std::string& payload)
{
    if (std::optional<RemoteNotificationRecord> record = ParseRemoteNotificationPayload(payload))
        TheStores().remote.push_back(std::move(*record));
    else
        WarningString("The remote notification payload is not a JSON object; it is ignored.");
}
void RuvovSendDeviceToken(const std::string& token) { TheStores().token = token; }

void RuvovSendRemoteNotificationError(const std::string& description)
{
    TheStores().error = description.empty() ? "unknown error" : description;
}

const std::vector<std::string>& GetReceivedLocalNotifications() { return TheStores().local; }
const std::vector<RemoteNotificationRecord>& GetReceivedRemoteNotifications() { return TheStores().remote; }
const std::string& GetStoredDeviceToken() { return TheStores().token; }
const std::string& GetStoredRemoteNotificationError() { return TheStores().error; }
