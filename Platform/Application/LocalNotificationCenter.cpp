#include "Platform/Application/LocalNotificationCenter.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/WriteFileAtomically.h"

namespace
{
using nlohmann::json;

const char* const kKindNames[] = {"dictionary", "array", "data", "string", "date", "integer", "float", "double", "boolean"};

json ToJson(const PlatformValue& value)
{
    json out = {{"kind", kKindNames[static_cast<int>(value.kind)]}};
    switch (value.kind)
    {
    case PlatformValue::Kind::Dictionary:
    {
        json entries = json::array();
        for (const auto& [key, item] : value.entries)
            entries.push_back({key, ToJson(item)});
        out["entries"] = entries;
        break;
    }
    case PlatformValue::Kind::Array:
    {
        json items = json::array();
        for (const PlatformValue& item : value.items)
            items.push_back(ToJson(item));
        out["items"] = items;
        break;
    }
    case PlatformValue::Kind::Data: out["data"] = value.data; break;
    case PlatformValue::Kind::String: out["text"] = value.text; break;
    case PlatformValue::Kind::Integer: out["integer"] = value.integer; break;
    case PlatformValue::Kind::Boolean: out["boolean"] = value.boolean; break;
    default: out["number"] = value.number; break;
    }
    return out;
}

PlatformValue FromJson(const json& in)
{
    PlatformValue value;
    const std::string kind = in.at("kind").get<std::string>();
    int index = 0;
    while (index < 9 && kind != kKindNames[index])
        ++index;
    if (index == 9)
        throw std::runtime_error("unknown value kind");
    value.kind = static_cast<PlatformValue::Kind>(index);
    switch (value.kind)
    {
    case PlatformValue::Kind::Dictionary:
        for (const json& entry : in.at("entries"))
            value.entries.emplace_back(entry.at(0).get<std::string>(), FromJson(entry.at(1)));
        break;
    case PlatformValue::Kind::Array:
        for (const json& item : in.at("items"))
            value.items.push_back(FromJson(item));
        break;
    case PlatformValue::Kind::Data: value.data = in.at("data").get<std::vector<uint8_t>>(); break;
    case PlatformValue::Kind::String: value.text = in.at("text").get<std::string>(); break;
    case PlatformValue::Kind::Integer: value.integer = in.at("integer").get<int64_t>(); break;
    case PlatformValue::Kind::Boolean: value.boolean = in.at("boolean").get<bool>(); break;
    default: value.number = in.at("number").get<double>(); break;
    }
    return value;
}

template <class T>
void PutOptional(json& out, const char* key, const std::optional<T>& value)
{
    if (value)
        out[key] = *value;
}

template <class T>
void GetOptional(const json& in, const char* key, std::optional<T>& value)
{
    if (in.contains(key))
        value = in.at(key).get<T>();
}

json ToJson(const LocalNotificationRecord& n)
{
    json out = {{"repeatInterval", n.repeatInterval},
                {"hasAction", n.hasAction},
                {"applicationIconBadgeNumber", n.applicationIconBadgeNumber}};
    PutOptional(out, "fireDate", n.fireDate);
    PutOptional(out, "alertBody", n.alertBody);
    PutOptional(out, "alertLaunchImage", n.alertLaunchImage);
    PutOptional(out, "soundName", n.soundName);
    if (n.userInfo)
        out["userInfo"] = ToJson(*n.userInfo);
    return out;
}

LocalNotificationRecord NotificationFromJson(const json& in)
{
    LocalNotificationRecord n;
    n.repeatInterval = in.at("repeatInterval").get<int32_t>();
    n.hasAction = in.at("hasAction").get<bool>();
    n.applicationIconBadgeNumber = in.at("applicationIconBadgeNumber").get<int32_t>();
    GetOptional(in, "fireDate", n.fireDate);
    GetOptional(in, "alertBody", n.alertBody);
    GetOptional(in, "alertLaunchImage", n.alertLaunchImage);
    GetOptional(in, "soundName", n.soundName);
    if (in.contains("userInfo"))
        n.userInfo = FromJson(in.at("userInfo"));
    return n;
}

void WriteStore(const std::string& path, const std::vector<LocalNotificationRecord>& all)
{
    json list = json::array();
    for (const LocalNotificationRecord& n : all)
        list.push_back(ToJson(n));
    const std::string text = list.dump();
    WriteFileAtomically(path, text.data(), text.size());
}
} // namespace

bool LocalNotificationsSupported() { return GetLocalNotificationState().supported; }
void SetLocalNotificationsSupported(bool supported) { GetLocalNotificationState().supported = supported; }

std::string ScheduledLocalNotificationsPath()
{
    const std::string library = GetUserLibraryPath();
    return library.empty() ? std::string() : library + "/ScheduledLocalNotifications.json";
}

std::vector<LocalNotificationRecord> ScheduledLocalNotifications()
{
    const std::string path = ScheduledLocalNotificationsPath();
    if (path.empty())
        return GetLocalNotificationState().inMemory;
    std::vector<LocalNotificationRecord> all;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return all;
    try
    {
        for (const json& item : json::parse(in))
            all.push_back(NotificationFromJson(item));
    }
    catch (const std::exception&)
    {
        all.clear();
    }
    return all;
}

void ScheduleLocalNotification(const LocalNotificationRecord& notification)
{
    const std::string path = ScheduledLocalNotificationsPath();
    if (path.empty())
    {
        GetLocalNotificationState().inMemory.push_back(notification);
        return;
    }
    std::vector<LocalNotificationRecord> all = ScheduledLocalNotifications();
    all.push_back(notification);
    WriteStore(path, all);
}

void CancelAllLocalNotifications()
{
    GetLocalNotificationState().inMemory.clear();
    const std::string path = ScheduledLocalNotificationsPath();
    if (path.empty())
        return;
    std::error_code error;
    std::filesystem::remove(path, error);
}
