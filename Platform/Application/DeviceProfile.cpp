/*
 * Builds the device profile from defaults and a JSON file and holds the one copy the process uses.
 * GetDeviceProfile loads it under a lock on first use, and SetDeviceProfile replaces it and drops
 * what was computed from the old one. Parsing has two levels of failure: a value of the wrong type
 * throws and rejects the whole text, while a number out of range costs just that setting and adds
 * a warning line.
 */
#include "Platform/Application/DeviceProfile.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/ProcessConfiguration.h"
#include "Platform/Application/Reachability.h"
#include "Platform/Console/PlatformConsole.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <sys/utsname.h>
#include <type_traits>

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
    // This is the one default that depends on the host, so the struct cannot supply it. It is
    // empty if uname fails.
    profile.processorType = HostMachine();
    return profile;
}

template <class T> void Read(const nlohmann::json& object, const char* key, T& into)
{
    // An absent key leaves the default in place. A key that is present with the wrong type throws
    // from get, and ParseDeviceProfile catches it.
    auto found = object.find(key);
    if (found != object.end())
        into = found->get<T>();
}

// A number outside [low, high] (or not whole, for an integer) would wrap or
// overflow on conversion: it is refused with a line and into keeps its value.
// A value that is not a number at all stays a type error of the whole file.
template <class T>
bool NumberInRange(const nlohmann::json& value, const char* key, T& into, double low, double high,
                   std::vector<std::string>& warnings)
{
    if (!value.is_number())
        throw nlohmann::json::type_error::create(302, std::string("\"") + key + "\" is not a number", &value);
    const double number = value.get<double>();
    // For an integer target 1920.0 passes as whole and 2.5 does not.
    const bool whole = !std::is_integral_v<T> || std::floor(number) == number;
    if (std::isfinite(number) && whole && number >= low && number <= high)
    {
        into = static_cast<T>(number);
        return true;
    }
    char text[32];
    if (value.is_number_float())
        std::snprintf(text, sizeof text, "%g", number);
    else
        std::snprintf(text, sizeof text, "%s", value.dump().c_str());
    // A "screenWidth" of 0 gives: "screenWidth" 0 is out of range (a whole number from 1 to
    // 16384). The caller then appends what happens to the setting.
    char line[192];
    std::snprintf(line, sizeof line, "\"%s\" %s is out of range (%s %.9g to %.9g)", key, text,
                  std::is_integral_v<T> ? "a whole number from" : "from", low, high);
    warnings.push_back(line);
    return false;
}

template <class T>
void ReadInRange(const nlohmann::json& object, const char* key, T& into, double low, double high,
                 std::vector<std::string>& warnings)
{
    // NumberInRange adds exactly one line whenever it returns false, so back() is the line for
    // this key, and into still holds the default to be quoted.
    if (auto found = object.find(key); found != object.end() && !NumberInRange(*found, key, into, low, high, warnings))
        warnings.back() += "; the default " + nlohmann::json(into).dump() + " is kept";
}

constexpr double kMaxScreenPixels = 16384; // the largest render target the GL device makes
constexpr double kMaxSpeakerMode = 7;      // the audio kit's modes are 0-7
constexpr double kMinFrameRate = 0.01, kMaxFrameRate = 1000;

CameraProfile ReadCamera(const nlohmann::json& object, std::vector<std::string>& warnings)
{
    // A listed camera starts from the bare struct and not from the built-in back or front camera,
    // so one without a "name" has an empty name.
    CameraProfile camera;
    Read(object, "name", camera.name);
    Read(object, "front", camera.front);
    if (auto presets = object.find("presets"); presets != object.end())
    {
        std::vector<int> widths;
        for (const nlohmann::json& width : presets->get_ref<const nlohmann::json::array_t&>())
            if (int preset = 0; NumberInRange(width, "presets", preset, 1, kMaxScreenPixels, warnings))
                widths.push_back(preset);
        // Presets are taken all or none, though each bad width gets its own line. [640, 0] keeps
        // one width of two, so the four default widths stay. An empty array passes and leaves the
        // camera with no presets.
        if (widths.size() == presets->size())
            camera.presets = widths;
        else
            warnings.back() += "; the default presets are kept";
    }
    Read(object, "lockRefused", camera.lockRefused);
    // The key's presence alone decides this. Without it the camera has no active format, although
    // the struct's default says it has one; with an empty array it has a format without ranges.
    camera.hasActiveFormat = object.contains("frameRateRanges");
    camera.frameRateRanges.clear();
    if (camera.hasActiveFormat)
        for (const nlohmann::json& range : object.at("frameRateRanges"))
        {
            // The minimum just read is the lower bound for the maximum, so the order of the two
            // checks matters: [30, 10] is refused because 10 is below 30. An entry with fewer than
            // two elements makes at() throw, which fails the whole profile.
            float low = 0, high = 0;
            if (NumberInRange(range.at(0), "frameRateRanges", low, kMinFrameRate, kMaxFrameRate, warnings) &&
                NumberInRange(range.at(1), "frameRateRanges", high, low, kMaxFrameRate, warnings))
                camera.frameRateRanges.emplace_back(low, high);
            else
                warnings.back() += "; the range is left out";
        }
    return camera;
}
} // namespace

