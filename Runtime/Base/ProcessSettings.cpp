#include "Runtime/Base/ProcessSettings.h"

#include "Platform/Application/PlayerPrefs.h"

namespace
{
std::string& CopyBuffer()
{
    static std::string buffer;
    return buffer;
}
} // namespace

std::string GetCopyBuffer() { return CopyBuffer(); }
void SetCopyBuffer(const std::string& text) { CopyBuffer() = text; }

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
