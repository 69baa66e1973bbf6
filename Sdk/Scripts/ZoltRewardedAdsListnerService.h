#pragma once
// Brenvik.Plugins.ZOLT.ZoltRewardedAdsListnerService: re-raises the rewarded video's notices (ready, not ready, will show, closed with its result) of the event system for
// the game, on its own game object of that name.
#include "Sdk/Scripts/ZoltEventSystem.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltRewardedAdsListnerService : public ZoltSingleton<ZoltRewardedAdsListnerService>
{
public:
    DivivUvozev::ScriptEvent<ZoltNotice> adIsReadyEvent;
    DivivUvozev::ScriptEvent<ZoltNotice> adIsNotReadyEvent;
    DivivUvozev::ScriptEvent<ZoltNotice> adWillShowEvent;
    DivivUvozev::ScriptEvent<ZoltBoolNotice> adDidClosedWithResultEvent;

    void adIsReady() { adIsReadyEvent.Invoke(); }
    void adIsNotReady() { adIsNotReadyEvent.Invoke(); }
    void adWillShow() { adWillShowEvent.Invoke(); }
    void adDidCloseWithResult(bool rewarded) { adDidClosedWithResultEvent.Invoke(rewarded); }
    Ref<System::String> Name() { return gameObject()->name(); }
    void Init() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltRewardedAdsListnerService>& b);

protected:
    void Awake() override;
    void OnDestroy() override;
};
} // namespace Brenvik::Plugins::ZOLT