bool ParseDeviceProfile(const std::string& json, DeviceProfile& profile, std::string& error,
                        std::vector<std::string>* warnings)
{
    // Gives the readers a list to write to when the caller passes none, as they append to it and
    // use back() without checking.
    std::vector<std::string> ignored;
    std::vector<std::string>& refused = warnings ? *warnings : ignored;
    // Values are gathered in a separate object and copied out at the end, so an error halfway
    // leaves the caller with pure defaults and not a mixture.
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
        ReadInRange(object, "physicalMemoryMB", parsed.physicalMemoryMB, 0, 1 << 20, refused);
        ReadInRange(object, "screenWidth", parsed.screenWidth, 1, kMaxScreenPixels, refused);
        ReadInRange(object, "screenHeight", parsed.screenHeight, 1, kMaxScreenPixels, refused);
        ReadInRange(object, "audioSpeakerMode", parsed.audioSpeakerMode, 0, kMaxSpeakerMode, refused);
        ReadInRange(object, "audioCapabilities", parsed.audioCapabilities, 0, INT32_MAX, refused);
        Read(object, "macAddress", parsed.macAddress);
        Read(object, "preferredLanguages", parsed.preferredLanguages);
        ReadInRange(object, "reachabilityFlags", parsed.reachabilityFlags, 0, UINT32_MAX, refused);
        Read(object, "calendarTime", parsed.calendarTime);
        Read(object, "openableURLSchemes", parsed.openableURLSchemes);
        Read(object, "advertisingTrackingEnabled", parsed.advertisingTrackingEnabled);
        Read(object, "advertisingIdentifier", parsed.advertisingIdentifier);
        Read(object, "storeAvailable", parsed.storeAvailable);
        Read(object, "composeServices", parsed.composeServices);
        ReadInRange(object, "videoCapturePermission", parsed.videoCapturePermission, 0, 2, refused);
        if (auto cameras = object.find("cameras"); cameras != object.end())
        {
            // The key replaces both built-in cameras, and an empty array means a device with no
            // camera.
            parsed.cameras.clear();
            for (const nlohmann::json& camera : cameras->get_ref<const nlohmann::json::array_t&>())
                parsed.cameras.push_back(ReadCamera(camera, refused));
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
    // This mutex is not recursive and stays locked during the load, so nothing called from here
    // may ask for the profile again.
    std::lock_guard<std::mutex> lock(loaded.mutex);
    if (!loaded.profile)
    {
        // Storing the defaults first settles the outcome: whether the file is missing, malformed
        // or fine, the profile is now set and later calls do not read the file again.
        loaded.profile = std::make_unique<DeviceProfile>(Defaults());
        std::string path = GetDeviceProfilePath();
        std::ifstream in(path, std::ios::binary);
        std::string error;
        std::vector<std::string> refused;
        // A file that does not open, or an empty path when there is no home, skips the parse and
        // prints nothing.
        if (in && !ParseDeviceProfile(std::string(std::istreambuf_iterator<char>(in), {}), *loaded.profile, error,
                                      &refused))
            PlatformConsolePrintf(PlatformConsoleStream::kError, "%s: %s\n", path.c_str(), error.c_str());
        for (const std::string& line : refused)
            PlatformConsolePrintf(PlatformConsoleStream::kError, "%s: %s\n", path.c_str(), line.c_str());
    }
    return *loaded.profile;
}

void SetDeviceProfile(const DeviceProfile& profile)
{
    {
        // The inner block releases the profile's lock before Forget takes the cache's. The getters
        // in DeviceInfo.cpp take them in the other order, cache first and then profile, so holding
        // both here could deadlock.
        LoadedDeviceProfile& loaded = GetProcessConfiguration().deviceProfile;
        std::lock_guard<std::mutex> lock(loaded.mutex);
        loaded.profile = std::make_unique<DeviceProfile>(profile);
    }
    // Must follow the replacement, or a query in between could fill the cache again from the old
    // profile.
    GetDeviceInfoCaches().Forget();
    ClearReachabilityOverride();
}
