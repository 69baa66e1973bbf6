// The AdMob banner wrapper as its library reports: no view without a key,
// the mediated network's name and bounds on completion, a screen opened
// from the banner as tapped, show and a close for each of the two dismissal
// reports, and the child-directed tag on the request exactly when set.
#include "Sdk/AdmobAdsProviders/AdmobAdsProviders.h"
#include "Sdk/Interstitials/Testing/InterstitialsTestSupport.h"
#include "Sdk/ZoltkitCore/Testing/BannerTestSupport.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
class AdmobBannerTest : public BannerTest
{
protected:
    AdNetworkClient& Client() { return GetZoltAdNetworkClient("admob"); }
    std::shared_ptr<AdmobAdsProviders> m_Wrapper = std::make_shared<AdmobAdsProviders>();
};

TEST_F(AdmobBannerTest, WithoutAKeyThereIsNoBannerAndNoRequest)
{
    EXPECT_EQ(m_Wrapper->createAdView(m_Reports, {0, 0, 320, 50}, m_Controller), nullptr);
    m_Wrapper->requestAd();
    RunTurns(2);
    EXPECT_TRUE(Client().CallsOf("load").empty());
    EXPECT_TRUE(m_Reports->Take().empty());
}

TEST_F(AdmobBannerTest, AMediatedAdReportsItsNetworkAndBoundsAndAScreenClosesTwice)
{
    m_Wrapper->setAdKey("unit-1");
    HostView* view = m_Wrapper->createAdView(m_Reports, {10, 20, 320, 50}, m_Controller);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Frame(), (ViewRect{10, 20, 320, 50}));
    m_Reports->expectedView = view;
    m_Wrapper->requestAd();
    RunTurns(1);
    m_Wrapper->adBannerView()->mediatedAdNetworkClassName = "StartAppCustomEventBanner";
    m_Wrapper->adBannerView()->mediatedAdViewBounds = ViewRect{0, 0, 320, 50};
    m_Wrapper->requestAd();
    RunTurns(1);
    for (const char* report : {"willPresentScreen", "willLeaveApplication", "willDismissScreen", "didDismissScreen"})
        m_Wrapper->AdReport(report, "unit-1");
    Client().QueueLoadOutcome({1, true, 2, {}});
    m_Wrapper->requestAd();
    RunTurns(1);
    EXPECT_EQ(m_Reports->Take(), (std::vector<std::string>{"completed view - 0,0,0,0",
                                                           "completed view StartAppCustomEventBanner 0,0,320,50",
                                                           "tapped", "show", "close", "close", "failed"}));
}

TEST_F(AdmobBannerTest, TheChildDirectedTagFollowsTheFlag)
{
    for (bool flag : {false, true})
    {
        Client().Reset();
        m_Wrapper->setAdKey("unit-1");
        m_Wrapper->setAdsForChildDirectedTreatment(flag);
        m_Wrapper->createAdView(m_Reports, {0, 0, 320, 50}, m_Controller);
        m_Wrapper->requestAd();
        bool tagged = false;
        for (const AdNetworkCall& call : Client().Calls())
            tagged |= call.operation == "set" && call.target == "tagForChildDirectedTreatment";
        EXPECT_EQ(tagged, flag);
        EXPECT_EQ(Client().CallsOf("load"), (std::vector<std::string>{"unit-1"}));
    }
}
} // namespace
