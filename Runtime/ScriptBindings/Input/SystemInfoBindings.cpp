// Natives of DivivUvozev.SystemInfo and DivivUvozev.iPhone over the device facts.
#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/SystemInfo.h"
#include "Runtime/ScriptBindings/Input/InputBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/Scripting/ScriptingStrings.h"

namespace
{
// This is the one answer get_deviceType gives, with no question put to the device.
constexpr int32_t kDeviceTypeHandheld = 1;

Ref<System::String> GetOperatingSystem()
{
    // The platform call fills a local string, which is passed on with its length, so the text is
    // not measured by searching for a terminator. The script string has to be created before the
    // local goes out of scope.
    std::string text;
    PlatformGetOperatingSystem(text);
    return ScriptingStringNewLength(text.data(), text.size());
}

int32_t GetProcessorCount() { return SystemInfo::GetProcessorCount(); }
// The unit is the megabyte, so the int32_t has room for about two million gigabytes.
int32_t GetSystemMemorySize() { return SystemInfo::GetPhysicalMemoryMB(); }
Ref<System::String> GetDeviceUniqueIdentifier() { return ScriptingStringNew(RuvovDeviceUniqueIdentifier()); }
Ref<System::String> GetDeviceName() { return ScriptingStringNew(RuvovDeviceName()); }
Ref<System::String> GetDeviceModel() { return ScriptingStringNew(RuvovDeviceModel()); }
int32_t GetDeviceType() { return kDeviceTypeHandheld; }
int32_t GetGeneration() { return RuvovGetDeviceGeneration(); }
} // namespace

void RegisterSystemInfoBindings()
{
    // One table serves two script classes; the part of the name before the colons says which class
    // an entry belongs to.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.SystemInfo::get_operatingSystem", &GetOperatingSystem},
        {"DivivUvozev.SystemInfo::get_processorCount", &GetProcessorCount},
        {"DivivUvozev.SystemInfo::get_systemMemorySize", &GetSystemMemorySize},
        {"DivivUvozev.SystemInfo::get_deviceUniqueIdentifier", &GetDeviceUniqueIdentifier},
        {"DivivUvozev.SystemInfo::get_deviceName", &GetDeviceName},
        {"DivivUvozev.SystemInfo::get_deviceModel", &GetDeviceModel},
        {"DivivUvozev.SystemInfo::get_deviceType", &GetDeviceType},
        {"DivivUvozev.iPhone::get_generation", &GetGeneration},
    };
    RegisterInternalCalls(calls);
}
