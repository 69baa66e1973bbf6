/*
 * Answers device queries from the current device profile and keeps the costlier answers in one
 * shared cache. The model string gives a generation number, and that number gives the screen DPI,
 * so a new generation needs an entry in both tables. The unique identifier is built either from
 * the MAC address or from the vendor identifier kept on disk. The cache's mutex is recursive
 * because cached getters call one another while holding it.
 */
#include "Platform/Application/DeviceInfo.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/MD5.h"
#include "Platform/Application/PlatformUtilities.h"

#include <uuid/uuid.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace
{
DeviceInfoCaches& DeviceCaches() { return GetDeviceInfoCaches(); }

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }
// The number after the prefix (atoi: 0 when there is none).
int NumberAfter(const char* text, const char* prefix) { return std::atoi(text + std::strlen(prefix)); }

std::string VendorIdentifierPath()
{
    // With no home the path stays empty, which the caller takes as a sign to neither read nor
    // write a file.
    std::string home = GetApplicationHomePath();
    return home.empty() ? home : home + "/Library/VendorIdentifier";
}

bool IsUUIDText(const std::string& text)
{
    // The length test also turns down a UUID with something after it, such as a carriage return,
    // which makes 37 characters.
    uuid_t parsed;
    return text.size() == 36 && uuid_parse(text.c_str(), parsed) == 0;
}

std::string MakeVendorIdentifier()
{
    std::string path = VendorIdentifierPath();
    std::string kept;
    // A missing or unreadable file leaves kept empty. That fails the UUID test below, so a new
    // identifier is made.
    if (!path.empty())
        std::getline(std::ifstream(path), kept);
    if (IsUUIDText(kept))
        return kept;
    uuid_t id;
    uuid_generate(id);
    // The text form is 36 characters and a terminating null.
    char text[37];
    uuid_unparse_upper(id, text);
    if (!path.empty())
    {
        // Taking an error code keeps a failure to make the folder from throwing. If the file
        // cannot be written, the identifier still serves this process, but a later one will make
        // its own.
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        std::ofstream(path, std::ios::trunc) << text << '\n';
    }
    return text;
}
} // namespace

// Tests run from specific to general, so the bare family prefixes must stay last. "iPhone5,2"
// gives 13 and "iPhone5,3" gives 17, while "iPhone8,1" matches no numbered entry and falls through
// to 10001.
int DeviceGenerationFromModel(const char* model)
{
    if (!model)
        return 0;
    if (std::strcmp(model, "iPhone2,1") == 0) return 3;
    if (StartsWith(model, "iPhone3,")) return 8;
    if (StartsWith(model, "iPhone4,")) return 11;
    if (StartsWith(model, "iPhone5,")) return NumberAfter(model, "iPhone5,") < 3 ? 13 : 17;
    if (StartsWith(model, "iPhone6,")) return 18;
    if (StartsWith(model, "iPhone7,2")) return 21;
    if (StartsWith(model, "iPhone7,1")) return 22;
    if (std::strcmp(model, "iPod1,1") == 0) return 4;
    if (std::strcmp(model, "iPod2,1") == 0) return 5;
    if (std::strcmp(model, "iPod3,1") == 0) return 6;
    if (std::strcmp(model, "iPod4,1") == 0) return 9;
    if (StartsWith(model, "iPod5,")) return 14;
    if (std::strcmp(model, "iPad1,1") == 0) return 7;
    if (StartsWith(model, "iPad2,")) return NumberAfter(model, "iPad2,") < 5 ? 10 : 15;
    if (StartsWith(model, "iPad3,")) return NumberAfter(model, "iPad3,") < 4 ? 12 : 16;
    if (StartsWith(model, "iPad4,"))
    {
        // Numbers up to 3 give 19, 4 to 6 give 20, and 7 or more give 23.
        int n = NumberAfter(model, "iPad4,");
        return n < 4 ? 19 : n <= 6 ? 20 : 23;
    }
    // "iPad5,1" and "iPad5,2" fail this test and end up as 10002 below.
    if (StartsWith(model, "iPad5,") && NumberAfter(model, "iPad5,") >= 3) return 24;
    if (StartsWith(model, "iPhone")) return 10001;
    if (StartsWith(model, "iPad")) return 10002;
    if (StartsWith(model, "iPod")) return 10003;
    return 0;
}

// Covers every nonzero number DeviceGenerationFromModel returns, the family fallbacks 10001 to
// 10003 included.
float ScreenDPIForGeneration(int generation)
{
    switch (generation)
    {
    case 1: case 2: case 3: case 4: case 5: case 6: case 15:
        return 163.0f;
    case 7: case 10:
        return 132.0f;
    case 8: case 9: case 11: case 13: case 14: case 17: case 18: case 20: case 21: case 23: case 10001: case 10003:
        return 326.0f;
    case 12: case 16: case 19: case 24: case 10002:
        return 264.0f;
    case 22:
        return 401.0f;
    default:
        return -1.0f;
    }
}

