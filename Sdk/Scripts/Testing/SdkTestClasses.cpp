/*
 * Small script classes append what they hear, as plain strings, to the one process-wide list
 * behind Heard(), so a test can check both the texts and the order in which different listeners
 * were called. Each class describes its script name, its base or interface and its callable
 * methods to a class builder. RegisterSdkTestImage then enters all the classes in a single script
 * image.
 */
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
    // Built on the first call and kept until the process ends, so entries carry over between tests
    // unless cleared. The reference lets a test clear this very list.
    static std::vector<std::string> heard;
    return heard;
}

void RecordingService::zoltStartedEvent()
{
    // The raise comes before the note, so a failing service leaves no "started" entry. With name
    // "a" the exception reads "service a failed".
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
    // The manager goes in as a native member without a script name, unlike EventProbe's kept,
    // which is a named field.
    b.Name("SdkTests", "ResumeListener")
        .NativeMembers<&ResumeListener::manager>()
        .Method<&ResumeListener::OnResume>("OnResume");
}

void ReadyProbe::OnZOLTReady(Ref<System::String> text)
{
    Heard().push_back("ready " + ScriptRuntime::ToUTF8(text.Get()));
}

void ReadyProbe::DescribeScriptClass(ScriptRuntime::ClassBuilder<ReadyProbe>& b)
{
    b.Name("SdkTests", "ReadyProbe").Base<DivivUvozev::MonoBehaviour>().Method<&ReadyProbe::OnZOLTReady>("OnZOLTReady");
}

namespace
{
// The quotes keep null apart from real text: an empty string gives '' and the text null gives
// 'null', while a null reference gives the bare word.
std::string ProbeText(const Ref<System::String>& text) { return text.Get() ? "'" + text->ToUTF8() + "'" : "null"; }
const char* ProbeBool(bool value) { return value ? "true" : "false"; }
} // namespace

void EventProbe::OnNotice() { Heard().push_back(name); }
void EventProbe::OnText(Ref<System::String> text) { Heard().push_back(name + " " + ProbeText(text)); }
void EventProbe::OnTwoTexts(Ref<System::String> first, Ref<System::String> second)
{
    Heard().push_back(name + " " + ProbeText(first) + " " + ProbeText(second));
}
void EventProbe::OnBool(bool value) { Heard().push_back(name + " " + ProbeBool(value)); }
// Notes only whether a clip came, not which one.
void EventProbe::OnClip(Ref<DivivUvozev::AudioClip> clip)
{
    Heard().push_back(name + (clip == nullptr ? " no clip" : " clip"));
}
void EventProbe::OnImage(Ref<System::String> videoId, Ref<System::String> srcPath, bool success)
{
    // With name "image", id "v1", a null path and true, the entry is "image 'v1' null true".
    Heard().push_back(name + " " + ProbeText(videoId) + " " + ProbeText(srcPath) + " " + ProbeBool(success));
}
// Being static, it has no probe name to note, hence the fixed "direct" prefix.
void EventProbe::StaticText(Ref<System::String> text) { Heard().push_back("direct " + ProbeText(text)); }
void EventProbe::Fail(Ref<System::String>)
{
    ScriptRuntime::Raise<System::InvalidOperationException>("direct handler failed");
}

void EventProbe::DescribeScriptClass(ScriptRuntime::ClassBuilder<EventProbe>& b)
{
    b.Name("SdkTests", "EventProbe")
        .Field("kept", &EventProbe::kept, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&EventProbe::OnNotice>("OnNotice")
        .Method<&EventProbe::OnText>("OnText")
        .Method<&EventProbe::OnTwoTexts>("OnTwoTexts")
        .Method<&EventProbe::OnBool>("OnBool")
        .Method<&EventProbe::OnClip>("OnClip")
        .Method<&EventProbe::OnImage>("OnImage")
        .Method<&EventProbe::StaticText>("StaticText")
        .Method<&EventProbe::Fail>("Fail");
}

// Lone's flag stands for the whole image: once it is set, a further call returns before creating a
// second image of the same name. Lone must therefore stay among the classes registered here.
void RegisterSdkTestImage()
{
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<Lone>()->registered)
        return;
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("SdkScriptsTests.dll");
    ScriptRuntime::RegisterClass<Lone>(image);
    ScriptRuntime::RegisterClass<Other>(image);
    ScriptRuntime::RegisterClass<RecordingService>(image);
    ScriptRuntime::RegisterClass<ResumeListener>(image);
    ScriptRuntime::RegisterClass<ReadyProbe>(image);
    ScriptRuntime::RegisterClass<EventProbe>(image);
}
} // namespace SdkTests
