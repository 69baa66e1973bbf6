#include "Runtime/Fonts/OSFontSettings.h"

#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/PlatformUtilities.h"

namespace
{
OSFontSettings& Settings()
{
    static OSFontSettings settings;
    return settings;
}
} // namespace

const OSFontSettings& GetOSFontSettings() { return Settings(); }
void SetOSFontSettings(const OSFontSettings& settings) { Settings() = settings; }

OSVersionFlags OSVersionFlagsForVersion(const char* version)
{
    OSVersionFlags flags;
    flags.atLeast60 = CompareNumeric(version, "6.0") >= 0;
    flags.atLeast70 = CompareNumeric(version, "7.0") >= 0;
    flags.atLeast80 = CompareNumeric(version, "8.0") >= 0;
    flags.atLeast81 = CompareNumeric(version, "8.1") >= 0;
    flags.atLeast82 = CompareNumeric(version, "8.2") >= 0;
    return flags;
}

std::vector<std::string> GetSystemFontDirectories()
{
    if (!Settings().useShellDirectories)
        return Settings().fontDirectories;
    std::vector<std::string> folders;
    for (const char* const* entry = RuvovGetSystemFontDirectories(); *entry != nullptr; ++entry)
        folders.emplace_back(*entry);
    return folders;
}