std::string MACAddressDigest(const std::string& macAddress)
{
    // %n does not count towards the six conversions. It records where parsing stopped, so text
    // after the sixth byte makes consumed differ from the length and the address is refused.
    unsigned bytes[6];
    int consumed = 0;
    if (std::sscanf(macAddress.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%n", &bytes[0], &bytes[1], &bytes[2], &bytes[3],
                    &bytes[4], &bytes[5], &consumed) != 6 ||
        consumed != static_cast<int>(macAddress.size()))
        return std::string();
    // The address is written out again in one fixed form before hashing, so "aa:bb:cc:dd:ee:ff"
    // and its upper-case spelling give the same digest. The 17 passed on leaves out the
    // terminating null.
    char text[18];
    std::snprintf(text, sizeof(text), "%02X:%02X:%02X:%02X:%02X:%02X", bytes[0], bytes[1], bytes[2], bytes[3],
                  bytes[4], bytes[5]);
    return MD5HexString(text, 17);
}

std::string GetVendorIdentifier()
{
    // The lock is held while the identifier is made, so two threads asking at once cannot each
    // generate one.
    DeviceInfoCaches& caches = DeviceCaches();
    std::lock_guard<std::recursive_mutex> lock(caches.mutex);
    if (caches.vendorIdentifier.empty())
        caches.vendorIdentifier = MakeVendorIdentifier();
    return caches.vendorIdentifier;
}

void TargetResolutionForSetting(int setting, int generation, int screenWidth, int screenHeight, int& width,
                                int& height)
{
    // Settings 3 and 4 scale the screen by generation, 5 to 7 give a fixed size whatever the
    // screen, and others keep the full size. Fractions are cut off: setting 3 on generation 21
    // with 750x1334 gives 562.5 by 1000.5, so 562x1000.
    float scale = 1.0f;
    switch (setting)
    {
    case 3: scale = generation == 8 ? 0.6f : generation == 7 ? 0.5f : 0.75f; break;
    case 4: scale = generation == 8 ? 0.8f : generation == 7 ? 0.75f : 1.0f; break;
    case 5: width = 320; height = 480; return;
    case 6: width = 640; height = 960; return;
    case 7: width = 768; height = 1024; return;
    default: break;
    }
    width = static_cast<int>(scale * static_cast<float>(screenWidth));
    height = static_cast<int>(scale * static_cast<float>(screenHeight));
}

void DeviceInfoCaches::Forget()
{
    // Each field returns to the value that means "not computed", so the next query works it out
    // again. The vendor identifier's file is left alone, so with a home the same identifier comes
    // back.
    std::lock_guard<std::recursive_mutex> lock(mutex);
    uniqueIdentifier.clear();
    vendorIdentifier.clear();
    generation.store(0, std::memory_order_release);
    dpi = -1.0f;
    systemLanguage.store(-1);
    physicalMemoryMB.store(0);
}

extern "C" {
const char* RuvovDeviceUniqueIdentifier()
{
    DeviceInfoCaches& caches = DeviceCaches();
    std::lock_guard<std::recursive_mutex> lock(caches.mutex);
    if (caches.uniqueIdentifier.empty())
    {
        // The digest is used just below version 7.0. A missing or malformed address yields an
        // empty digest, and the vendor identifier then takes its place.
        if (!IsSystemVersionAtLeast("7.0"))
            caches.uniqueIdentifier = MACAddressDigest(GetDeviceProfile().macAddress);
        if (caches.uniqueIdentifier.empty())
            caches.uniqueIdentifier = GetVendorIdentifier();
    }
    return caches.uniqueIdentifier.c_str();
}

const char* RuvovDeviceName() { return GetDeviceProfile().name.c_str(); }
const char* RuvovDeviceSystemName() { return GetDeviceProfile().systemName.c_str(); }
const char* RuvovDeviceSystemVersion() { return GetDeviceProfile().systemVersion.c_str(); }
const char* RuvovDeviceModel() { return GetDeviceProfile().model.c_str(); }

int RuvovGetDeviceGeneration()
{
    DeviceInfoCaches& caches = DeviceCaches();
    // Asked every frame: a known generation is read without the lock.
    if (const int known = caches.generation.load(std::memory_order_acquire); known != 0)
        return known;
    std::lock_guard<std::recursive_mutex> lock(caches.mutex);
    // Checked again under the lock, since another thread may have stored the generation after the
    // unlocked read. An unknown model stores 0, so it is looked up again on the next call.
    if (caches.generation.load(std::memory_order_relaxed) == 0)
        caches.generation.store(DeviceGenerationFromModel(RuvovDeviceModel()), std::memory_order_release);
    return caches.generation.load(std::memory_order_relaxed);
}

float RuvovGetScreenDPI()
{
    DeviceInfoCaches& caches = DeviceCaches();
    // RuvovGetDeviceGeneration may lock this same mutex again, which works because it is
    // recursive.
    std::lock_guard<std::recursive_mutex> lock(caches.mutex);
    if (caches.dpi < 0.0f)
        caches.dpi = ScreenDPIForGeneration(RuvovGetDeviceGeneration());
    return caches.dpi;
}

const char* const* RuvovGetSystemFontDirectories()
{
    static constexpr const char* kDirectories[] = {"/System/Library/Fonts/Cache", "/System/Library/Fonts/AppFonts",
                                                   "/System/Library/Fonts/Core", "/System/Library/Fonts/Extra",
                                                   nullptr};
    return kDirectories;
}
}

int RuvovGetCapturePermission(int kind)
{
    if (kind == 1)
    {
        // The JSON reader limits this to 0 to 2, but SetDeviceProfile takes any number, so the
        // rest are folded into 2.
        const int answer = GetDeviceProfile().videoCapturePermission;
        return answer == 0 || answer == 1 ? answer : 2;
    }
    return kind == 2 ? 1 : 2;
}
