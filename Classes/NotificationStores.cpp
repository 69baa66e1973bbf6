/*
 * Passes deliveries into the shared stores and reads them back. Notifications accumulate, while
 * the token and the error keep only the latest value. The getters return references to the live
 * stores, so a later delivery changes what a caller still holds.
 */
#include "Classes/NotificationStores.h"

namespace
{
NotificationStores& TheStores() { return GetNotificationStores(); }
} // namespace

void RuvovSendLocalNotification(const std::string& notification) { TheStores().local.push_back(notification); }
void RuvovSendRemoteNotification(const std::string& payload) { TheStores().remote.push_back(payload); }
void RuvovSendDeviceToken(const std::string& token) { TheStores().token = token; }

void RuvovSendRemoteNotificationError(const std::string& description)
{
    // A failure without a description still leaves non-empty text, so it can be told from no
    // error.
    TheStores().error = description.empty() ? "unknown error" : description;
}

const std::vector<std::string>& GetReceivedLocalNotifications() { return TheStores().local; }
const std::vector<std::string>& GetReceivedRemoteNotifications() { return TheStores().remote; }
const std::string& GetStoredDeviceToken() { return TheStores().token; }
const std::string& GetStoredRemoteNotificationError() { return TheStores().error; }
