#include "Sdk/Scripts/Testing/SdkTestClasses.h"

#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace SdkTests
{
void Lone::DescribeScriptClass(ScriptRuntime::ClassBuilder<Lone>& b)
{
    b.Name("SdkTests", "Lone").Base<Brenvik::Plugins::ZOLT::ZoltSingleton<Lone>>();
}

void Other::DescribeScriptClass(ScriptRuntime::ClassBuilder<Other>& b)
{
    b.Name("SdkTests", "Other").Base<Brenvik::Plugins::ZOLT::ZoltSingleton<Other>>();
}

std::vector<std::string>& Heard()
{
    static std::vector<std::string> heard;
    return heard;
}

void RecordingService::zoltStartedEvent()
{
    if (throws)
        ScriptRuntime::Raise<System::InvalidOperationException>("service " + name + " failed");
    Heard().push_back("started " + name);
}

void RecordingService::DescribeScriptClass(ScriptRuntime::ClassBuilder<RecordingService>& b)
{
    b.Name("SdkTests", "RecordingService").Implements<Brenvik::Plugins::ZOLT::IZoltService>();
}

void ResumeListener::OnResume(Brenvik::Plugins::ZOLT::AppLifeCycleResumeState state)
{
    Heard().push_back(std::string("resume ") + Brenvik::Plugins::ZOLT::AppLifeCycleResumeStateName(state));
}

void ResumeListener::DescribeScriptClass(ScriptRuntime::ClassBuilder<ResumeListener>& b)
{
    b.Name("SdkTests", "ResumeListener").Method<&ResumeListener::OnResume>("OnResume");
}

void ReadyProbe::OnZOLTReady(Ref<System::String> text)
{
    Heard().push_back("ready " + ScriptRuntime::ToUTF8(text.Get()));
}

void ReadyProbe::DescribeScriptClass(ScriptRuntime::ClassBuilder<ReadyProbe>& b)
{
    b.Name("SdkTests", "ReadyProbe").Base<DivivUvozev::MonoBehaviour>().Method<&ReadyProbe::OnZOLTReady>("OnZOLTReady");
}

void RegisterSdkTestImage()
{
    static const bool registered = [] {
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("SdkScriptsTests.dll");
        ScriptRuntime::RegisterClass<Lone>(image);
        ScriptRuntime::RegisterClass<Other>(image);
        ScriptRuntime::RegisterClass<RecordingService>(image);
        ScriptRuntime::RegisterClass<ResumeListener>(image);
        ScriptRuntime::RegisterClass<ReadyProbe>(image);
        return true;
    }();
    (void)registered;
}
} // namespace SdkTests
