#pragma once
// Vungle ("Vungle", key "vungleApplicationId"): the client is started with
// the application id and caches an ad for it (a load); a show without a
// cached ad is the client's error. The client's display reports:
// "willShow", "willClose" with the view's flags appended ("willClose",
// "willClose completed", "willClose productSheet", "willClose completed
// productSheet"), and "productSheetWillClose". A close that a product sheet
// follows waits for the sheet's close, unless the application went to the
// background meanwhile.
#include "Sdk/RewardedAds/ZOLTAdsProviderBridge.h"

class ZOLTVungleDelegate : public ZOLTProvidersDelegate
{
public:
    explicit ZOLTVungleDelegate(std::shared_ptr<ZOLTAdsProviderDelegate> delegate);
    ~ZOLTVungleDelegate() override;

    void observeBackground();
    bool isAdReady() const { return m_IsAdReady; }

    void AdLoaded(const std::string& target) override;
    void AdLoadFailed(const std::string&, int) override {}
    void AdReport(const std::string& report, const std::string& target) override;

private:
    void willClose(bool completedView, bool willPresentProductSheet);
    void close();

    bool m_IsInBackground = false;
    bool m_IsAdReady = false;
};

class ZOLTVungleBridge : public ZOLTAdsProviderBridgeImpl
{
public:
    void initWithDelegate(const ZoltAdsProviderBridgeSetup& setup) override;
    bool isAdReady() override;
    bool showAd() override;
    bool internalIsAdReady() override;

private:
    std::string m_ApplicationId;
    std::shared_ptr<ZOLTVungleDelegate> m_VungleDelegate;
};
