// The Millennial Media wrapper: a placement with an ad on hand is reported
// loaded at once and again when the new fetch ends (or loaded, then failed);
// a tap marks the click; display results are logged as the library gives
// them.
#include "Sdk/Interstitials/Testing/WrapperTest.h"
#include "Sdk/MillennialAdsProviders/MillennialInterstitialsAdsProviders.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
class MillennialWrapperTest : public WrapperTest
{
protected:
    AdNetworkClient& Client() { return GetZoltAdNetworkClient("millennial"); }
    std::shared_ptr<MillennialInterstitialsAdsProviders> m_Wrapper =
        std::make_shared<MillennialInterstitialsAdsProviders>();
};

// The second word of a close report tells the cases apart: "-" after an untouched display,
// "wrapper" after a tap. The will and did appear reports in the plain case add nothing to the
// location reports; they are logged.
TEST_F(MillennialWrapperTest, TurnsClientReportsIntoLocationReports)
{
    const WrapperDisplayCase cases[] = {
        {"plain display", {"displaySucceeded", "modalWillAppear", "modalDidAppear", "modalWillDismiss", "modalDidDismiss"},
         {"shown - interstitial", "closed - interstitial"}},
        {"tapped", {"displaySucceeded", "adTapped", "modalDidDismiss"},
         {"shown - interstitial", "closed wrapper interstitial"}},
        {"display failed", {"displayFailed"}, {}},
    };
    Init(*m_Wrapper, "apid");
    for (const WrapperDisplayCase& c : cases)
    {
        // Every case begins with its own load, so the loaded report precedes whatever the display
        // brings.
        std::vector<std::string> expected{"loaded wrapper interstitial"};
        expected.insert(expected.end(), c.locationReports.begin(), c.locationReports.end());
        EXPECT_EQ(LoadAndShow(*m_Wrapper, Client(), c.clientReports), expected) << c.what;
    }
    EXPECT_EQ(m_Log->CountContaining("MillennialInterstitialsAdsProviders interstitial failed to present"), 1u);
    // One line for each of the three loads, including the case whose display fails.
    EXPECT_EQ(m_Log->CountContaining("MillennialInterstitialsAdsProviders Ad available"), 3u);
}

TEST_F(MillennialWrapperTest, AnAdOnHandIsReportedTwice)
{
    Init(*m_Wrapper, "apid");
    Client().PlaceAd("apid");
    ASSERT_TRUE(m_Wrapper->cacheAd());
    // Read before a turn has run, so this report comes from cacheAd itself and not from the fetch.
    EXPECT_EQ(m_Reports->Take(), std::vector<std::string>{"loaded wrapper interstitial"}) << "at once";
    RunTurns(1);
    EXPECT_EQ(m_Reports->Take(), std::vector<std::string>{"loaded wrapper interstitial"}) << "and after the fetch";

    // The next fetch is made to fail. The ad held from before still gives an immediate loaded
    // report, so "loaded" is followed by "failed" for one cacheAd.
    Client().SetLoadOutcome({1, true, 7, {}});
    ASSERT_TRUE(m_Wrapper->cacheAd());
    RunTurns(1);
    EXPECT_EQ(m_Reports->Take(), (std::vector<std::string>{"loaded wrapper interstitial", "failed - interstitial"}));
    EXPECT_EQ(m_Log->CountContaining("MillennialInterstitialsAdsProviders Error fetching ad:"), 1u);
}

TEST_F(MillennialWrapperTest, ShowWithoutAnAdDisplaysNothing)
{
    Init(*m_Wrapper, "apid");
    m_Wrapper->show();
    // The wrapper stops at its own HasAd test, so the client records no show call.
    EXPECT_TRUE(Client().CallsOf("show").empty());
}
} // namespace
