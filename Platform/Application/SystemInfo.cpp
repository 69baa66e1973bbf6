/*
 * Answers machine facts from the device profile where it has them and from sysconf where it does
 * not. The Platform functions wrap these and the folder and language lookups for callers that pass
 * a string to fill.
 */
#include "Platform/Application/SystemInfo.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/PlatformUtilities.h"

#include <atomic>
#include <unistd.h>

int SystemInfo::GetProcessorCount()
{
    // sysconf answers -1 on failure, which the next line turns into 1.
    long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count < 1 ? 1 : static_cast<int>(count);
}

int SystemInfo::GetPhysicalMemoryMB()
{
    // 0 is not a result: it is computed again next time.
    std::atomic<int>& cached = GetDeviceInfoCaches().physicalMemoryMB;
    int megabytes = cached.load();
    if (megabytes != 0)
        return megabytes;
    megabytes = GetDeviceProfile().physicalMemoryMB;
    if (megabytes <= 0)
    {
        long pages = sysconf(_SC_PHYS_PAGES);
        long pageSize = sysconf(_SC_PAGESIZE);
        // The product is formed in 64 bits and shifted to megabytes: 2097152 pages of 4096 bytes
        // are 8589934592 bytes, and >> 20 gives 8192. A failed sysconf gives 0, which is not kept
        // as a result.
        megabytes = pages > 0 && pageSize > 0 ? static_cast<int>((static_cast<unsigned long long>(pages) * pageSize) >> 20) : 0;
    }
    cached.store(megabytes);
    return megabytes;
}

void PlatformGetOperatingSystem(std::string& result)
{
    result = std::string(RuvovDeviceSystemName()) + " " + RuvovDeviceSystemVersion();
}

void PlatformGetProcessorType(std::string& result)
{
    const std::string& type = GetDeviceProfile().processorType;
    result = type.empty() ? "UNKNOWN" : type;
}

int PlatformGetProcessorCount() { return SystemInfo::GetProcessorCount(); }
int PlatformGetSystemLanguage() { return GetSystemLanguage(); }
void PlatformGetDocumentsFolder(std::string& result) { result = GetUserDocumentsPath(); }
void PlatformGetCachesFolder(std::string& result) { result = GetUserCachesPath(); }
