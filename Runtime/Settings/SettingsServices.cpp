#include "Runtime/Settings/SettingsServices.h"

#include "Platform/Application/PlayerPrefs.h"
#include "Runtime/Core/Objects/ManagerContext.h"

namespace
{
int GetPlayerPrefsInt(const char* key, int defaultValue)
{
    return PlayerPrefs::GetInt(key, defaultValue);
}
} // namespace

SettingsServices::SettingsServices() : getPreferenceInt(&GetPlayerPrefsInt), isWorldPlaying(&IsWorldPlaying) {}

SettingsServices& GetSettingsServices()
{
    static SettingsServices services;
    return services;
}

int GetPreferenceInt(const char* key, int defaultValue)
{
    const SettingsServices& services = GetSettingsServices();
    return services.getPreferenceInt ? services.getPreferenceInt(key, defaultValue) : defaultValue;
}

bool IsGfxDeviceCreatedForSettings()
{
    const SettingsServices& services = GetSettingsServices();
    return services.isGfxDeviceCreated && services.isGfxDeviceCreated();
}

bool DeviceSupportsLinearColorSpace()
{
    const SettingsServices& services = GetSettingsServices();
    return services.deviceSupportsLinearColorSpace && services.deviceSupportsLinearColorSpace();
}
