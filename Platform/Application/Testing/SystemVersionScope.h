#pragma once
// Test support: the device profile reports another system version while the
// scope lives; the profile before it comes back at the end.
#include "Platform/Application/DeviceProfile.h"

#include <string>

class SystemVersionScope
{
public:
    explicit SystemVersionScope(const std::string& version) : m_Saved(GetDeviceProfile()) { Use(version); }
    ~SystemVersionScope() { SetDeviceProfile(m_Saved); }
    SystemVersionScope(const SystemVersionScope&) = delete;
    SystemVersionScope& operator=(const SystemVersionScope&) = delete;

    void Use(const std::string& version)
    {
        DeviceProfile profile = GetDeviceProfile();
        profile.systemVersion = version;
        SetDeviceProfile(profile);
    }

private:
    DeviceProfile m_Saved;
};
