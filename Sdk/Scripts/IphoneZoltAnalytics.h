#pragma once
// Brenvik.Plugins.ZOLT.IphoneZoltAnalytics: analytics events to the native
// SDK, their parameters as JSON object text (none without a table).
#include <span>

#include "Sdk/Scripts/IZoltAnalytics.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltNativeSlot;

class IphoneZoltAnalytics : public System::Object, public IZoltAnalytics
{
public:
    void LogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters, bool timed) override;
    void EndLogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters) override;
    InterfaceRef<IZoltAnalytics> GetImplementation() override
    {
        return InterfaceRef<IZoltAnalytics>(Ref<System::Object>(this));
    }
    void zoltStartedEvent() override {}

    static std::span<ZoltNativeSlot* const> NativeCalls();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltAnalytics>& b);
};
} // namespace Brenvik::Plugins::ZOLT
