#include "Sdk/RewardedAds/ZoltRewardedAdsGlobals.h"

#include "Runtime/Base/Assert.h"

#include <memory>

namespace
{
std::unique_ptr<ZoltRewardedAdsGlobals> gRewardedAds;
}

void CreateZoltRewardedAdsGlobals()
{
    RUVOV_ASSERT(!gRewardedAds);
    gRewardedAds = std::make_unique<ZoltRewardedAdsGlobals>();
}

void DestroyZoltRewardedAdsGlobals() { gRewardedAds.reset(); }

ZoltRewardedAdsGlobals& GetZoltRewardedAdsGlobals()
{
    RUVOV_ASSERT(gRewardedAds);
    return *gRewardedAds;
}
