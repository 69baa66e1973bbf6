#include "Game/Services/ZOLTWrapper.h"

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/UIBase/ScriptInterface.h"

Brenvik::Plugins::ZOLT::IZoltAnalytics& ZOLTWrapper::Analytics()
{
    Ref<ZOLTWrapper> wrapper = Instance();
    auto* analytics = DivivUvozev::UI::InterfaceOf<Brenvik::Plugins::ZOLT::IZoltAnalytics>(
        wrapper->zoltAnalytics.Get());  // a null instance raises here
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
        .Field("zoltAnalytics", &ZOLTWrapper::zoltAnalytics,
               ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldNotSerialized)
        .Method<&ZOLTWrapper::LogEvent>("LogEvent")
        .Method<&ZOLTWrapper::LogEventEnd>("LogEventEnd");
}
