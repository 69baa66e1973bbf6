#pragma once
// What the process is configured with: the application's folders, the device
// profile and the manual clock. It outlives every stop of the platform's
// services (a test stops them for a clean device but keeps its clock and
// folders), so the platform's owner keeps one for the whole process beside
// the services (PlatformServices.cpp); the shell's start fills it through the
// setters of ApplicationFolders.h, DeviceProfile.h and
// ManualTimeSinceStartup.h, which are its only writers.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct DeviceProfile;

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

struct ProcessConfiguration
{
    ApplicationFolderPaths folders;
    LoadedDeviceProfile deviceProfile;
    ManualClock manualClock;
};

ProcessConfiguration& GetProcessConfiguration();
