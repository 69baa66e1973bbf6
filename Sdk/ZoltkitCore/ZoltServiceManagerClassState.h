#pragma once
// What the service manager's class keeps besides its instance's own state:
// the instance made by set-up and the delegates set before it. The SDK
// core's globals own it (ZoltkitCoreGlobals.h), so it goes when they do.
#include <memory>

class ZOLTServiceManager;
class ZOLTLocationsMgrDelegate;
class ZOLTRewardedAdsDelegate;
class ZOLTAppshelfDelegate;
class ZOLTBannersDelegate;
class ZOLTSocialGameDelegate;

struct ZoltServiceManagerClassState
{
    std::unique_ptr<ZOLTServiceManager> instance;
    std::shared_ptr<ZOLTLocationsMgrDelegate> locationsMgrDelegate;
    std::shared_ptr<ZOLTRewardedAdsDelegate> rewardedAdsDelegate;
    std::shared_ptr<ZOLTAppshelfDelegate> appshelfDelegate;
    std::shared_ptr<ZOLTBannersDelegate> bannersDelegate;
    std::shared_ptr<ZOLTSocialGameDelegate> socialGameDelegate;
};
