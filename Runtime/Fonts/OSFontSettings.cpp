/*
 * Turns a system version text into cumulative marks and picks the font folder list from the
 * current settings or the shell.
 */
#include "Runtime/Fonts/OSFontSettings.h"

#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/PlatformUtilities.h"

OSVersionFlags OSVersionFlagsForVersion(const char* version)
{
    OSVersionFlags flags;
    // Each mark is compared on its own, so "8.1" sets all but atLeast82.
    flags.atLeast60 = CompareNumeric(version, "6.0") >= 0;
    flags.atLeast70 = CompareNumeric(version, "7.0") >= 0;
    flags.atLeast80 = CompareNumeric(version, "8.0") >= 0;
    flags.atLeast81 = CompareNumeric(version, "8.1") >= 0;
    flags.atLeast82 = CompareNumeric(version, "8.2") >= 0;
    return flags;
}

std::vector<std::string> GetSystemFontDirectories()
{
    // The flag alone decides: when it is off, even an empty list is returned as it is.
    if (!GetOSFontSettings().useShellDirectories)
        return GetOSFontSettings().fontDirectories;
    std::vector<std::string> folders;
    for (const char* const* entry = RuvovGetSystemFontDirectories(); *entry != nullptr; ++entry)
        folders.emplace_back(*entry);
    return folders;
}
