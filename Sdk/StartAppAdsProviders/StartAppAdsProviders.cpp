/*
 * Runs one banner through the ad library: createAdView stores frame, controller and delegate,
 * requestAd builds the banner and starts loading, and the library's callbacks place or drop it and
 * tell the delegate. createAdView has to come first, since requestAd relies on what it stored.
 */
#include "Sdk/StartAppAdsProviders/StartAppAdsProviders.h"

#include "Sdk/ZoltkitCore/ZoltDeviceIdiom.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltStartAppKey.h"

namespace
{
// The library's automatic origin at the top of its container.
constexpr const char* kStartAppBannerOriginTop = "1";
} // namespace

HostView* StartAppAdsProviders::createAdView(std::shared_ptr<ZOLTAdsProvidersDelegate> delegate, const ViewRect& rect,
                                             std::weak_ptr<ZOLTRootViewController> viewController)
{
    m_Rect = rect;
    m_ViewController = std::move(viewController);
    SetStartAppMediationIdentifiers(client(), m_AdKey);
    keepDelegate(std::move(delegate));
    return nullptr;
}

void StartAppAdsProviders::requestAd()
{
    const bool tablet = ZoltIsTablet();
    m_BannerView = std::make_unique<AdNetworkBannerView>(
        "startapp", m_AdKey, ViewRect{0, 0, tablet ? 768.0 : 320.0, tablet ? 90.0 : 50.0});
    client().Set("origin", kStartAppBannerOriginTop);
    // Without a root view the banner stays unattached, but the load still goes out.
    if (HostView* root = rootView(m_ViewController))
        root->AddSubview(*m_BannerView);
    client().Load(m_AdKey, receiver());
}

void StartAppAdsProviders::AdLoaded(const std::string&)
{
    // A load notice can find no banner, for instance after a failure dropped it.
    if (!m_BannerView)
        return;
    ZoltLog("StartAppAdsProviders banner did load");
    // On tablets a stored x of 20 becomes 0.
    m_BannerView->SetFrame(ZoltIsTablet() ? ViewRect{m_Rect.x - 20, m_Rect.y, 768, 90} : m_Rect);
    reportCompleted(m_BannerView.get());
}

void StartAppAdsProviders::AdLoadFailed(const std::string&, int code)
{
    ZoltLogf("StartAppAdsProviders banner did fail with error: error %d", code);
    // Reported before the banner is destroyed, so it still exists while the delegate reacts.
    reportFailed();
    m_BannerView.reset();
}

void StartAppAdsProviders::AdReport(const std::string& report, const std::string&)
{
    if (report != "clicked")
        return;
    reportTapped();
    ZoltLog("StartAppAdsProviders banner was tapped");
}
