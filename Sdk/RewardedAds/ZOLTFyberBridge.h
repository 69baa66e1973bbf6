#pragma once
// Fyber ("Fyber", keys "fyberAppId" and "fyberClientSecurityToken"), the
// video mediation network that plays the other networks itself: at start it
// writes their keys into its adapter list (on the SDK's serial queue) and
// is started once the write was attempted; an ad is requested at the first
// readiness question and again after every view. The client's load is the
// offers' request (loaded: offers available); its display reports:
// "started", "finished" (a completed view), "aborted", "error", and the
// interstitial client's "interstitialCanShow", "interstitialDidShow",
// "interstitialDismissed", "interstitialFailed" (logged only). The view
// closes before the reward is decided.
#include "Sdk/RewardedAds/ZOLTAdsProviderBridge.h"

class ZOLTFyberBridge;

class ZOLTFyberDelegate : public ZOLTProvidersDelegate
{
public:
    ZOLTFyberDelegate(std::shared_ptr<ZOLTAdsProviderDelegate> delegate, ZOLTFyberBridge& bridge);

    bool isAdReady() const { return m_IsAdReady; }

    void AdLoaded(const std::string&) override { offersReceived(true); }
    void AdLoadFailed(const std::string&, int) override { offersReceived(false); }
    void AdReport(const std::string& report, const std::string& target) override;

private:
    void offersReceived(bool available);
    void status(const std::string& report);
    void adClosed();
    void logWhenDisabled() const;

    ZOLTFyberBridge& m_Bridge;
    bool m_IsAdReady = false;
};

class ZOLTFyberBridge : public ZOLTAdsProviderBridgeImpl, public std::enable_shared_from_this<ZOLTFyberBridge>
{
public:
    void initWithDelegate(const ZoltAdsProviderBridgeSetup& setup) override;
    // Requests, then answers the listener's readiness; the switch plays no part.
    bool isAdReady() override;
    bool showAd() override;
    bool internalIsAdReady() override { return m_FyberDelegate->isAdReady(); }

    // Asks for offers unless a request is outstanding.
    void requestAd();
    void clearAdRequested() { m_AdRequested = false; }
    bool adRequested() const { return m_AdRequested; }
    bool started() const { return m_Started; }

private:
    void saveAdapterList(const ZOLTConfigurationRVFetcherHelper& keys);
    void initSDK();

    bool m_AdRequested = false;
    bool m_Started = false;
    std::string m_AppId;
    std::string m_SecurityToken;
    std::shared_ptr<ZOLTFyberDelegate> m_FyberDelegate;
};
