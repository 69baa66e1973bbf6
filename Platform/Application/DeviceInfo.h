#pragma once
// The device queries the shell answers (over the device profile): strings,
// the hardware model's generation and screen DPI, the unique identifier and
// the target rendering size. Strings are valid for the process (until the
// profile is replaced). Values that cannot change are computed once.
#include <atomic>
#include <mutex>
#include <string>

extern "C" {
const char* RuvovDeviceUniqueIdentifier();
const char* RuvovDeviceName();
const char* RuvovDeviceSystemName();
const char* RuvovDeviceSystemVersion();
const char* RuvovDeviceModel();
int RuvovGetDeviceGeneration();
float RuvovGetScreenDPI();
// NULL-terminated list of the system font folders.
const char* const* RuvovGetSystemFontDirectories();
}

// The generation number of a hardware model string (0 when unknown).
int DeviceGenerationFromModel(const char* model);
// The screen DPI of a generation; -1 for generation 0 or an unknown number.
float ScreenDPIForGeneration(int generation);

// The vendor identifier: an upper-case UUID made on first use and kept in
// <home>/Library/VendorIdentifier (in memory only when there is no home).
std::string GetVendorIdentifier();
// The 32 lower-case hex digits of the MD5 of "%02X:%02X:...": the six bytes
// of a "aa:bb:cc:dd:ee:ff" address; empty when the text is not one.
std::string MACAddressDigest(const std::string& macAddress);

// The rendering size for the "targetResolution" player setting on a device
// of that generation and screen size in pixels.
void TargetResolutionForSetting(int setting, int generation, int screenWidth, int screenHeight, int& width,
                                int& height);

// The capture permission for a media kind (1 video, 2 audio): 0 not
// determined, 1 authorized, 2 denied, restricted or not available. Video
// answers the device profile's "videoCapturePermission"; audio is
// authorized; any other kind 2.
int RuvovGetCapturePermission(int kind);

// The values computed from the profile; owned by the platform's services.
struct DeviceInfoCaches
{
    std::recursive_mutex mutex;
    std::string uniqueIdentifier;
    std::string vendorIdentifier;
    std::atomic<int> generation{0}; // read without the mutex once known
    float dpi = -1.0f;
    std::atomic<int> systemLanguage{-1};
    std::atomic<int> physicalMemoryMB{0};  // 0: not known yet

    // Forgets every value (a new profile was set).
    void Forget();
};
// The platform services' one (see PlatformServices.h).
DeviceInfoCaches& GetDeviceInfoCaches();
