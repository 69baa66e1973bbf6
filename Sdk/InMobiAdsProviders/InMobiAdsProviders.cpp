#include "Sdk/InMobiAdsProviders/InMobiAdsProviders.h"

#include "Sdk/ZoltkitCore/ZoltDeviceIdiom.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"

HostView* InMobiAdsProviders::createAdView(std::shared_ptr<ZOLTAdsProvidersDelegate> delegate, const ViewRect& rect,
                                           std::weak_ptr<ZOLTRootViewController>)
{
    if (m_AdKey.empty())
        return nullptr;
    client().Start(m_AdKey);
    m_Rect = rect;
    keepDelegate(std::move(delegate));
    return m_InMobiBanner.get();
}

void InMobiAdsProviders::requestAd()
{
    if (m_AdKey.empty())
        return;
    if (m_InMobiBanner)
        m_InMobiBannerOld = std::move(m_InMobiBanner);
    m_InMobiBanner = std::make_unique<AdNetworkBannerView>("inmobi", m_AdKey, m_Rect);
    client().Set("size", std::to_string(ZoltIsTablet() ? kInMobiBanner728x90 : kInMobiBanner320x50));
    client().Set("refreshInterval", "-1");
    client().Load(m_AdKey, receiver());
}

void InMobiAdsProviders::AdLoaded(const std::string&)
{
    ZoltLog("InMobiAdsProvider banner did load");
    reportCompleted(m_InMobiBanner.get());
}

void InMobiAdsProviders::AdLoadFailed(const std::string&, int code)
{
    ZoltLogf("InMobiAdsProvider banner did fail with error: error %d", code);
    reportFailed();
}

void InMobiAdsProviders::AdReport(const std::string& report, const std::string&)
{
    if (report == "interaction")
    {
        reportTapped();
        ZoltLog("InMobiAdsProvider banner was clicked");
    }
    else if (report == "willPresentScreen")
        reportShow();
    else if (report == "willDismissScreen" || report == "didDismissScreen")
        reportClose();
    else if (report == "willLeaveApplication")
        ZoltLog("InMobiAdsProvider banner will leave application");
}
