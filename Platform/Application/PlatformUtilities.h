#pragma once
// Small platform services: the system language, network reachability, the
// system-version tests, the do-not-back-up mark, the idle timer and the
// launch storyboard named in the bundle's Info.plist.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The language number of a language code (first two characters, first
// matching row of the table); 40 (unknown) when none matches.
int SystemLanguageFromCode(const char* code);
// The language of the profile's first preferred language, computed once.
int GetSystemLanguage();

// Reachability flags: reachable 2, connection required 4, cellular 0x40000.
constexpr uint32_t kReachabilityReachable = 0x2;
constexpr uint32_t kReachabilityConnectionRequired = 0x4;
constexpr uint32_t kReachabilityIsWWAN = 0x40000;
// 0 not reachable, 1 through the carrier, 2 through the local network.
int InternetReachabilityFromFlags(bool flagsRead, uint32_t flags);
// Over the device profile's flags.
int GetInternetReachability();

// -1, 0 or 1: runs of digits compare as numbers, other characters by value.
int CompareNumeric(const char* a, const char* b);
// The device's system version is not lower than the given version.
bool IsSystemVersionAtLeast(const char* version);
// minimum <= system version < maximum.
bool IsSystemVersionInRange(const char* minimum, const char* maximum);

// Marks a saved file or folder so that backups leave it out (the extended
// attribute "user.com.apple.MobileBackup" set to the byte 1). False when
// the file system refused.
bool SetDoNotBackupFlag(const std::string& path);

// The application's idle timer (IsIdleTimerDisabled in Application.h), as
// enabled rather than disabled.
bool IsIdleTimerEnabled();
void SetIdleTimerEnabled(bool enabled);

// The answers read once from the bundle's Info.plist; owned by the platform's
// services, so a restarted platform reads the bundle again.
struct InfoPlistAnswers
{
    std::once_flag storyboardOnce;
    std::optional<std::string> storyboardName;
    std::once_flag indicatorStyleOnce;
    int indicatorStyle = -1;
    std::once_flag orientationNamesOnce;
    std::vector<std::string> orientationNames;
};
// The platform services' one (see PlatformServices.h).
InfoPlistAnswers& GetInfoPlistAnswers();

// A text value of <bundle>/Info.plist, read on each call; none when the
// file, the key or a text under it is missing.
std::optional<std::string> ReadInfoPlistString(const char* key);
// A boolean value of the same file; none when missing or of another kind.
std::optional<bool> ReadInfoPlistBool(const char* key);

// "UILaunchStoryboardName" of <bundle>/Info.plist, read on the first call;
// null when absent.
const char* GetLaunchStoryboardName();
// "Ruvov_LoadingActivityIndicatorStyle" of the same file, read on the first
// call; -1 (no indicator) when absent.
int GetLoadingActivityIndicatorStyle();
// "UISupportedInterfaceOrientations" of the same file (its strings), read on
// the first call; empty when absent.
const std::vector<std::string>& GetSupportedInterfaceOrientationNames();
