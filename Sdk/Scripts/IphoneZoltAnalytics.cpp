#include "Sdk/Scripts/IphoneZoltAnalytics.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZoltNativeCall.h"
#include "Sdk/Scripts/ZoltUtils.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
ZoltNativeCall<void(const char*, const char*, int32_t)> s_AnalyticsLogEvent{"zoltAnalyticsLogEvent"};
ZoltNativeCall<void(const char*, const char*)> s_AnalyticsEndLogEvent{"zoltAnalyticsEndLogEvent"};
ZoltNativeSlot* const kAnalyticsNativeCalls[] = {&s_AnalyticsLogEvent, &s_AnalyticsEndLogEvent};
} // namespace

void IphoneZoltAnalytics::LogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters, bool timed)
{
    const NativeText json(ZoltUtils::BuildJsonStringFromDict(parameters));
    s_AnalyticsLogEvent(NativeText(eventName).get(), json.get(), timed ? 1 : 0);
}

void IphoneZoltAnalytics::EndLogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters)
{
    const NativeText json(ZoltUtils::BuildJsonStringFromDict(parameters));
    s_AnalyticsEndLogEvent(NativeText(eventName).get(), json.get());
}

std::span<ZoltNativeSlot* const> IphoneZoltAnalytics::NativeCalls() { return kAnalyticsNativeCalls; }

void IphoneZoltAnalytics::DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltAnalytics>& b)
{
    b.Name("Brenvik.Plugins.ZOLT", "IphoneZoltAnalytics")
        .Implements<IZoltAnalytics>()
        .Implements<IZoltService>()
        .Method<&IphoneZoltAnalytics::LogEvent>("LogEvent")
        .Method<&IphoneZoltAnalytics::EndLogEvent>("EndLogEvent");
}
} // namespace Brenvik::Plugins::ZOLT
