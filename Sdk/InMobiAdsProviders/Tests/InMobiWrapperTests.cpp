// The InMobi wrapper: the library starts with the app ID at initialisation;
// an interaction marks the click until the application returns to the
// foreground; presentation failures are logged only.
#include "Platform/Application/Application.h"
#include "Platform/Application/NotificationCenter.h"
#include "Sdk/InMobiAdsProviders/InMobiInterstitialsAdsProviders.h"
#include "Sdk/Interstitials/Testing/WrapperTest.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
class InMobiWrapperTest : public WrapperTest
{
protected:
    AdNetworkClient& Client() { return GetZoltAdNetworkClient("inmobi"); }
    std::shared_ptr<InMobiInterstitialsAdsProviders> m_Wrapper = std::make_shared<InMobiInterstitialsAdsProviders>();
};

TEST_F(InMobiWrapperTest, TurnsClientReportsIntoLocationReports)
{
    const WrapperDisplayCase cases[] = {
        {"plain display", {"interstitialWillPresentScreen", "interstitialWillDismissScreen", "interstitialDidDismissScreen"},
         {"shown - interstitial", "closed - interstitial"}},
        {"interaction", {"interstitialWillPresentScreen", "interstitialDidInteract", "interstitialWillLeaveApplication",
                         "interstitialDidDismissScreen"},
         {"shown - interstitial", "closed wrapper interstitial"}},
        {"failed to present", {"interstitialDidFailToPresentScreenWithError"}, {}},
    };
    Init(*m_Wrapper, "app-id");
    EXPECT_EQ(Client().CallsOf("start"), std::vector<std::string>{"app-id"});
    for (const WrapperDisplayCase& c : cases)
    {
        std::vector<std::string> expected{"loaded wrapper interstitial"};
        expected.insert(expected.end(), c.locationReports.begin(), c.locationReports.end());
        EXPECT_EQ(LoadAndShow(*m_Wrapper, Client(), c.clientReports), expected) << c.what;
    }
}

TEST_F(InMobiWrapperTest, TheForegroundClearsTheClick)
{
    Init(*m_Wrapper, "app-id");
    Client().SetDisplayReports({"interstitialDidInteract", "interstitialDidDismissScreen"});
    m_Wrapper->cacheAd();
    RunTurns(2);
    m_Wrapper->show();
    RunTurns(1);
    GetDefaultNotificationCenter().Post(ApplicationEventNotificationName(ApplicationEvent::WillEnterForeground), nullptr);
    RunTurns(2);
    EXPECT_EQ(m_Reports->Take().back(), "closed - interstitial");
}
} // namespace
