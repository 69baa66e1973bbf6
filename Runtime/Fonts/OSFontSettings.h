#pragma once
// The shell facts the OS font lookup reads, as settings: the OS font folders
// (default: the shell's four) and the OS version marks (default: the newest).
#include <string>
#include <vector>

struct OSVersionFlags
{
    bool atLeast60 = true;
    bool atLeast70 = true;
    bool atLeast80 = true;
    bool atLeast81 = true;
    bool atLeast82 = true;
};

struct OSFontSettings
{
    std::vector<std::string> fontDirectories; // empty: the shell's list
    bool useShellDirectories = true;
    OSVersionFlags versionFlags;
};

// Kept by the font engine (FontEngine.cpp) across its stops.
const OSFontSettings& GetOSFontSettings();
void SetOSFontSettings(const OSFontSettings& settings);

// The marks for a system version text ("7.1" sets 6.0 and 7.0).
OSVersionFlags OSVersionFlagsForVersion(const char* version);

// The folders in order: the settings' list, or the shell's up to its null entry.
std::vector<std::string> GetSystemFontDirectories();
