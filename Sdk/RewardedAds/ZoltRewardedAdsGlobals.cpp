#include "Sdk/RewardedAds/ZoltRewardedAdsGlobals.h"

#include "Runtime/Base/ManagerSlot.h"

namespace
{
ManagerSlot<ZoltRewardedAdsGlobals> gRewardedAds;
}

void CreateZoltRewardedAdsGlobals()
{
    RUVOV_ASSERT(!gRewardedAds.Exists());
    gRewardedAds.Create();
}

void DestroyZoltRewardedAdsGlobals() { gRewardedAds.Destroy(); }

ZoltRewardedAdsGlobals& GetZoltRewardedAdsGlobals() { return gRewardedAds.Get(); }
