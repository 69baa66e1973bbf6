#pragma once
// Brenvik.Plugins.ZOLT.IZoltRewardedAds: rewarded videos. Their outcome
// comes back as events of the rewarded-video listener service.
#include "Sdk/Scripts/IZoltService.h"
#include "Sdk/Scripts/ZoltInterface.h"

namespace Brenvik::Plugins::ZOLT
{
class IZoltRewardedAds : public IZoltService
{
public:
    virtual bool Setup() = 0;
    virtual bool ShowAd() = 0;
    virtual bool IsAdReady() = 0;
    virtual bool IsAdPlaying() = 0;
    virtual InterfaceRef<IZoltRewardedAds> GetImplementation() = 0;
};
} // namespace Brenvik::Plugins::ZOLT
