#pragma once
// One ad network's place in the interstitial waterfall: keeps the request
// state (a request outstanding, an ad loaded), logs each request, reception,
// impression and click as a mediation analytics event, and passes the
// wrapper's reports on to the waterfall with itself as the source, a failed
// load always with the core error. A service whose wrapper class is not in
// the build declines every request. Main thread.
#include "Sdk/Interstitials/ZOLTInterstitialsAdsProviders.h"
#include "Sdk/ZoltkitCore/ZOLTAnalytics.h"

#include <memory>
#include <string>

inline constexpr const char* kZoltMediationInterstitialEvent = "ZQ Mediation Interstitial Ads";

class ZOLTInterstitialsAdsService : public ZOLTService,
                                    public ZOLTLocationsInternalDelegate,
                                    public std::enable_shared_from_this<ZOLTInterstitialsAdsService>
{
public:
    // The network's wrapper class, the message logged when the build lacks
    // it, and the child-directed flag it is initialised with.
    struct ProviderClass
    {
        const char* className;
        const char* missingMessage;
        bool childDirected;
    };

    // The service with its wrapper made and initialised (or none, logged).
    static std::shared_ptr<ZOLTInterstitialsAdsService> create(const ProviderClass& providerClass, std::string key,
                                                               std::string name,
                                                               std::weak_ptr<ZOLTLocationsInternalDelegate> delegate,
                                                               std::weak_ptr<ZOLTRootViewController> viewController,
                                                               std::weak_ptr<ZOLTAnalytics> analytics);

    ZOLTInterstitialsAdsService(std::string key, std::string name, std::weak_ptr<ZOLTLocationsInternalDelegate> delegate,
                                std::weak_ptr<ZOLTAnalytics> analytics);

    // None when the class is not registered.
    static std::shared_ptr<ZOLTInterstitialsAdsProviders> createInterstitalAdsProvider(const char* className);

    bool cacheAd();
    void show();
    void stopAds();
    void setAdsForChildDirectedTreatment(bool flag);

    void onLocationLoaded(const ZOLTService* source, const std::optional<std::string>& location) override;
    void onLocationFailed(const ZOLTService* source, const std::optional<std::string>& location,
                          const std::optional<ZoltkitError>& error) override;
    void onShown(const ZOLTService* source, const std::optional<std::string>& location) override;
    void onClosed(const ZOLTService* marker, const std::optional<std::string>& location) override;

    const std::string& key() const { return m_Key; }
    const std::string& name() const { return m_Name; }
    bool requestSent() const { return m_RequestSent; }
    // The wrapper that reported the loaded ad; null when none is loaded.
    const ZOLTService* cached() const { return m_Cached; }
    const std::shared_ptr<ZOLTInterstitialsAdsProviders>& provider() const { return m_Provider; }

private:
    void logAnalytics(const std::string& event);

    bool m_RequestSent = false;
    std::shared_ptr<ZOLTInterstitialsAdsProviders> m_Provider;
    std::weak_ptr<ZOLTLocationsInternalDelegate> m_Delegate;
    std::string m_Key;
    std::string m_Name;
    const ZOLTService* m_Cached = nullptr; // identity only, never dereferenced
    std::weak_ptr<ZOLTAnalytics> m_Analytics;
};
