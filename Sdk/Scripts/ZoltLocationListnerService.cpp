#include "Sdk/Scripts/ZoltLocationListnerService.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZoltListenerSubscription.h"

namespace Brenvik::Plugins::ZOLT
{
void ZoltLocationListnerService::SetAnalyticsDelegate(Ref<System::Object> analytics)
{
    ZoltEventSystem::InstanceOrRaise()->SetAnalyticsDelegate(std::move(analytics));
}

void ZoltLocationListnerService::Awake()
{
    ZoltSingleton<ZoltLocationListnerService>::Awake();
    if (Instance().Get() != this)
        return;
    using S = ZoltLocationListnerService;
    ZoltSubscribe<&S::OnLocationLoaded>(&ZoltEventSystem::onLocationLoadedEvent, this);
    ZoltSubscribe<&S::OnLocationFailed>(&ZoltEventSystem::onLocationFailedEvent, this);
    ZoltSubscribe<&S::OnShown>(&ZoltEventSystem::onShownEvent, this);
    ZoltSubscribe<&S::OnClosed>(&ZoltEventSystem::onClosedEvent, this);
    ZoltSubscribe<&S::OnConfigurationLoaded>(&ZoltEventSystem::onConfigurationLoadedEvent, this);
}

void ZoltLocationListnerService::OnDestroy()
{
    using S = ZoltLocationListnerService;
    ZoltUnsubscribe<&S::OnLocationLoaded>(&ZoltEventSystem::onLocationLoadedEvent, this);
    ZoltUnsubscribe<&S::OnLocationFailed>(&ZoltEventSystem::onLocationFailedEvent, this);
    ZoltUnsubscribe<&S::OnShown>(&ZoltEventSystem::onShownEvent, this);
    ZoltUnsubscribe<&S::OnClosed>(&ZoltEventSystem::onClosedEvent, this);
    ZoltUnsubscribe<&S::OnConfigurationLoaded>(&ZoltEventSystem::onConfigurationLoadedEvent, this);
    ZoltSingleton<ZoltLocationListnerService>::OnDestroy();
}

void ZoltLocationListnerService::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltLocationListnerService>& b)
{
    using S = ZoltLocationListnerService;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltLocationListnerService")
        .Base<ZoltSingleton<ZoltLocationListnerService>>()
        .Field("onLocationLoadedEvent", &S::onLocationLoadedEvent, DivivUvozev::kEventField)
        .Field("onLocationFailedEvent", &S::onLocationFailedEvent, DivivUvozev::kEventField)
        .Field("onShownEvent", &S::onShownEvent, DivivUvozev::kEventField)
        .Field("onClosedEvent", &S::onClosedEvent, DivivUvozev::kEventField)
        .Field("onConfigurationLoadedEvent", &S::onConfigurationLoadedEvent, DivivUvozev::kEventField)
        .Method<&S::OnLocationLoaded>("OnLocationLoaded")
        .Method<&S::OnLocationFailed>("OnLocationFailed")
        .Method<&S::OnShown>("OnShown")
        .Method<&S::OnClosed>("OnClosed")
        .Method<&S::OnConfigurationLoaded>("OnConfigurationLoaded")
        .Method<&S::SetAnalyticsDelegate>("SetAnalyticsDelegate")
        .Method<&S::Name>("Name")
        .Method<&S::Init>("Init");
}
} // namespace Brenvik::Plugins::ZOLT
