#include "Sdk/ApplovinAdsProviders/ApplovinInterstitialsAdsProviders.h"

#include "Sdk/ApplovinAdsProviders/ApplovinAdsProviders.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

void RegisterApplovinAdsProvidersClasses()
{
    RegisterZoltClass("ApplovinInterstitialsAdsProviders",
                      [] { return std::shared_ptr<ZOLTService>(std::make_shared<ApplovinInterstitialsAdsProviders>()); });
    RegisterZoltClass("ApplovinAdsProviders",
                      [] { return std::shared_ptr<ZOLTService>(std::make_shared<ApplovinAdsProviders>()); });
}

bool ApplovinInterstitialsAdsProviders::cacheAd()
{
    if (key().empty())
        return false;
    client().Set("adSize", "interstitial");
    client().Load(key(), receiver());
    return true;
}

void ApplovinInterstitialsAdsProviders::show()
{
    m_AdClicked = false;
    client().Show(key(), receiver());
}

void ApplovinInterstitialsAdsProviders::AdLoaded(const std::string&)
{
    logReport("adService didLoadAd");
    std::weak_ptr<ZOLTInterstitialsAdsProviderBase> weak = weak_from_this();
    GetZoltTaskRunner().PostToMain([weak] {
        std::shared_ptr<ZOLTInterstitialsAdsProviderBase> self = weak.lock();
        if (!self)
            return;
        auto* applovin = static_cast<ApplovinInterstitialsAdsProviders*>(self.get());
        applovin->m_AppLovinAd = true;
        applovin->reportLoaded();
    });
}

void ApplovinInterstitialsAdsProviders::AdLoadFailed(const std::string&, int code)
{
    logReport("adService didFailToLoadAdWithError: " + std::to_string(code));
    reportFailed();
}

void ApplovinInterstitialsAdsProviders::AdReport(const std::string& report, const std::string&)
{
    logReport(report);
    if (report == "wasDisplayedIn")
        reportShown();
    else if (report == "wasClickedIn")
        m_AdClicked = true;
    else if (report == "wasHiddenIn")
        reportClosed(m_AdClicked);
}
