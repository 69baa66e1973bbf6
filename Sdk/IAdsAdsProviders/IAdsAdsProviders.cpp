#include "Sdk/IAdsAdsProviders/IAdsAdsProviders.h"

#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"

void RegisterIAdsAdsProvidersClasses()
{
    RegisterZoltClass("IAdsAdsProviders", [] { return std::shared_ptr<ZOLTService>(std::make_shared<IAdsAdsProviders>()); });
}

HostView* IAdsAdsProviders::createAdView(std::shared_ptr<ZOLTAdsProvidersDelegate> delegate, const ViewRect&,
                                         std::weak_ptr<ZOLTRootViewController>)
{
    m_AdView = std::make_unique<HostBannerAdView>(kBannerAdTypeBanner);
    m_AdView->SetDelegate(this);
    keepDelegate(std::move(delegate));
    return m_AdView.get();
}

bool IAdsAdsProviders::BannerViewActionShouldBegin(HostBannerAdView&, bool)
{
    reportTapped();
    ZoltLog("IAdsAdsProviders banner was tapped");
    return true;
}

void IAdsAdsProviders::BannerViewActionDidFinish(HostBannerAdView&) { ZoltLog("IAdsAdsProviders banner action did finish"); }

void IAdsAdsProviders::BannerViewDidLoadAd(HostBannerAdView& banner)
{
    ZoltLog("IAdsAdsProviders banner did load");
    reportCompleted(&banner);
}

void IAdsAdsProviders::BannerViewDidFailToReceiveAd(HostBannerAdView&, const std::string& error)
{
    ZoltLogf("IAdsAdsProviders banner did fail with error: %s", error.c_str());
    reportFailed();
}
