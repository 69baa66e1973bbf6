// The AppLovin wrapper: the load report waits for the main queue, where the
// ad is stored first; a click only marks the ad and the hidden report closes
// it with the marker; a failure's code is logged only.
#include "Sdk/ApplovinAdsProviders/ApplovinInterstitialsAdsProviders.h"
#include "Sdk/Interstitials/Testing/WrapperTest.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include "Platform/Application/RunLoop.h"

namespace
{
class ApplovinWrapperTest : public WrapperTest
{
protected:
    AdNetworkClient& Client() { return GetZoltAdNetworkClient("applovin"); }
    std::shared_ptr<ApplovinInterstitialsAdsProviders> m_Wrapper = std::make_shared<ApplovinInterstitialsAdsProviders>();
};

TEST_F(ApplovinWrapperTest, TurnsClientReportsIntoLocationReports)
{
    const WrapperDisplayCase cases[] = {
        {"plain display", {"wasDisplayedIn", "wasHiddenIn"}, {"shown - interstitial", "closed - interstitial"}},
        {"clicked", {"wasDisplayedIn", "wasClickedIn", "wasHiddenIn"},
         {"shown - interstitial", "closed wrapper interstitial"}},
        {"a click alone closes nothing", {"wasDisplayedIn", "wasClickedIn"}, {"shown - interstitial"}},
    };
    Init(*m_Wrapper, "sdk-key");
    for (const WrapperDisplayCase& c : cases)
    {
        std::vector<std::string> expected{"loaded wrapper interstitial"};
        expected.insert(expected.end(), c.locationReports.begin(), c.locationReports.end());
        EXPECT_EQ(LoadAndShow(*m_Wrapper, Client(), c.clientReports), expected) << c.what;
    }
}

TEST_F(ApplovinWrapperTest, TheLoadReportMovesToTheMainQueue)
{
    Init(*m_Wrapper, "sdk-key");
    m_Wrapper->cacheAd();
    GetMainRunLoop().RunOneTurn();
    EXPECT_TRUE(m_Reports->Lines().empty());
    EXPECT_FALSE(m_Wrapper->hasAppLovinAd());
    GetZoltTaskRunner().Drain();
    EXPECT_TRUE(m_Wrapper->hasAppLovinAd());
    EXPECT_EQ(m_Reports->Take(), std::vector<std::string>{"loaded wrapper interstitial"});
}

TEST_F(ApplovinWrapperTest, AFailureLogsItsCodeAndReportsNoError)
{
    Init(*m_Wrapper, "sdk-key");
    Client().SetLoadOutcome({1, true, 204, {}});
    m_Wrapper->cacheAd();
    RunTurns(1);
    EXPECT_EQ(m_Reports->Take(), std::vector<std::string>{"failed - interstitial"});
    EXPECT_EQ(m_Log->CountContaining("204"), 1u);
    Init(*m_Wrapper, "");
    EXPECT_FALSE(m_Wrapper->cacheAd());
}
} // namespace
