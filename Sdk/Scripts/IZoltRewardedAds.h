#pragma once
// Brenvik.Plugins.ZOLT.IZoltRewardedAds: rewarded videos, as the service manager sets it up.
#include "Sdk/Scripts/IZoltService.h"

namespace Brenvik::Plugins::ZOLT
{
class IZoltRewardedAds : public IZoltService
{
public:
    virtual bool Setup() = 0;
};
} // namespace Brenvik::Plugins::ZOLT
