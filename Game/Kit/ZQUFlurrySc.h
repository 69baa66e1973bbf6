#pragma once
// ZQUFlurrySc: the kit's one entry for analytics events. Each call logs a
// readable line of the event (when it has parameters) and hands it to
// ZOLTWrapper; any error on the way is logged as an exception and goes no
// further, so an analytics call never breaks its caller.
#include <string_view>

#include "Game/Kit/ZQUSingleton.h"
#include "Sdk/Scripts/IZoltAnalytics.h"

class ZQUFlurrySc : public ZQUSingleton<ZQUFlurrySc>
{
public:
    using EventParameters = Brenvik::Plugins::ZOLT::EventParameters;

    static void LogEvent(Ref<System::String> flurryEvent, Ref<EventParameters> dict, bool timed);
    static void LogTimedEvent(Ref<System::String> flurryEvent, Ref<EventParameters> dict);
    static void EndTimedEvent(Ref<System::String> flurryEvent, Ref<EventParameters> dict);
    // LogEvent of a table of one entry, for a caller holding UTF-8 texts: the
    // same line and event, the texts handed down as they are, without script
    // texts or a table.
    static void LogOneEntryEvent(std::string_view flurryEvent, std::string_view key, std::string_view value, bool timed);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUFlurrySc>& b);

private:
    // Runs `send`, logging any error it raises as an exception.
    template <class Send>
    static void Guarded(Send send);
    // prefix + event + "(" + "key,value. " per entry + ")" (no line without
    // a table), then `handOff`, all inside the catch-all.
    template <class HandOff>
    static void Deliver(const char* prefix, const Ref<System::String>& flurryEvent, const Ref<EventParameters>& dict,
                        HandOff handOff);
};
