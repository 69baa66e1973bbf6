/*
 * Reads the device profile on each call and gives no identifier when the stored one is empty, even
 * if tracking is allowed.
 */
#include "Platform/Application/AdvertisingIdentifier.h"

#include "Platform/Application/DeviceProfile.h"

bool IsAdvertisingTrackingEnabled() { return GetDeviceProfile().advertisingTrackingEnabled; }

std::optional<std::string> AdvertisingIdentifier()
{
    const DeviceProfile& profile = GetDeviceProfile();
    if (!profile.advertisingTrackingEnabled || profile.advertisingIdentifier.empty())
        return std::nullopt;
    return profile.advertisingIdentifier;
}
