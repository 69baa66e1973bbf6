#pragma once
// ZOLTWrapper: the game's wrapper of the services SDK. Here only the
// analytics hand-off: events go unchanged to the SDK's analytics service
// held by the singleton instance; without one they raise the
// null-reference error.
#include "Game/Kit/ZQUSingleton.h"
#include "Sdk/Scripts/IZoltAnalytics.h"

class ZOLTWrapper : public ZQUSingleton<ZOLTWrapper>
{
public:
    using EventParameters = Brenvik::Plugins::ZOLT::EventParameters;

    // The SDK's analytics service: a script object implementing
    // IZoltAnalytics (an object without it counts as none).
    Ref<System::Object> zoltAnalytics;

    static void LogEvent(Ref<System::String> name, Ref<EventParameters> parameters, bool timed);
    static void LogEventEnd(Ref<System::String> name, Ref<EventParameters> parameters);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZOLTWrapper>& b);

private:
    static Brenvik::Plugins::ZOLT::IZoltAnalytics& Analytics();
};
