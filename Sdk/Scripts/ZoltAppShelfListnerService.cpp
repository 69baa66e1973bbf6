/*
 * Shelf notices travel from ZoltEventSystem through the handlers subscribed in Awake to this
 * object's own script events, which game code listens to. The singleton base settles which object
 * is the instance, and only that one subscribes. OnDestroy undoes the subscriptions.
 */
#include "Sdk/Scripts/ZoltAppShelfListnerService.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZoltListenerSubscription.h"

namespace Brenvik::Plugins::ZOLT
{
void ZoltAppShelfListnerService::Awake()
{
    ZoltSingleton<ZoltAppShelfListnerService>::Awake();
    // The base Awake must run first, since it settles Instance(). A second copy stops here;
    // otherwise both copies would handle one notice.
    if (Instance().Get() != this)
        return;
    using S = ZoltAppShelfListnerService;
    ZoltSubscribe<&S::onPlaySound>(&ZoltEventSystem::onPlaySoundEvent, this);
    ZoltSubscribe<&S::onStartAnimationEnded>(&ZoltEventSystem::onStartAnimationEndedEvent, this);
}

void ZoltAppShelfListnerService::OnDestroy()
{
    using S = ZoltAppShelfListnerService;
    // Handlers come off before the base teardown, so the event system no longer calls into an
    // object being destroyed.
    ZoltUnsubscribe<&S::onPlaySound>(&ZoltEventSystem::onPlaySoundEvent, this);
    ZoltUnsubscribe<&S::onStartAnimationEnded>(&ZoltEventSystem::onStartAnimationEndedEvent, this);
    ZoltSingleton<ZoltAppShelfListnerService>::OnDestroy();
}

void ZoltAppShelfListnerService::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltAppShelfListnerService>& b)
{
    using S = ZoltAppShelfListnerService;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltAppShelfListnerService")
        .Base<ZoltSingleton<ZoltAppShelfListnerService>>()
        .Field("onPlaySoundEvent", &S::onPlaySoundEvent, DivivUvozev::kEventField)
        .Field("onStartAnimationEndedEvent", &S::onStartAnimationEndedEvent, DivivUvozev::kEventField)
        .Method<&S::onPlaySound>("onPlaySound")
        .Method<&S::onStartAnimationEnded>("onStartAnimationEnded")
        .Method<&S::Name>("Name")
        .Method<&S::Init>("Init");
}
} // namespace Brenvik::Plugins::ZOLT
