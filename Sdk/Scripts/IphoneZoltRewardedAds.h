/*
 * Declares the phone's rewarded-video service, whose four bool methods are answered by native
 * entries; the start event is ignored.
 */
#pragma once
// Brenvik.Plugins.ZOLT.IphoneZoltRewardedAds: rewarded videos over the native SDK's entries.
#include <span>

#include "Sdk/Scripts/IZoltRewardedAds.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltNativeSlot;

class IphoneZoltRewardedAds : public System::Object, public IZoltRewardedAds
{
public:
    // Installs the native rewarded-video delegate.
    bool Setup() override;
    bool ShowAd() override;
    bool IsAdReady() override;
    bool IsAdPlaying() override;
    // The object is its own implementation, so the interface returned refers to this same
    // instance.
    InterfaceRef<IZoltRewardedAds> GetImplementation() override
    {
        return InterfaceRef<IZoltRewardedAds>(Ref<System::Object>(this));
    }
    void zoltStartedEvent() override {}

    static std::span<ZoltNativeSlot* const> NativeCalls();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltRewardedAds>& b);
};
} // namespace Brenvik::Plugins::ZOLT
