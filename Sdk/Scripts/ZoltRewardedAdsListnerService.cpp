/*
 * Relays the event system's rewarded-video notices to this singleton's own events. Awake joins the
 * four source events once this object is the recorded instance, and OnDestroy leaves the same
 * four. A notice thus runs from the event system through a handler such as adWillShow to whoever
 * joined adWillShowEvent.
 */
#include "Sdk/Scripts/ZoltRewardedAdsListnerService.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZoltListenerSubscription.h"

namespace Brenvik::Plugins::ZOLT
{
void ZoltRewardedAdsListnerService::Awake()
{
    // Runs first because it decides whether this object is recorded as the instance or destroyed
    // as a duplicate.
    ZoltSingleton<ZoltRewardedAdsListnerService>::Awake();
    // A duplicate has already been through OnDestroy by now, so subscribing it would leave
    // handlers of a destroyed object on the events.
    if (Instance().Get() != this)
        return;
    using S = ZoltRewardedAdsListnerService;
    ZoltSubscribe<&S::adIsReady>(&ZoltEventSystem::onRewardedAdIsReadyEvent, this);
    ZoltSubscribe<&S::adIsNotReady>(&ZoltEventSystem::onRewardedAdIsNotReadyEvent, this);
    ZoltSubscribe<&S::adWillShow>(&ZoltEventSystem::onRewardedAdWillShowEvent, this);
    ZoltSubscribe<&S::adDidCloseWithResult>(&ZoltEventSystem::onRewardedAdDidClosedWithResultEvent, this);
}

void ZoltRewardedAdsListnerService::OnDestroy()
{
    using S = ZoltRewardedAdsListnerService;
    // Mirrors the list in Awake; a subscription added there needs its counterpart here. A
    // duplicate also comes through here, without ever having subscribed.
    ZoltUnsubscribe<&S::adIsReady>(&ZoltEventSystem::onRewardedAdIsReadyEvent, this);
    ZoltUnsubscribe<&S::adIsNotReady>(&ZoltEventSystem::onRewardedAdIsNotReadyEvent, this);
    ZoltUnsubscribe<&S::adWillShow>(&ZoltEventSystem::onRewardedAdWillShowEvent, this);
    ZoltUnsubscribe<&S::adDidCloseWithResult>(&ZoltEventSystem::onRewardedAdDidClosedWithResultEvent, this);
    // Marks the singleton as quitting, after which Instance answers null; when a duplicate is
    // destroyed, the base Awake clears that mark again.
    ZoltSingleton<ZoltRewardedAdsListnerService>::OnDestroy();
}

void ZoltRewardedAdsListnerService::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltRewardedAdsListnerService>& b)
{
    using S = ZoltRewardedAdsListnerService;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltRewardedAdsListnerService")
        .Base<ZoltSingleton<ZoltRewardedAdsListnerService>>()
        .Field("adIsReadyEvent", &S::adIsReadyEvent, DivivUvozev::kEventField)
        .Field("adIsNotReadyEvent", &S::adIsNotReadyEvent, DivivUvozev::kEventField)
        .Field("adWillShowEvent", &S::adWillShowEvent, DivivUvozev::kEventField)
        .Field("adDidClosedWithResultEvent", &S::adDidClosedWithResultEvent, DivivUvozev::kEventField)
        .Method<&S::adIsReady>("adIsReady")
        .Method<&S::adIsNotReady>("adIsNotReady")
        .Method<&S::adWillShow>("adWillShow")
        .Method<&S::adDidCloseWithResult>("adDidCloseWithResult")
        .Method<&S::Name>("Name")
        .Method<&S::Init>("Init");
}
} // namespace Brenvik::Plugins::ZOLT
