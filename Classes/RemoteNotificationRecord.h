#pragma once
// A received remote notification, parsed from its payload (a JSON object):
// the "aps" dictionary gives the alert text, whether it has an action, the
// badge and the sound; every other top-level key goes to the user info.
#include <optional>
#include <string>
#include <string_view>

struct RemoteNotificationRecord
{
    std::string alertBody;
    bool hasAction = true;
    int badge = 0;
    std::string soundName;
    // The other top-level keys with their values, as a JSON object; none
    // when the payload has no other key.
    std::optional<std::string> userInfo;

    bool operator==(const RemoteNotificationRecord&) const = default;
};

// None when the text is not a JSON object. A field of the wrong kind (an
// "aps" that is no dictionary, a badge that is no number ...) keeps its default.
std::optional<RemoteNotificationRecord> ParseRemoteNotificationPayload(std::string_view payload);
