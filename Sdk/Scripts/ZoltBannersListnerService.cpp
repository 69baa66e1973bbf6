/*
 * Passes three banner notices of the event system on to the game through events of its own. Awake
 * hooks the handlers of the one surviving instance to the hub, each handler raises the local event
 * that matches it, and OnDestroy takes the same handlers off again. The subscriptions in Awake and
 * the removals in OnDestroy therefore have to stay in pairs.
 */
#include "Sdk/Scripts/ZoltBannersListnerService.h"

#include "ScriptAPI/Core/Debug.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZoltListenerSubscription.h"

namespace Brenvik::Plugins::ZOLT
{
void ZoltBannersListnerService::onBannerFailed()
{
    DivivUvozev::Debug::Log(System::String::New("Banners failed !!"));
    onBannerFailedEvent.Invoke();
}

void ZoltBannersListnerService::Awake()
{
    ZoltSingleton<ZoltBannersListnerService>::Awake();
    // The base Awake has to run before this test, because it settles which object Instance()
    // gives. Without the return a duplicate would subscribe too.
    if (Instance().Get() != this)
        return;
    using S = ZoltBannersListnerService;
    ZoltSubscribe<&S::onBannerShown>(&ZoltEventSystem::onBannerShownEvent, this);
    ZoltSubscribe<&S::onBannerFailed>(&ZoltEventSystem::onBannerFailedEvent, this);
    ZoltSubscribe<&S::onBannerConfigurationUpdate>(&ZoltEventSystem::onBannerConfigurationUpdateEvent, this);
}

void ZoltBannersListnerService::OnDestroy()
{
    using S = ZoltBannersListnerService;
    // There is no instance test as in Awake, so a duplicate that subscribed nothing runs these
    // lines as well.
    ZoltUnsubscribe<&S::onBannerShown>(&ZoltEventSystem::onBannerShownEvent, this);
    ZoltUnsubscribe<&S::onBannerFailed>(&ZoltEventSystem::onBannerFailedEvent, this);
    ZoltUnsubscribe<&S::onBannerConfigurationUpdate>(&ZoltEventSystem::onBannerConfigurationUpdateEvent, this);
    ZoltSingleton<ZoltBannersListnerService>::OnDestroy();
}

void ZoltBannersListnerService::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltBannersListnerService>& b)
{
    using S = ZoltBannersListnerService;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltBannersListnerService")
        .Base<ZoltSingleton<ZoltBannersListnerService>>()
        .Field("onBannerShownEvent", &S::onBannerShownEvent, DivivUvozev::kEventField)
        .Field("onBannerFailedEvent", &S::onBannerFailedEvent, DivivUvozev::kEventField)
        .Field("onBannerConfigurationUpdateEvent", &S::onBannerConfigurationUpdateEvent, DivivUvozev::kEventField)
        .Method<&S::onBannerShown>("onBannerShown")
        .Method<&S::onBannerFailed>("onBannerFailed")
        .Method<&S::onBannerConfigurationUpdate>("onBannerConfigurationUpdate")
        .Method<&S::Name>("Name")
        .Method<&S::Init>("Init");
}
} // namespace Brenvik::Plugins::ZOLT
