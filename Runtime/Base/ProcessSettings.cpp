#include "Runtime/Base/ProcessSettings.h"

#include "Platform/Application/PlayerPrefs.h"
#include "Runtime/Base/BaseServices.h"

std::string GetCopyBuffer() { return GetBaseServices().copyBuffer; }
void SetCopyBuffer(const std::string& text) { GetBaseServices().copyBuffer = text; }

std::string GetStringPreference(const std::string& key) { return PlayerPrefs::GetString(key, std::string()); }
void SetStringPreference(const std::string& key, const std::string& value) { PlayerPrefs::SetString(key, value); }

bool GetBoolPreference(const std::string& key, bool defaultValue)
{
    std::string value = GetStringPreference(key);
    if (value == "yes")
        return true;
    if (value == "no")
        return false;
    return defaultValue;
}

void SetBoolPreference(const std::string& key, bool value) { SetStringPreference(key, value ? "yes" : "no"); }
