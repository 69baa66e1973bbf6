// The StartApp banner wrapper: the key's two identifiers go to the library,
// each request places a new banner in the root view, a displayed banner
// takes the frame (on tablets 20 points further left at 768 x 90), and a
// failed one is dropped.
#include "Sdk/Interstitials/Testing/InterstitialsTestSupport.h"
#include "Sdk/StartAppAdsProviders/StartAppAdsProviders.h"
#include "Sdk/ZoltkitCore/Testing/BannerTestSupport.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
class StartAppBannerTest : public BannerTest
{
protected:
    // The wrapper's calls go to this same client, so a test can script its loads here and read
    // back what it set.
    AdNetworkClient& Client() { return GetZoltAdNetworkClient("startapp"); }
    std::shared_ptr<StartAppAdsProviders> m_Wrapper = std::make_shared<StartAppAdsProviders>();
};

struct StartAppFrameCase
{
    bool tablet;
    ViewRect placed;    // before the ad arrives
    ViewRect displayed; // after
};

TEST_F(StartAppBannerTest, ADisplayedBannerTakesTheFrameMovedOnTablets)
{
    // Both cases ask for 320 x 50 at (100, 700). Until the ad arrives the banner sits at the
    // origin in the device's size; the display then moves it to the asked origin, and on a tablet
    // x becomes 100 - 20 = 80 while the size stays 768 x 90.
    const StartAppFrameCase cases[] = {
        {false, {0, 0, 320, 50}, {100, 700, 320, 50}},
        {true, {0, 0, 768, 90}, {80, 700, 768, 90}},
    };
    for (const StartAppFrameCase& c : cases)
    {
        UseTabletDevice(c.tablet);
        m_Wrapper->setAdKey("app;dev");
        // No view comes back yet: the banner is made by requestAd, not here.
        EXPECT_EQ(m_Wrapper->createAdView(m_Reports, {100, 700, 320, 50}, m_Controller), nullptr);
        m_Wrapper->requestAd();
        AdNetworkBannerView* banner = m_Wrapper->bannerView();
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->Frame(), c.placed);
        EXPECT_EQ(banner->Superview(), m_Controller->RootView());
        // Set before the turn below, because the completed report arrives during it.
        m_Reports->expectedView = banner;
        RunTurns(1);
        EXPECT_EQ(banner->Frame(), c.displayed) << c.tablet;
        EXPECT_EQ(m_Reports->Take(), (std::vector<std::string>{"completed view - 0,0,0,0"}));
    }
    // One wrapper ran both cases, so the pair of identifiers is expected twice. The filter leaves
    // out the other settings the wrapper may make.
    std::vector<std::string> ids;
    for (const AdNetworkCall& call : Client().Calls())
        if (call.operation == "set" && (call.target == "appID" || call.target == "devID"))
            ids.push_back(call.target + "=" + call.value);
    EXPECT_EQ(ids, (std::vector<std::string>{"appID=app", "devID=dev", "appID=app", "devID=dev"}));
}

TEST_F(StartAppBannerTest, AFailedBannerIsDroppedAndTheNextRequestMakesANewOne)
{
    m_Wrapper->setAdKey("app;dev");
    m_Wrapper->createAdView(m_Reports, {0, 0, 320, 50}, m_Controller);
    // One turn, failing, with code 4 and no content to fetch. A queued outcome serves a single
    // load, so the second request below falls back to the default, which succeeds.
    Client().QueueLoadOutcome({1, true, 4, {}});
    m_Wrapper->requestAd();
    RunTurns(1);
    EXPECT_EQ(m_Wrapper->bannerView(), nullptr);
    EXPECT_TRUE(m_Controller->RootView()->Subviews().empty()) << "gone from the root view too";
    m_Wrapper->requestAd();
    EXPECT_NE(m_Wrapper->bannerView(), nullptr);
    m_Wrapper->AdReport("clicked", "app;dev");
    // No turn has run since the second request, so its load has not reported yet and no
    // "completed" line stands between these two.
    EXPECT_EQ(m_Reports->Take(), (std::vector<std::string>{"failed", "tapped"}));
}
} // namespace
