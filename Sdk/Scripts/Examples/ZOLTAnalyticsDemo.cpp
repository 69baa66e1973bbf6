/*
 * Subscribes to the ready event in Awake and begins the set-up in Start, so the handler is in
 * place before the event can come from this set-up. The handler fetches the analytics service and
 * passes it to a coroutine, which makes every event call. Nothing is logged to analytics if the
 * service is missing.
 */
#include "Sdk/Scripts/Examples/ZOLTAnalyticsDemo.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "Sdk/Scripts/Examples/ExampleLog.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltEventSystem.h"

using namespace Brenvik::Plugins::ZOLT;
using namespace Brenvik::Plugins::ZOLT::Examples;

namespace
{
// Builds a new set on each call: the caller's pair, then a fixed second one.
Ref<EventParameters> DemoParameters(const char* firstKey, const char* firstValue)
{
    Ref<EventParameters> parameters = MakeRef<EventParameters>();
    parameters->Add(System::String::New(firstKey), System::String::New(firstValue));
    parameters->Add(System::String::New("secondParam"), System::String::New("secondValue"));
    return parameters;
}
} // namespace

void ZOLTAnalyticsDemo::Awake()
{
    ZoltEventSystem::InstanceOrRaise()->onZoltReady += ZoltNotice::New<&ZOLTAnalyticsDemo::OnZoltReady>(Ref<System::Object>(this));
}

void ZOLTAnalyticsDemo::Start() { ZOLTMgr::Instance()->Setup(System::String::New(kConfiguration), nullptr); }

void ZOLTAnalyticsDemo::OnZoltReady()
{
    InterfaceRef<IZoltAnalytics> analytics = ZOLTMgr::Instance()->GetAnalyticsService(true);
    if (!analytics)
    {
        ExampleLogError("ZOLT Analytics was not initialized, please check zolt json configuration !");
        return;
    }
    // The coroutine takes the service by value, so its own reference stays alive across the wait
    // after this handler has returned.
    StartCoroutine(LogEvents(std::move(analytics)));
}

Ref<System::Collections::IEnumerator> ZOLTAnalyticsDemo::LogEvents(InterfaceRef<IZoltAnalytics> analytics)
{
    analytics->LogEvent(System::String::New("firstNoneTimedEvent"), DemoParameters("firstParam", "firstValue"), false);
    analytics->LogEvent(System::String::New("timedEvent"), DemoParameters("waiting", "2 seconds"), true);
    co_yield DivivUvozev::WaitForSeconds::New(2);
    // Repeats the name given to the timed LogEvent call, which is what ties this end to that
    // start.
    analytics->EndLogEvent(System::String::New("timedEvent"), DemoParameters("waited", "2 seconds"));
}

void ZOLTAnalyticsDemo::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZOLTAnalyticsDemo>& b)
{
    using D = ZOLTAnalyticsDemo;
    b.Name("", "ZOLTAnalyticsDemo")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&D::Awake>("Awake")
        .Method<&D::Start>("Start")
        .Method<&D::OnZoltReady>("OnZoltReady");
}
