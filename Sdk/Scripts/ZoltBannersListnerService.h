#pragma once
// Brenvik.Plugins.ZOLT.ZoltBannersListnerService: re-raises the banner notices of the event system for
// the game, on its own game object of that name.
#include "Sdk/Scripts/ZoltEventSystem.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltBannersListnerService : public ZoltSingleton<ZoltBannersListnerService>
{
public:
    DivivUvozev::ScriptEvent<ZoltNotice> onBannerShownEvent;
    DivivUvozev::ScriptEvent<ZoltNotice> onBannerFailedEvent;
    DivivUvozev::ScriptEvent<ZoltNotice> onBannerConfigurationUpdateEvent;

    void onBannerShown() { onBannerShownEvent.Invoke(); }
    void onBannerFailed();
    void onBannerConfigurationUpdate() { onBannerConfigurationUpdateEvent.Invoke(); }
    Ref<System::String> Name() { return gameObject()->name(); }
    void Init() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltBannersListnerService>& b);

protected:
    void Awake() override;
    void OnDestroy() override;
};
} // namespace Brenvik::Plugins::ZOLT
