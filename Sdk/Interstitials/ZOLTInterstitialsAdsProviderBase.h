#pragma once
// What the five network wrappers share: the key, the delegate (the
// per-network service, dropped by stopAds), the view-controller provider,
// the click flag, the optional will-enter-foreground subscription that
// clears it, the network's client, and the four location reports. Each
// member adds how it loads and shows, and how its client's reports turn into
// location reports. No key is ever written to the log. Main thread.
#include "Sdk/Interstitials/ZOLTInterstitialsAdsProviders.h"
#include "Sdk/Vendors/AdNetworkClient.h"

#include <memory>
#include <string>

class ZOLTInterstitialsAdsProviderBase : public ZOLTInterstitialsAdsProviders,
                                         public AdNetworkReceiver,
                                         public std::enable_shared_from_this<ZOLTInterstitialsAdsProviderBase>
{
public:
    ~ZOLTInterstitialsAdsProviderBase() override;

    void initialize(bool childDirected, const std::string& key, std::weak_ptr<ZOLTLocationsInternalDelegate> delegate,
                    std::weak_ptr<ZOLTRootViewController> viewController) override;
    void stopAds() override { m_Delegate.reset(); }
    void setAdsForChildDirectedTreatment(bool flag) override { m_AdsForChildDirectedTreatment = flag; }

    const std::string& key() const { return m_Key; }
    bool adClicked() const { return m_AdClicked; }

protected:
    // className: the wrapper's class, the first word of its log lines.
    ZOLTInterstitialsAdsProviderBase(const char* className, const char* network)
        : m_ClassName(className), m_Network(network)
    {
    }
    // The member's own part of initialize, after the values are stored.
    virtual void initializeNetwork() {}

    AdNetworkClient& client() const;
    std::weak_ptr<AdNetworkReceiver> receiver() { return weak_from_this(); }
    void subscribeToForeground();
    // "<class> <text>".
    void logReport(const std::string& text) const;

    void reportLoaded();
    void reportFailed();
    void reportShown();
    // With this wrapper as the marker when `clicked`.
    void reportClosed(bool clicked);

    bool m_AdsForChildDirectedTreatment = false;
    bool m_AdClicked = false;

private:
    const char* m_ClassName;
    const char* m_Network;
    std::string m_Key;
    std::weak_ptr<ZOLTLocationsInternalDelegate> m_Delegate;
    std::weak_ptr<ZOLTRootViewController> m_ViewController;
    bool m_Subscribed = false;
};
