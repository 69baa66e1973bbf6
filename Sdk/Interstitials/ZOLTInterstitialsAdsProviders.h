#pragma once
// What a per-network interstitial service drives: the wrapper of one ad
// network's client. Wrappers are made by class name from the class registry
// (CreateZoltObject), so a build without one makes none. A wrapper reports
// to its delegate with the location "interstitial": loaded with itself as the
// source, failed and shown with none, closed with itself as the marker when
// the ad was clicked during that display. Main thread.
#include "Sdk/ZoltkitCore/ZOLTLocationsInternalDelegate.h"
#include "Sdk/ZoltkitCore/ZOLTService.h"
#include "Sdk/ZoltkitCore/ZOLTServiceDelegates.h"

#include <memory>
#include <string>

inline constexpr const char* kZoltInterstitialsLocation = "interstitial";

class ZOLTInterstitialsAdsProviders : public ZOLTService
{
public:
    // Called once, right after creation. The delegate is not kept alive.
    virtual void initialize(bool childDirected, const std::string& key,
                            std::weak_ptr<ZOLTLocationsInternalDelegate> delegate,
                            std::weak_ptr<ZOLTRootViewController> viewController) = 0;
    // True when a load request was started; false without a key.
    virtual bool cacheAd() = 0;
    virtual void show() = 0;
    // Drops the delegate: no report follows.
    virtual void stopAds() = 0;
    virtual void setAdsForChildDirectedTreatment(bool flag) = 0;
};
