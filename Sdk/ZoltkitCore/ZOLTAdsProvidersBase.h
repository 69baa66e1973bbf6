#pragma once
// What the banner wrappers share: the key, the child-directed flag, the
// delegate (kept from createAdView), the network's client and the five
// banner reports. Each member adds how it makes its view and loads, and how
// its library's reports become banner reports. Main thread.
#include "Sdk/Vendors/AdNetworkBannerView.h"
#include "Sdk/Vendors/AdNetworkClient.h"
#include "Sdk/ZoltkitCore/ZOLTAdsProviders.h"

#include <memory>
#include <string>

class ZOLTAdsProvidersBase : public ZOLTAdsProviders,
                             public AdNetworkReceiver,
                             public std::enable_shared_from_this<ZOLTAdsProvidersBase>
{
public:
    void setAdKey(const std::string& key) override { m_AdKey = key; }
    void setAdsForChildDirectedTreatment(bool flag) override { m_AdsForChildDirectedTreatment = flag; }

    const std::string& adKey() const { return m_AdKey; }
    // The library's reports that a wrapper does not act on.
    void AdReport(const std::string&, const std::string&) override {}

protected:
    // network: the client's name (kAdNetworkNames).
    explicit ZOLTAdsProvidersBase(const char* network) : m_Network(network) {}

    AdNetworkClient& client() const;
    std::weak_ptr<AdNetworkReceiver> receiver() { return weak_from_this(); }
    void keepDelegate(std::shared_ptr<ZOLTAdsProvidersDelegate> delegate) { m_Delegate = std::move(delegate); }
    // The controller's root view, where a wrapper places its own banner.
    static HostView* rootView(const std::weak_ptr<ZOLTRootViewController>& viewController);

    void reportCompleted(HostView* adView, const std::optional<std::string>& name = std::nullopt,
                         const ViewRect& bounds = {});
    void reportFailed();
    void reportTapped();
    void reportShow();
    void reportClose();

    std::string m_AdKey;
    bool m_AdsForChildDirectedTreatment = false;

private:
    const char* m_Network;
    std::shared_ptr<ZOLTAdsProvidersDelegate> m_Delegate;
};
