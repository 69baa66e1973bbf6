#pragma once
// Brenvik.Plugins.ZOLT.RuvovEditorZoltAnalytics: analytics events in the
// editor, logged with their parameters as JSON object text.
#include "Sdk/Scripts/IZoltAnalytics.h"

namespace Brenvik::Plugins::ZOLT
{
class RuvovEditorZoltAnalytics : public System::Object, public IZoltAnalytics
{
public:
    void LogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters, bool timed) override;
    void EndLogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters) override;
    InterfaceRef<IZoltAnalytics> GetImplementation() override
    {
        return InterfaceRef<IZoltAnalytics>(Ref<System::Object>(this));
    }
    void zoltStartedEvent() override {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEditorZoltAnalytics>& b);
};
} // namespace Brenvik::Plugins::ZOLT
