#pragma once
// The facts of the device this run pretends to be, read from a JSON file
// (by default <home>/device.json). Keys, all optional, with their defaults:
//   "name" "Ruvov Device", "systemName" "iPhone OS", "systemVersion" "8.1",
//   "model" "iPhone7,2", "processorType" the host's machine name,
//   "physicalMemoryMB" (0: the host's), "macAddress" "" (six bytes as
//   "aa:bb:cc:dd:ee:ff"; used for the identifier before system 7),
//   "preferredLanguages" ["en"], "reachabilityFlags" 2 (reachable),
//   "screenWidth" 640, "screenHeight" 1136 (the main screen in pixels),
//   "calendarTime" "" (the calendar's UTC start, "yyyy-mm-ddThh:mm:ssZ";
//   empty: the host's clock at start-up).
//   "audioSpeakerMode" 2 (stereo), "audioCapabilities" 0 (the audio
//   driver's speaker mode and capability bits).
//   "openableURLSchemes" [] (the URL schemes of the applications installed
//   beside this one), "advertisingTrackingEnabled" false,
//   "advertisingIdentifier" "" (a UUID text), "storeAvailable" true (the
//   store's product pages load), "composeServices" [] (the service types,
//   "com.apple.social.facebook" and "com.apple.social.twitter", that have
//   an account, so their compose sheets are available).
//   "videoCapturePermission" 0 (the camera permission: 0 not determined,
//   1 authorized, 2 denied or restricted).
//   "cameras" a back and a front camera: each {"name", "front" (bool),
//   "presets" (the capture widths the camera can be set to, of 352, 640,
//   1280 and 1920), "frameRateRanges" ([[min, max], ...] of the active
//   format; absent: the camera has no active format), "lockRefused" (bool:
//   its configuration cannot be locked)}.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct CameraProfile
{
    std::string name;
    bool front = false;
    std::vector<int> presets{352, 640, 1280, 1920};
    bool hasActiveFormat = true;
    std::vector<std::pair<float, float>> frameRateRanges{{2.0f, 30.0f}, {2.0f, 60.0f}};
    bool lockRefused = false;
};

struct DeviceProfile
{
    std::string name = "Ruvov Device";
    std::string systemName = "iPhone OS";
    std::string systemVersion = "8.1";
    std::string model = "iPhone7,2";
    std::string processorType;
    int physicalMemoryMB = 0;
    std::string macAddress;
    std::vector<std::string> preferredLanguages{"en"};
    uint32_t reachabilityFlags = 2;
    int screenWidth = 640;
    int screenHeight = 1136;
    std::string calendarTime;
    int audioSpeakerMode = 2;
    int audioCapabilities = 0;
    std::vector<std::string> openableURLSchemes;
    bool advertisingTrackingEnabled = false;
    std::string advertisingIdentifier;
    bool storeAvailable = true;
    std::vector<std::string> composeServices;
    int videoCapturePermission = 0;
    std::vector<CameraProfile> cameras{CameraProfile{.name = "Back Camera"},
                                       CameraProfile{.name = "Front Camera", .front = true}};
};

// Fills profile from JSON text over the defaults; false with a message when
// the text is not a JSON object or a key has the wrong type (profile is then
// left at the defaults). A number out of its key's range keeps that key's
// default and adds a line to warnings.
bool ParseDeviceProfile(const std::string& json, DeviceProfile& profile, std::string& error,
                        std::vector<std::string>* warnings = nullptr);

// Empty when there is no home.
std::string GetDeviceProfilePath();
// Loaded on first use; a missing file gives the defaults, a malformed one the
// defaults and a line on the standard error.
const DeviceProfile& GetDeviceProfile();
// Start-up and tests: replaces the profile and forgets every value computed
// from it (generation, DPI, identifiers, language).
void SetDeviceProfile(const DeviceProfile& profile);
