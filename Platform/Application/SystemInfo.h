#pragma once
// Facts about the machine the application runs on, as the engine's
// system-information functions read them.
#include <string>

namespace SystemInfo
{
// Processors online, at least 1.
int GetProcessorCount();
// The profile's physical memory, else the host's, in megabytes; cached.
int GetPhysicalMemoryMB();
} // namespace SystemInfo

// "%s %s" of the system name and version.
void PlatformGetOperatingSystem(std::string& result);
// The profile's processor type, "UNKNOWN" when it names none.
void PlatformGetProcessorType(std::string& result);
int PlatformGetProcessorCount();
int PlatformGetSystemLanguage();
void PlatformGetDocumentsFolder(std::string& result);
void PlatformGetCachesFolder(std::string& result);
