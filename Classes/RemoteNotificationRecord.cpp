#include "Classes/RemoteNotificationRecord.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace
{
using Json = nlohmann::json;

void ReadAlert(const Json& alert, RemoteNotificationRecord& record)
{
    if (alert.is_object())
    {
        if (auto body = alert.find("body"); body != alert.end() && body->is_string())
            record.alertBody = body->get<std::string>();
        if (auto showView = alert.find("show-view"); showView != alert.end() && showView->is_boolean())
            record.hasAction = showView->get<bool>();
    }
    else if (alert.is_string())
        record.alertBody = alert.get<std::string>();
}

// A number inside 32 bits, cut toward zero; anything else leaves 0.
void ReadBadge(const Json& badge, RemoteNotificationRecord& record)
{
    if (!badge.is_number())
        return;
    const double value = badge.is_number_unsigned() ? double(badge.get<uint64_t>()) : badge.get<double>();
    if (value > double(std::numeric_limits<int>::min()) - 1 && value < double(std::numeric_limits<int>::max()) + 1)
        record.badge = int(value);
}

void ReadAps(const Json& aps, RemoteNotificationRecord& record)
{
    if (!aps.is_object())
        return;
    if (auto alert = aps.find("alert"); alert != aps.end())
        ReadAlert(*alert, record);
    if (auto badge = aps.find("badge"); badge != aps.end())
        ReadBadge(*badge, record);
    if (auto sound = aps.find("sound"); sound != aps.end() && sound->is_string())
        record.soundName = sound->get<std::string>();
}
} // namespace

std::optional<RemoteNotificationRecord> ParseRemoteNotificationPayload(std::string_view payload)
{
    const Json root = Json::parse(payload.begin(), payload.end(), nullptr, false);
    if (!root.is_object())
        return std::nullopt;
    RemoteNotificationRecord record;
    Json userInfo = Json::object();
    for (auto item = root.begin(); item != root.end(); ++item)
    {
        if (item.key() == "aps")
            ReadAps(item.value(), record);
        else
            userInfo[item.key()] = item.value();
    }
    if (!userInfo.empty())
        record.userInfo = userInfo.dump();
    return record;
}
