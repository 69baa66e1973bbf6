#pragma once
// The services of the five interstitial networks: each only names its
// wrapper class and the message logged when the build lacks it. Only the
// AdMob service passes a child-directed flag on; the others pass false.
#include "Sdk/Interstitials/ZOLTInterstitialsAdsService.h"

#include <type_traits>

struct ZOLTAdMobInterstitialsAdsService
{
    static constexpr const char* kClass = "AdmobInterstitialsAdsProviders";
    static constexpr const char* kMissing =
        "could not alloc class AdmobInterstitialsAdsProviders - make sure that you are not missing libAdmobAdsProviders.a in your project";
};
struct ZOLTMillennialInterstitialsAdsService
{
    static constexpr const char* kClass = "MillennialInterstitialsAdsProviders";
    static constexpr const char* kMissing =
        "could not alloc class MillennialInterstitialsAdsProviders - make sure that you are not missing libMillennialAdsProviders.a in your project";
};
struct ZOLTInMobiInterstitialsAdsService
{
    static constexpr const char* kClass = "InMobiInterstitialsAdsProviders";
    static constexpr const char* kMissing =
        "could not alloc class InMobiInterstitialsAdsProviders - make sure that you are not missing libInMobiAdsProviders.a in your project";
};
struct ZOLTApplovinInterstitialsAdsService
{
    static constexpr const char* kClass = "ApplovinInterstitialsAdsProviders";
    static constexpr const char* kMissing =
        "could not alloc class ApplovinInterstitialsAdsProviders - make sure that you are not missing libApplovinAdsProviders.a in your project";
};
struct ZOLTStartAppInterstitialsAdsService
{
    static constexpr const char* kClass = "StartAppInterstitialsAdsProviders";
    static constexpr const char* kMissing =
        "could not alloc class StartAppInterstitialsAdsProviders - make sure that you are not missing libStartAppAdsProviders.a in your project";
};

// The service of network N with the key; childDirected reaches the wrapper
// only for AdMob.
template <class Network>
std::shared_ptr<ZOLTInterstitialsAdsService> MakeInterstitialsAdsService(
    std::string key, std::string name, bool childDirected, std::weak_ptr<ZOLTLocationsInternalDelegate> delegate,
    std::weak_ptr<ZOLTRootViewController> viewController, std::weak_ptr<ZOLTAnalytics> analytics)
{
    constexpr bool kPassesFlag = std::is_same_v<Network, ZOLTAdMobInterstitialsAdsService>;
    return ZOLTInterstitialsAdsService::create({Network::kClass, Network::kMissing, kPassesFlag && childDirected},
                                               std::move(key), std::move(name), std::move(delegate),
                                               std::move(viewController), std::move(analytics));
}
