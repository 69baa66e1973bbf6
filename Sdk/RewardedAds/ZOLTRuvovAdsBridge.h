#pragma once
// Ruvov Ads ("RuvovAds", keys "ruvovAdsGameId" and "ruvovAdsZoneId"): the
// client is started with the game id and loads the zone's ad; every 0.5 s
// the listener polls the readiness and reports a change against the
// process-wide last value. The client's display reports: "willShow",
// "completed", "skipped", "didHide". A move to the background during a view
// that gave no reward closes it with "should not reward".
#include "Sdk/RewardedAds/ZOLTAdsProviderBridge.h"

class ZOLTRuvovAdsDelegate : public ZOLTProvidersDelegate
{
public:
    ZOLTRuvovAdsDelegate(std::shared_ptr<ZOLTAdsProviderDelegate> delegate, std::string zoneId);
    ~ZOLTRuvovAdsDelegate() override;

    // Starts the observation of the background and the 0.5 s poll.
    void start();
    void updateStatus();
    bool adReady() const;

    void AdLoaded(const std::string&) override { fetchCompleted(); }
    void AdLoadFailed(const std::string&, int) override { fetchFailed(); }
    void AdReport(const std::string& report, const std::string& target) override;

private:
    void fetchCompleted();
    void fetchFailed();
    void schedulePoll();

    std::string m_ZoneId;
    bool m_IsInBackground = false;
    bool m_IsAdRewarded = false;
};

class ZOLTRuvovAdsBridge : public ZOLTAdsProviderBridgeImpl
{
public:
    void initWithDelegate(const ZoltAdsProviderBridgeSetup& setup) override;
    bool isAdReady() override;
    bool showAd() override;
    bool internalIsAdReady() override;

private:
    std::string m_ZoneId;
    std::shared_ptr<ZOLTRuvovAdsDelegate> m_RuvovAdsDelegate;
};
