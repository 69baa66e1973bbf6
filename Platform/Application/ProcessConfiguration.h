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

struct DeviceProfile;
class UserDefaults;

struct ApplicationFolderPaths
{
    std::mutex mutex;
    std::optional<std::string> bundle; // unset: the executable's folder
    std::optional<std::string> home;   // unset: from the environment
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
// synchronised and closed when the process ends.
struct StandardUserDefaults
{
    std::mutex mutex; // guards the opening
    std::atomic<UserDefaults*> store{nullptr};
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
