#pragma once
// What the process is configured with: the application's folders, the device
// profile, the manual clock, the real clock's origin and the standard user
// defaults. It outlives every stop of the platform's
// services (a test stops them for a clean device but keeps its clock and
// folders), so the platform's owner keeps one for the whole process beside
// the services (PlatformServices.cpp); the shell's start fills it through the
// setters of ApplicationFolders.h, DeviceProfile.h and
// ManualTimeSinceStartup.h, which are its only writers. The clock's origin
// and the standard user defaults are made at their first use, once for the
// process.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct DeviceProfile;
class UserDefaults;

struct ApplicationFolderPaths
{
    std::mutex mutex;
    std::optional<std::string> bundle; // unset: the executable's folder
    std::optional<std::string> home;   // unset: from the environment
    std::atomic<uint32_t> homeChanges{0}; // counts the home's changes after the first set
};

struct LoadedDeviceProfile
{
    std::mutex mutex;
    std::unique_ptr<DeviceProfile> profile; // loaded on first use
};

// Writers take the lock so that an advance reads and moves one value;
// readers take none: the value is stored before the flag that publishes it,
// so a reader that sees the flag sees a value some writer set.
struct ManualClock
{
    std::mutex mutex;
    std::atomic<bool> set{false};
    std::atomic<double> seconds{0.0};
};

// The monotonic clock's reading at the first GetTimeSinceStartup, in
// nanoseconds of its epoch (the machine's boot); 0 until then.
struct StartupClockOrigin
{
    std::atomic<int64_t> nanoseconds{0};
};

// UserDefaults::Standard(): opened on first use over the preferences file,
// synchronised and closed when the process ends. A home set anew (a test's
// fresh install) opens the new home's file at the next use; the store of the
// old home is synchronised and kept open until the end, so that a caller
// still holding it writes to its own file.
struct StandardUserDefaults
{
    std::mutex mutex; // guards the opening
    std::atomic<UserDefaults*> store{nullptr};
    std::atomic<uint32_t> openedAtHomeChange{0};
    std::vector<UserDefaults*> retired;
    ~StandardUserDefaults();
};

struct ProcessConfiguration
{
    ApplicationFolderPaths folders;
    LoadedDeviceProfile deviceProfile;
    ManualClock manualClock;
    StartupClockOrigin clockOrigin;
    StandardUserDefaults userDefaults;
};

ProcessConfiguration& GetProcessConfiguration();
