#pragma once
// ZOLTAnalyticsDemo: starts the SDK with a fixed configuration and, once
// the SDK is ready, logs an untimed event and a timed one that it ends two
// seconds later.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/IZoltAnalytics.h"
#include "Sdk/Scripts/ZoltInterface.h"

class ZOLTAnalyticsDemo : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr const char* kConfiguration =
        R"({"global" : {"store":"google", "orientation":"portrait"}, "analytics":{ "enabled" : "yes", "flurryKey" : "flurryKey"},"configurationFetcher": {"enabled":"yes"}})";

    void Awake();
    void Start();
    void OnZoltReady();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZOLTAnalyticsDemo>& b);

private:
    Ref<System::Collections::IEnumerator> LogEvents(
        Brenvik::Plugins::ZOLT::InterfaceRef<Brenvik::Plugins::ZOLT::IZoltAnalytics> analytics);
};
