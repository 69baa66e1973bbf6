// The InMobi banner wrapper: no banner before the first request, a new one
// at every request (the previous one kept and still reporting), sized by
// the device, and the screen reports as show and two closes.
#include "Sdk/InMobiAdsProviders/InMobiAdsProviders.h"
#include "Sdk/Interstitials/Testing/InterstitialsTestSupport.h"
#include "Sdk/ZoltkitCore/Testing/BannerTestSupport.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
class InMobiBannerTest : public BannerTest
{
protected:
    AdNetworkClient& Client() { return GetZoltAdNetworkClient("inmobi"); }
    std::vector<std::string> SetValues(const std::string& setting) const
    {
        std::vector<std::string> values;
        for (const AdNetworkCall& call : GetZoltAdNetworkClient("inmobi").Calls())
            if (call.operation == "set" && call.target == setting)
                values.push_back(call.value);
        return values;
    }
    std::shared_ptr<InMobiAdsProviders> m_Wrapper = std::make_shared<InMobiAdsProviders>();
};

TEST_F(InMobiBannerTest, TheBannerOfEachRequestReachesTheDelegateOnCompletion)
{
    m_Wrapper->setAdKey("app-1");
    EXPECT_EQ(m_Wrapper->createAdView(m_Reports, {0, 718, 1024, 50}, m_Controller), nullptr) << "before the first request";
    EXPECT_EQ(Client().CallsOf("start"), (std::vector<std::string>{"app-1"}));
    m_Wrapper->requestAd();
    AdNetworkBannerView* first = m_Wrapper->inMobiBanner();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Frame(), (ViewRect{0, 718, 1024, 50}));
    m_Reports->expectedView = first;
    RunTurns(1);
    m_Wrapper->requestAd();
    EXPECT_EQ(m_Wrapper->inMobiBannerOld(), first);
    m_Reports->expectedView = m_Wrapper->inMobiBanner();
    RunTurns(1);
    for (const char* report : {"interaction", "willPresentScreen", "willDismissScreen", "didDismissScreen", "willLeaveApplication"})
        m_Wrapper->AdReport(report, "app-1");
    EXPECT_EQ(m_Reports->Take(), (std::vector<std::string>{"completed view - 0,0,0,0", "completed view - 0,0,0,0",
                                                           "tapped", "show", "close", "close"}));
    EXPECT_EQ(SetValues("refreshInterval"), (std::vector<std::string>{"-1", "-1"}));
}

TEST_F(InMobiBannerTest, TheSizeCodeFollowsTheDevice)
{
    for (bool tablet : {false, true})
    {
        Client().Reset();
        UseTabletDevice(tablet);
        m_Wrapper->setAdKey("app-1");
        m_Wrapper->createAdView(m_Reports, {}, m_Controller);
        m_Wrapper->requestAd();
        EXPECT_EQ(SetValues("size"), (std::vector<std::string>{tablet ? "11" : "15"}));
    }
}

TEST_F(InMobiBannerTest, WithoutAKeyNothingIsRequested)
{
    EXPECT_EQ(m_Wrapper->createAdView(m_Reports, {}, m_Controller), nullptr);
    m_Wrapper->requestAd();
    EXPECT_EQ(m_Wrapper->inMobiBanner(), nullptr);
    EXPECT_TRUE(Client().Calls().empty());
}
} // namespace
