#pragma once
// Brenvik.Plugins.ZOLT.RuvovEditorZoltRewardedAds: rewarded videos in the
// editor: a shown video opens the rewarded-video debug panel and plays until
// the rewarded-video listener reports it closed.
#include "Sdk/Scripts/IZoltRewardedAds.h"

namespace Brenvik::Plugins::ZOLT
{
class RuvovEditorZoltRewardedAds : public System::Object, public IZoltRewardedAds
{
public:
    bool _isPlaying = false;

    bool Setup() override;
    bool ShowAd() override;
    bool IsAdReady() override;
    bool IsAdPlaying() override;
    InterfaceRef<IZoltRewardedAds> GetImplementation() override
    {
        return InterfaceRef<IZoltRewardedAds>(Ref<System::Object>(this));
    }
    void zoltStartedEvent() override;
    void adClosed(bool rewarded);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEditorZoltRewardedAds>& b);
};
} // namespace Brenvik::Plugins::ZOLT
