#pragma once
// One fuzz input through the remote payload parser: any bytes give a record
// or none, never a crash; a record's user info is itself a JSON object that
// parses again to a record without an alert.
#include "Classes/RemoteNotificationRecord.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

inline void FuzzRemoteNotificationPayload(const uint8_t* data, size_t size)
{
    const std::optional<RemoteNotificationRecord> record =
        ParseRemoteNotificationPayload(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record || !record->userInfo)
        return;
    const std::optional<RemoteNotificationRecord> again = ParseRemoteNotificationPayload(*record->userInfo);
    if (!again || !again->alertBody.empty() || again->userInfo != record->userInfo)
        std::abort();
}
