#include "Sdk/ApplovinAdsProviders/ApplovinAdsProviders.h"

#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

HostView* ApplovinAdsProviders::createAdView(std::shared_ptr<ZOLTAdsProvidersDelegate> delegate, const ViewRect& rect,
                                             std::weak_ptr<ZOLTRootViewController>)
{
    if (m_AdKey.empty())
        return nullptr;
    m_AdView = std::make_unique<AdNetworkBannerView>("applovin", m_AdKey, rect);
    client().Set("adSize", "banner");
    keepDelegate(std::move(delegate));
    return m_AdView.get();
}

void ApplovinAdsProviders::requestAd()
{
    if (m_AdView)
        client().Load(m_AdKey, receiver());
}

void ApplovinAdsProviders::AdLoaded(const std::string&)
{
    std::weak_ptr<ZOLTAdsProvidersBase> weak = weak_from_this();
    GetZoltTaskRunner().PostToMain([weak] {
        if (std::shared_ptr<ZOLTAdsProvidersBase> self = weak.lock())
        {
            ZoltLog("ApplovinAdsProvider banner did load");
            static_cast<ApplovinAdsProviders&>(*self).reportCompleted(nullptr);
        }
    });
}

void ApplovinAdsProviders::AdLoadFailed(const std::string&, int code)
{
    ZoltLogf("ApplovinAdsProvider banner did fail with error: %d", code);
    reportFailed();
}

void ApplovinAdsProviders::AdReport(const std::string& report, const std::string&)
{
    if (report == "clicked")
    {
        reportTapped();
        ZoltLog("ApplovinAdsProvider banner was clicked");
    }
    else if (report == "displayed" || report == "hidden")
        ZoltLogf("ApplovinAdsProvider banner was %s", report.c_str());
}
