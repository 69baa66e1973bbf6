/*
 * Writes analytics events to the debug log in place of sending them. Both event methods turn their
 * parameters into JSON through one helper and build a single log line; no state links the start of
 * an event to its end.
 */
#include "Sdk/Scripts/RuvovEditorZoltAnalytics.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/ZoltUtils.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
std::string EditorAnalyticsJson(const Ref<EventParameters>& parameters)
{
    return ScriptRuntime::ToUTF8(ZoltUtils::BuildJsonStringFromDict(parameters).Get());
}
} // namespace

void RuvovEditorZoltAnalytics::LogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters, bool timed)
{
    // The timed flag is only printed, as "True" or "False". No clock starts here, so EndLogEvent
    // has no duration to report.
    DivivUvozev::Debug::Log(System::String::New("ZOLT Analytic Event: " + ScriptRuntime::ToUTF8(eventName.Get()) +
                                                " -> " + EditorAnalyticsJson(parameters) +
                                                ", timed:" + (timed ? "True" : "False")));
}

void RuvovEditorZoltAnalytics::EndLogEvent(Ref<System::String> eventName, Ref<EventParameters> parameters)
{
    // The different prefix is what tells an end from a start in the log.
    DivivUvozev::Debug::Log(System::String::New("ZOLT Analytic End Event: " + ScriptRuntime::ToUTF8(eventName.Get()) +
                                                " -> " + EditorAnalyticsJson(parameters)));
}

void RuvovEditorZoltAnalytics::DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEditorZoltAnalytics>& b)
{
    b.Name("Brenvik.Plugins.ZOLT", "RuvovEditorZoltAnalytics")
        .Implements<IZoltAnalytics>()
        .Implements<IZoltService>()
        .Method<&RuvovEditorZoltAnalytics::LogEvent>("LogEvent")
        .Method<&RuvovEditorZoltAnalytics::EndLogEvent>("EndLogEvent");
}
} // namespace Brenvik::Plugins::ZOLT
