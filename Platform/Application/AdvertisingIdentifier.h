#pragma once
// The advertising identifier of this device, from the device profile: none
// unless the user allows advertising tracking. Any thread.
#include <optional>
#include <string>

bool IsAdvertisingTrackingEnabled();
// The identifier as UUID text; none when tracking is not allowed or the profile has none.
std::optional<std::string> AdvertisingIdentifier();
