/*
 * Answers questions about the device and its system, each with one internal call and no caching.
 * It serves two script classes, SystemInfo and iPhone, whose slots share one list, so the
 * self-test covers both through SystemInfoInternalCalls. Numbers that stand for enums come back as
 * int32_t and are cast in the public getters.
 */
#include "ScriptAPI/Input/SystemInfo.h"
#include "ScriptAPI/Input/InputInternalCalls.h"

namespace DivivUvozev
{
namespace
{
using System::String;

InternalCall<Ref<String>()> s_GetOperatingSystem{"DivivUvozev.SystemInfo::get_operatingSystem()"};
InternalCall<int32_t()> s_GetProcessorCount{"DivivUvozev.SystemInfo::get_processorCount()"};
InternalCall<int32_t()> s_GetSystemMemorySize{"DivivUvozev.SystemInfo::get_systemMemorySize()"};
InternalCall<Ref<String>()> s_GetDeviceUniqueIdentifier{"DivivUvozev.SystemInfo::get_deviceUniqueIdentifier()"};
InternalCall<Ref<String>()> s_GetDeviceName{"DivivUvozev.SystemInfo::get_deviceName()"};
InternalCall<Ref<String>()> s_GetDeviceModel{"DivivUvozev.SystemInfo::get_deviceModel()"};
InternalCall<int32_t()> s_GetDeviceType{"DivivUvozev.SystemInfo::get_deviceType()"};
// Belongs to the iPhone class, as its name shows, though it sits among the SystemInfo slots.
InternalCall<int32_t()> s_GetGeneration{"DivivUvozev.iPhone::get_generation()"};

// The array has static storage, so the list handed out below can refer to it at any time. A slot
// missing here would still work when called but would escape the self-test.
InternalCallSlot* const kSystemInfoSlots[] = {&s_GetOperatingSystem, &s_GetProcessorCount, &s_GetSystemMemorySize,
                                              &s_GetDeviceUniqueIdentifier, &s_GetDeviceName, &s_GetDeviceModel,
                                              &s_GetDeviceType, &s_GetGeneration};
} // namespace

InternalCallList SystemInfoInternalCalls() { return kSystemInfoSlots; }

Ref<String> SystemInfo::operatingSystem() { return s_GetOperatingSystem(); }
int32_t SystemInfo::processorCount() { return s_GetProcessorCount(); }
int32_t SystemInfo::systemMemorySize() { return s_GetSystemMemorySize(); }
Ref<String> SystemInfo::deviceUniqueIdentifier() { return s_GetDeviceUniqueIdentifier(); }
Ref<String> SystemInfo::deviceName() { return s_GetDeviceName(); }
Ref<String> SystemInfo::deviceModel() { return s_GetDeviceModel(); }
// The cast keeps whatever number the engine gives, so a value with no enumerator passes through
// unchanged; code that switches on it needs a default.
DeviceType SystemInfo::deviceType() { return static_cast<DeviceType>(s_GetDeviceType()); }
iPhoneGeneration iPhone::generation() { return static_cast<iPhoneGeneration>(s_GetGeneration()); }

// Of the getters above, only deviceModel is registered by name.
void SystemInfo::DescribeScriptClass(ScriptRuntime::ClassBuilder<SystemInfo>& b)
{
    b.Name("DivivUvozev", "SystemInfo").Method<&SystemInfo::deviceModel>("get_deviceModel");
}

void iPhone::DescribeScriptClass(ScriptRuntime::ClassBuilder<iPhone>& b)
{
    b.Name("DivivUvozev", "iPhone").Method<&iPhone::generation>("get_generation");
}
} // namespace DivivUvozev
