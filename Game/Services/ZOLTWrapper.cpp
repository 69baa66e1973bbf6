#include "Game/Services/ZOLTWrapper.h"

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

Brenvik::Plugins::ZOLT::IZoltAnalytics& ZOLTWrapper::Analytics()
{
    Ref<ZOLTWrapper> wrapper = Instance();
    Brenvik::Plugins::ZOLT::IZoltAnalytics* analytics = wrapper->zoltAnalytics;  // a null instance raises here
    if (!analytics)
        ScriptRuntime::Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
    return *analytics;
}

void ZOLTWrapper::LogEvent(Ref<System::String> name, Ref<EventParameters> parameters, bool timed)
{
    Analytics().LogEvent(std::move(name), std::move(parameters), timed);
}

void ZOLTWrapper::LogEventEnd(Ref<System::String> name, Ref<EventParameters> parameters)
{
    Analytics().EndLogEvent(std::move(name), std::move(parameters));
}

void ZOLTWrapper::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZOLTWrapper>& b)
{
    b.Name("", "ZOLTWrapper")
        .Base<ZQUSingleton<ZOLTWrapper>>()
        .Method<&ZOLTWrapper::LogEvent>("LogEvent")
        .Method<&ZOLTWrapper::LogEventEnd>("LogEventEnd");
}
