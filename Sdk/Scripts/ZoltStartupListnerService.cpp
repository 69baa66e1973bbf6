/*
 * Ties one service object to two event-system events for its lifetime: Awake subscribes the
 * handlers, they re-raise the notices through the object's own events, and OnDestroy takes them
 * off again.
 */
#include "Sdk/Scripts/ZoltStartupListnerService.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZoltListenerSubscription.h"

namespace Brenvik::Plugins::ZOLT
{
void ZoltStartupListnerService::Awake()
{
    ZoltSingleton<ZoltStartupListnerService>::Awake();
    // An object that did not become the instance stops here, so its handlers are not subscribed
    // beside those of the real one.
    if (Instance().Get() != this)
        return;
    using S = ZoltStartupListnerService;
    ZoltSubscribe<&S::OnConfigurationReady>(&ZoltEventSystem::onConfigurationReady, this);
    ZoltSubscribe<&S::OnZOLTReady>(&ZoltEventSystem::onZoltReady, this);
}

void ZoltStartupListnerService::OnDestroy()
{
    using S = ZoltStartupListnerService;
    // Runs without the instance test of Awake, so it also covers an object that never subscribed;
    // removing an absent handler has to be harmless.
    ZoltUnsubscribe<&S::OnConfigurationReady>(&ZoltEventSystem::onConfigurationReady, this);
    ZoltUnsubscribe<&S::OnZOLTReady>(&ZoltEventSystem::onZoltReady, this);
    ZoltSingleton<ZoltStartupListnerService>::OnDestroy();
}

void ZoltStartupListnerService::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltStartupListnerService>& b)
{
    using S = ZoltStartupListnerService;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltStartupListnerService")
        .Base<ZoltSingleton<ZoltStartupListnerService>>()
        .Field("onConfigurationReady", &S::onConfigurationReady, DivivUvozev::kEventField)
        .Field("onZoltReady", &S::onZoltReady, DivivUvozev::kEventField)
        .Method<&S::OnConfigurationReady>("OnConfigurationReady")
        .Method<&S::OnZOLTReady>("OnZOLTReady")
        .Method<&S::Name>("Name")
        .Method<&S::Init>("Init");
}
} // namespace Brenvik::Plugins::ZOLT
