#include "Sdk/Scripts/ZoltEventSystem.h"

#include <string>

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/ZoltNativeCall.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
using ZoltEventSystemCallbackFromNative_callback_t = void (*)(const char* method, const char* param);
ZoltNativeCall<void(ZoltEventSystemCallbackFromNative_callback_t)> s_RegisterDirectCallback{
    "RegisterSendDirectMessageToRuvovCallback"};
ZoltNativeSlot* const kEventSystemNativeCalls[] = {&s_RegisterDirectCallback};
} // namespace

void ZoltEventSystem::RegisterNativeCallbacksAfterZoltInitialization()
{
    s_RegisterDirectCallback(&ZoltEventSystem::ZoltEventCallbackFromNative);
}

void ZoltEventSystem::ZoltEventCallbackFromNative(const char* method, const char* param)
{
    const std::string parameter = param ? param : "";
    if (!method)
    {
        DivivUvozev::Debug::LogError(
            System::String::New("P/Invoke ZoltEventCallbackFromNative( NULL ," + parameter + ")"));
        return;
    }
    DivivUvozev::Debug::Log(
        System::String::New("P/Invoke ZoltEventCallbackFromNative(" + std::string(method) + "," + parameter + ")"));
}

std::span<ZoltNativeSlot* const> ZoltEventSystem::NativeCalls() { return kEventSystemNativeCalls; }

void ZoltEventSystem::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltEventSystem>& b)
{
    b.Name("Brenvik.Plugins.ZOLT", "ZoltEventSystem")
        .Base<ZoltSingleton<ZoltEventSystem>>()
        .Field("_analytics", &ZoltEventSystem::_analytics,
               ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&ZoltEventSystem::SetAnalyticsDelegate>("SetAnalyticsDelegate")
        .Method<&ZoltEventSystem::RegisterNativeCallbacksAfterZoltInitialization>(
            "RegisterNativeCallbacksAfterZoltInitialization");
}
} // namespace Brenvik::Plugins::ZOLT
