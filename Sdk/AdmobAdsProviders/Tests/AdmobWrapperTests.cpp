// The AdMob wrapper over the recording client: its reports become location
// reports, a click is the user leaving the application unless the
// application came back first, and requests carry the child-directed tag
// exactly when the flag is set.
#include "Platform/Application/Application.h"
#include "Platform/Application/NotificationCenter.h"
#include "Sdk/AdmobAdsProviders/AdmobInterstitialsAdsProviders.h"
#include "Sdk/Interstitials/Testing/WrapperTest.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
// Runs the real wrapper against the client registered for "admob", the network name that the
// wrapper's constructor gives its base, so the calls recorded here are the wrapper's own.
class AdmobWrapperTest : public WrapperTest
{
protected:
    AdNetworkClient& Client() { return GetZoltAdNetworkClient("admob"); }
    std::shared_ptr<AdmobInterstitialsAdsProviders> m_Wrapper = std::make_shared<AdmobInterstitialsAdsProviders>();
};

TEST_F(AdmobWrapperTest, TurnsClientReportsIntoLocationReports)
{
    // In the expected close, "wrapper" in the middle marks a close after a click and "-" a close
    // without one. The first case feeds three client reports but expects two lines, because
    // "willDismissScreen" yields none.
    const WrapperDisplayCase cases[] = {
        {"plain display", {"willPresentScreen", "willDismissScreen", "didDismissScreen"},
         {"shown - interstitial", "closed - interstitial"}},
        {"clicked", {"willPresentScreen", "willLeaveApplication", "didDismissScreen"},
         {"shown - interstitial", "closed wrapper interstitial"}},
        {"no close report", {"willPresentScreen"}, {"shown - interstitial"}},
    };
    Init(*m_Wrapper, "unit-1");
    for (const WrapperDisplayCase& c : cases)
    {
        // One wrapper serves all the cases in turn, so each display also shows that nothing of the
        // one before leaks in.
        std::vector<std::string> expected{"loaded wrapper interstitial"};
        expected.insert(expected.end(), c.locationReports.begin(), c.locationReports.end());
        EXPECT_EQ(LoadAndShow(*m_Wrapper, Client(), c.clientReports), expected) << c.what;
    }
}

TEST_F(AdmobWrapperTest, ReturningToTheForegroundBeforeTheDismissalDropsTheClick)
{
    Init(*m_Wrapper, "unit-1");
    Client().SetDisplayReports({"willPresentScreen", "willLeaveApplication", "didDismissScreen"});
    m_Wrapper->cacheAd();
    RunTurns(2);
    m_Wrapper->show();
    RunTurns(2);
    // Two turns after show the click is set but the dismissal is still to come; the notification
    // has to land in that gap for the test to mean anything.
    ASSERT_TRUE(m_Wrapper->adClicked());
    GetDefaultNotificationCenter().Post(ApplicationEventNotificationName(ApplicationEvent::WillEnterForeground), nullptr);
    RunTurns(2);
    EXPECT_EQ(m_Reports->Take().back(), "closed - interstitial");
}

TEST_F(AdmobWrapperTest, AFailedLoadReportsWithoutSourceOrError)
{
    Init(*m_Wrapper, "unit-1");
    Client().SetLoadOutcome({2, true, 3, {}});
    ASSERT_TRUE(m_Wrapper->cacheAd());
    RunTurns(1);
    // Checks the timing as well as the content: nothing after the first turn, the failure after
    // the second.
    EXPECT_TRUE(m_Reports->Lines().empty()) << "two turns to the report";
    RunTurns(1);
    EXPECT_EQ(m_Reports->Take(), std::vector<std::string>{"failed - interstitial"});
    EXPECT_EQ(m_Log->CountContaining("AdmobInterstitialsAdsProviders didFailToReceiveAdWithError"), 1u);
}

TEST_F(AdmobWrapperTest, ChildDirectedTagFollowsTheFlag)
{
    Init(*m_Wrapper, "unit-1", true);
    m_Wrapper->cacheAd();
    m_Wrapper->setAdsForChildDirectedTreatment(false);
    m_Wrapper->cacheAd();
    m_Wrapper->setAdsForChildDirectedTreatment(true);
    m_Wrapper->cacheAd();
    // The flag runs true, false, true over three loads, which gives 2 + 1 + 2 = 5 settings. The ad
    // unit is set again for each load, the tag just for the first and third.
    EXPECT_EQ(Client().CallsOf("set"), (std::vector<std::string>{"adUnitID", "tagForChildDirectedTreatment", "adUnitID",
                                                                 "adUnitID", "tagForChildDirectedTreatment"}));
    EXPECT_EQ(Client().CallsOf("load").size(), 3u);
}

TEST_F(AdmobWrapperTest, NoKeyNoRequestAndNoKeyInTheLog)
{
    Init(*m_Wrapper, "");
    EXPECT_FALSE(m_Wrapper->cacheAd());
    EXPECT_TRUE(Client().CallsOf("load").empty());
    // A distinctive key, so that a search of the log finds it wherever it might be written.
    Init(*m_Wrapper, "ca-app-secret-unit");
    m_Wrapper->cacheAd();
    RunTurns(2);
    EXPECT_EQ(m_Log->CountContaining("ca-app-secret-unit"), 0u);
}

TEST_F(AdmobWrapperTest, StoppedWrapperReportsNothing)
{
    Init(*m_Wrapper, "unit-1");
    m_Wrapper->cacheAd();
    // Stopped before a single turn has run, while the load's outcome is still pending; the three
    // turns then give it time to arrive.
    m_Wrapper->stopAds();
    RunTurns(3);
    EXPECT_TRUE(m_Reports->Take().empty());
}

TEST_F(AdmobWrapperTest, AWrapperThatWentAwayGetsNoReport)
{
    Init(*m_Wrapper, "unit-1");
    m_Wrapper->cacheAd();
    // Drops the fixture's reference with a load pending, so the client's receiver must neither
    // keep the wrapper reporting nor reach into a destroyed object.
    m_Wrapper.reset();
    RunTurns(3);
    EXPECT_TRUE(m_Reports->Take().empty());
}
} // namespace
