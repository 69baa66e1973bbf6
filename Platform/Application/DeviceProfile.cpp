#include "Platform/Application/DeviceProfile.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/ProcessConfiguration.h"
#include "Platform/Application/Reachability.h"
#include "Platform/Console/PlatformConsole.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sys/utsname.h>

namespace
{
std::string HostMachine()
{
    utsname names{};
    return uname(&names) == 0 ? std::string(names.machine) : std::string();
}

DeviceProfile Defaults()
{
    DeviceProfile profile;
    profile.processorType = HostMachine();
    return profile;
}

template <class T> void Read(const nlohmann::json& object, const char* key, T& into)
{
    auto found = object.find(key);
    if (found != object.end())
        into = found->get<T>();
}

CameraProfile ReadCamera(const nlohmann::json& object)
{
    CameraProfile camera;
    Read(object, "name", camera.name);
    Read(object, "front", camera.front);
    Read(object, "presets", camera.presets);
    Read(object, "lockRefused", camera.lockRefused);
    camera.hasActiveFormat = object.contains("frameRateRanges");
    camera.frameRateRanges.clear();
    if (camera.hasActiveFormat)
        for (const nlohmann::json& range : object.at("frameRateRanges"))
            camera.frameRateRanges.emplace_back(range.at(0).get<float>(), range.at(1).get<float>());
    return camera;
}
} // namespace

bool ParseDeviceProfile(const std::string& json, DeviceProfile& profile, std::string& error)
{
    DeviceProfile parsed = Defaults();
    profile = parsed;
    try
    {
        nlohmann::json object = nlohmann::json::parse(json);
        if (!object.is_object())
        {
            error = "the device profile is not a JSON object";
            return false;
        }
        Read(object, "name", parsed.name);
        Read(object, "systemName", parsed.systemName);
        Read(object, "systemVersion", parsed.systemVersion);
        Read(object, "model", parsed.model);
        Read(object, "processorType", parsed.processorType);
        Read(object, "physicalMemoryMB", parsed.physicalMemoryMB);
        Read(object, "screenWidth", parsed.screenWidth);
        Read(object, "screenHeight", parsed.screenHeight);
        Read(object, "audioSpeakerMode", parsed.audioSpeakerMode);
        Read(object, "audioCapabilities", parsed.audioCapabilities);
        Read(object, "macAddress", parsed.macAddress);
        Read(object, "preferredLanguages", parsed.preferredLanguages);
        Read(object, "reachabilityFlags", parsed.reachabilityFlags);
        Read(object, "calendarTime", parsed.calendarTime);
        Read(object, "openableURLSchemes", parsed.openableURLSchemes);
        Read(object, "advertisingTrackingEnabled", parsed.advertisingTrackingEnabled);
        Read(object, "advertisingIdentifier", parsed.advertisingIdentifier);
        Read(object, "storeAvailable", parsed.storeAvailable);
        Read(object, "composeServices", parsed.composeServices);
        Read(object, "videoCapturePermission", parsed.videoCapturePermission);
        if (auto cameras = object.find("cameras"); cameras != object.end())
        {
            parsed.cameras.clear();
            for (const nlohmann::json& camera : cameras->get_ref<const nlohmann::json::array_t&>())
                parsed.cameras.push_back(ReadCamera(camera));
        }
    }
    catch (const nlohmann::json::exception& exception)
    {
        error = std::string("malformed device profile: ") + exception.what();
        return false;
    }
    profile = parsed;
    return true;
}

std::string GetDeviceProfilePath()
{
    std::string home = GetApplicationHomePath();
    return home.empty() ? home : home + "/device.json";
}

const DeviceProfile& GetDeviceProfile()
{
    LoadedDeviceProfile& loaded = GetProcessConfiguration().deviceProfile;
    std::lock_guard<std::mutex> lock(loaded.mutex);
    if (!loaded.profile)
    {
        loaded.profile = std::make_unique<DeviceProfile>(Defaults());
        std::string path = GetDeviceProfilePath();
        std::ifstream in(path, std::ios::binary);
        std::string error;
        if (in && !ParseDeviceProfile(std::string(std::istreambuf_iterator<char>(in), {}), *loaded.profile, error))
            PlatformConsolePrintf(PlatformConsoleStream::kError, "%s: %s\n", path.c_str(), error.c_str());
    }
    return *loaded.profile;
}

void SetDeviceProfile(const DeviceProfile& profile)
{
    {
        LoadedDeviceProfile& loaded = GetProcessConfiguration().deviceProfile;
        std::lock_guard<std::mutex> lock(loaded.mutex);
        loaded.profile = std::make_unique<DeviceProfile>(profile);
    }
    GetDeviceInfoCaches().Forget();
    ClearReachabilityOverride();
}
