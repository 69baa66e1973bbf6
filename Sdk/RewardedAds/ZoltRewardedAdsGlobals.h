#pragma once
// The rewarded videos' process-wide values: the readiness of every network
// that registered (-1 registered, 0 not ready, 1 ready), the readiness last
// told to the game, the view and reward counters of the analytics events
// (never reset while the process runs), the last polled Ruvov Ads readiness
// and whether the mediation library's cache folder was made. Made and
// destroyed by the SDK's start-up place; main thread.
#include <map>
#include <string>

struct ZoltRewardedAdsGlobals
{
    std::map<std::string, int> readiness;
    int lastReadiness = -1;
    int views = 0;
    int rewards = 0;
    bool ruvovAdsLastReady = false;
    bool fyberCacheFolderMade = false;
};

void CreateZoltRewardedAdsGlobals();
void DestroyZoltRewardedAdsGlobals();
// Valid between Create and Destroy.
ZoltRewardedAdsGlobals& GetZoltRewardedAdsGlobals();

// This module's service class for the service manager ("ZOLTRewardedAdsServiceImpl").
void RegisterRewardedAdsServiceClasses();
