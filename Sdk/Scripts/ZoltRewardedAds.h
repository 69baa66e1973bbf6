#pragma once
// Brenvik.Plugins.ZOLT.ZoltRewardedAds: the public rewarded-video facade. In
// the SDK's debug mode the rewarded-video debug panel stands in where the
// native side has no video: ShowAd opens it, and its ready and playing
// states count alongside the native answers.
#include "Sdk/Scripts/IZoltRewardedAds.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltRewardedAds : public System::Object, public IZoltRewardedAds
{
public:
    // Raises for an unsupported platform.
    explicit ZoltRewardedAds(Ref<System::Object> sm) : m_Manager(std::move(sm)) {}

    // A successful set-up makes sure the rewarded-video listener exists.
    bool Setup() override;
    bool ShowAd() override;
    bool IsAdReady() override;
    bool IsAdPlaying() override;
    InterfaceRef<IZoltRewardedAds> GetImplementation() override { return InterfaceRef<IZoltRewardedAds>(_impl); }
    void zoltStartedEvent() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltRewardedAds>& b);

    Ref<System::Object> _impl;

private:
    void Construct();
    Ref<System::Object> m_Manager;  // only read while constructing
};
} // namespace Brenvik::Plugins::ZOLT
