/*
 * Puts a process and its home folder into the state of a first launch. One function clears stored
 * preferences and saved folders. The other writes the same screen, network and calendar values to
 * the in-memory device profile and to device.json.
 */
#include "Game/Screens/Testing/FirstRunDevice.h"

#include <filesystem>
#include <fstream>

#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/PlayerPrefs.h"

void ForgetPreviousRuns(const std::string& home)
{
    ::PlayerPrefs::DeleteAll();
    // A folder that does not exist is no error for remove_all, so an unused home passes too.
    std::filesystem::remove_all(home + "/Documents");
    std::filesystem::remove_all(home + "/Library");
}

void UseFirstRunDevice(const std::string& home, uint32_t reachabilityFlags, const std::string& calendarTime)
{
    // Starts from the current profile, so fields not set here keep their values.
    DeviceProfile profile = GetDeviceProfile();
    profile.screenWidth = kFirstRunScreenWidth;
    profile.screenHeight = kFirstRunScreenHeight;
    profile.reachabilityFlags = reachabilityFlags;
    if (!calendarTime.empty())
        profile.calendarTime = calendarTime;
    SetDeviceProfile(profile);
    std::ofstream file(home + "/device.json");
    file << "{\"screenWidth\": " << kFirstRunScreenWidth << ", \"screenHeight\": " << kFirstRunScreenHeight
         << ", \"reachabilityFlags\": " << reachabilityFlags;
    if (!calendarTime.empty())
        file << ", \"calendarTime\": \"" << calendarTime << "\"";
    file << "}\n";
}
