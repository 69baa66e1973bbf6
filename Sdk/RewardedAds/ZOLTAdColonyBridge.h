#pragma once
// AdColony ("AdColony", keys "adColonyApplicationId" and "adColonyZoneId"):
// the client is started with the application id and the one zone, and the
// zone's ad is loaded; the load's outcome is the zone's availability change.
// The client's display reports: "started", "rewarded", "notRewarded",
// "finished", and the availability changes "available" and "unavailable".
#include "Sdk/RewardedAds/ZOLTAdsProviderBridge.h"

class ZOLTAdColonyDelegate : public ZOLTProvidersDelegate
{
public:
    ZOLTAdColonyDelegate(std::shared_ptr<ZOLTAdsProviderDelegate> delegate, std::string zoneId);

    void AdLoaded(const std::string&) override { availabilityChange(true); }
    void AdLoadFailed(const std::string&, int) override { availabilityChange(false); }
    void AdReport(const std::string& report, const std::string& target) override;

private:
    void availabilityChange(bool available);
    void reward(bool success);

    std::string m_ZoneId;
};

class ZOLTAdColonyBridge : public ZOLTAdsProviderBridgeImpl
{
public:
    void initWithDelegate(const ZoltAdsProviderBridgeSetup& setup) override;
    bool isAdReady() override;
    bool showAd() override;
    bool internalIsAdReady() override;

private:
    std::string m_ZoneId;
    std::shared_ptr<ZOLTAdColonyDelegate> m_AdColonyDelegate;
};
