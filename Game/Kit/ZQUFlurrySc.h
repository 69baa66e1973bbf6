#pragma once
// ZQUFlurrySc: the kit's one entry for analytics events. Each call logs a
// readable line of the event (when it has parameters) and hands it to
// ZOLTWrapper; any error on the way is logged as an exception and goes no
// further, so an analytics call never breaks its caller.
#include "Game/Kit/ZQUSingleton.h"
#include "Sdk/Scripts/IZoltAnalytics.h"

class ZQUFlurrySc : public ZQUSingleton<ZQUFlurrySc>
{
public:
    using EventParameters = Brenvik::Plugins::ZOLT::EventParameters;

    static void LogEvent(Ref<System::String> flurryEvent, Ref<EventParameters> dict, bool timed);
    static void LogTimedEvent(Ref<System::String> flurryEvent, Ref<EventParameters> dict);
    static void EndTimedEvent(Ref<System::String> flurryEvent, Ref<EventParameters> dict);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUFlurrySc>& b);

private:
    // prefix + event + "(" + "key,value. " per entry + ")", then `handOff`,
    // all inside the catch-all.
    template <class HandOff>
    static void Deliver(const char* prefix, const Ref<System::String>& flurryEvent, const Ref<EventParameters>& dict,
                        HandOff handOff);
};
