// The system ad plug-ins over the host's ad framework stand-in: banner
// placement by layout code and ad type, showing, hiding on failure and
// during rotations, actions pausing the engine, and an interstitial pausing
// the engine while it covers the main view.
#include "Classes/SystemAds/RuvovADBanner.h"
#include "Classes/SystemAds/RuvovInterstitialAd.h"

#include "Classes/AppShell.h"
#include "Classes/PlatformEventQueue.h"
#include "Classes/RuvovViewController.h"
#include "Classes/ShellListeners.h"
#include "Classes/ShellServices.h"
#include "Classes/Testing/PlayerFunctionsHost.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/TouchTable.h"
#include "Platform/Application/Views/ViewControllers.h"
#include "Runtime/Base/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

#include <string>
#include <vector>

namespace
{
// Shared by the player functions and the event invoker; SetUp resets both so that no test sees
// another's values.
int gAdsPauseState = 0;
std::vector<int> gAdsRaisedEvents;

// The engine's functions with the pause kept here instead.
AppShellPlayerFunctions AdsPlayerFunctions()
{
    AppShellPlayerFunctions f = MakeRealAppShellPlayerFunctions();
    // Both functions use one variable, so a pause asked for through the shell can be read back.
    f.setPause = [](int state) { gAdsPauseState = state; };
    f.getPauseState = [] { return gAdsPauseState; };
    f.syncPreferences = nullptr;
    return f;
}

// The root controller holding a 320 x 480 view; its view appearing and
// disappearing is posted as the engine's main view controller posts it.
class AdsRootController : public HostViewController
{
public:
    uint32_t SupportedInterfaceOrientations() const override { return 2; }
    HostView* RootView() override { return &m_View; }
    // These two posts drive the interstitial's listener; without them, showing an ad would never
    // pause the engine.
    void ViewWillAppear(bool) override { RuvovNotifyViewControllerEvent(kRuvovMainViewWillAppear); }
    void ViewDidDisappear(bool) override { RuvovNotifyViewControllerEvent(kRuvovMainViewDidDisappear); }
    HostView m_View{{0, 0, 320, 480}};
};

class SystemAdsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gAdsPauseState = 0;
        gAdsRaisedEvents.clear();
        StopShellServices();
        // Made after the services are stopped, and destroyed in TearDown before they are stopped
        // again, so the host lives within one run of them.
        m_Host = std::make_unique<PlayerFunctionsHost>(AdsPlayerFunctions());
        SetPlatformEventInvoker([](int event) { gAdsRaisedEvents.push_back(event); });
        GetHostWindow().Reset();
        GetHostWindow().SetRootViewController(&m_Root);
    }
    void TearDown() override
    {
        // Drains the queue while the invoker is still set, so that no event is left over for the
        // next test.
        DispatchQueuedPlatformEvents();
        SetPlatformEventInvoker(nullptr);
        GetHostWindow().Reset();
        m_Host.reset();
        StopShellServices();
    }
    // The events raised since the last call, in dispatch order.
    std::vector<int> RaisedEvents()
    {
        // Cleared first, so the result holds this dispatch alone. Tests compare the whole vector,
        // so an unexpected extra event fails them too.
        gAdsRaisedEvents.clear();
        DispatchQueuedPlatformEvents();
        return gAdsRaisedEvents;
    }

    std::unique_ptr<PlayerFunctionsHost> m_Host; // the host within the test's shell services
    AdsRootController m_Root;
    // Refers to a member of m_Root, so it must stay declared after it.
    HostView& m_Parent = m_Root.m_View;
};

// The numbers the invoker receives for these three events.
constexpr int kBannerClicked = 1, kBannerLoaded = 2, kInterstitialLoaded = 3;
} // namespace

// Code 9 is binary 1001, vertical 1 and horizontal 2, so a rectangle is centred at (320 / 2, 480 -
// 250 / 2) = (160, 355). Code 15 is manual both ways and gives the user centre. A plain banner
// keeps bit 0 alone: code 10 lands at the top and code 3 at the bottom, and 0x7ffffffd shows that
// the high bits don't matter. Its code -1 takes y from the user centre while x stays at 160.
TEST_F(SystemAdsTest, LayoutCodesPlaceRectanglesAndBannersInTheParent)
{
    struct Case
    {
        // Type 1 is the medium rectangle and 0 the plain banner.
        int type, code;
        double x, y;
    };
    // Parent 320 x 480; a rectangle is 300 x 250, a banner 320 x 50; the
    // user centre is (100, 200).
    const Case cases[] = {
        {1, 0, 150, 125},  {1, 1, 150, 355},  {1, 2, 150, 240},  {1, 4, 170, 125},  {1, 5, 170, 355},
        {1, 6, 170, 240},  {1, 8, 160, 125},  {1, 9, 160, 355},  {1, 10, 160, 240}, {1, -1, 100, 200},
        {1, 15, 100, 200}, {0, 0, 160, 25},   {0, 1, 160, 455},  {0, 2, 160, 25},   {0, 4, 160, 25},
        {0, 5, 160, 455},  {0, 6, 160, 25},   {0, 9, 160, 455},  {0, 10, 160, 25},  {0, -1, 160, 200},
        {0, 3, 160, 455},  {0, 0x7ffffffd, 160, 455},
    };
    for (const Case& c : cases)
    {
        // Each row gets its own banner, and the destructor takes it out of the parent before the
        // next.
        RuvovADBanner banner(m_Parent, c.code, c.type);
        banner.positionForUserLayout(100, 200);
        banner.showBanner(true);
        EXPECT_DOUBLE_EQ(banner.view().CenterX(), c.x) << "type " << c.type << " code " << c.code;
        EXPECT_DOUBLE_EQ(banner.view().CenterY(), c.y) << "type " << c.type << " code " << c.code;
    }
}

TEST_F(SystemAdsTest, ABannerStartsBelowTheParentAndFailuresSendItBack)
{
    LogCapture log;
    RuvovADBanner banner(m_Parent, 9, kBannerAdTypeMediumRectangle);
    EXPECT_EQ(m_Parent.Subviews(), std::vector<HostView*>{&banner.view()});
    EXPECT_EQ(banner.view().AutoresizingMask(), 18);
    EXPECT_FALSE(banner.adVisible());
    // A centre of 730 with a height of 250 puts the top edge at 605, past the parent's 480.
    EXPECT_DOUBLE_EQ(banner.view().CenterY(), 480 + 250) << "wholly below the parent";

    banner.showBanner(true);
    EXPECT_TRUE(banner.adVisible());
    // Code 9 is the bottom place: 480 - 250 / 2 = 355.
    EXPECT_DOUBLE_EQ(banner.view().CenterY(), 355);
    banner.showBanner(false);
    EXPECT_FALSE(banner.view().Hidden()) << "not hidden, only moved off";
    EXPECT_DOUBLE_EQ(banner.view().CenterY(), 730);

    banner.showBanner(true);
    // One delegate callback does all that is checked next: it logs the error, clears the shown
    // flag and moves the view back below.
    banner.view().FailToReceiveAd("no inventory");
    EXPECT_FALSE(banner.adVisible());
    EXPECT_DOUBLE_EQ(banner.view().CenterY(), 730);
    EXPECT_NE(log.Text().find("ADBannerView error: no inventory\n"), std::string::npos) << log.Text();

    // The load only queues its event, which reaches the vector when RaisedEvents dispatches it.
    banner.view().LoadAd();
    EXPECT_EQ(RaisedEvents(), std::vector<int>{kBannerLoaded});
}

TEST_F(SystemAdsTest, RotationsHideTheBannerOnlyWhileTheyRun)
{
    RuvovADBanner shown(m_Parent, 1);
    RuvovADBanner waiting(m_Parent, 0);
    shown.showBanner(true);
    GetDefaultNotificationCenter().Post(kRuvovViewWillRotate, nullptr);
    EXPECT_TRUE(shown.view().Hidden());
    EXPECT_TRUE(waiting.view().Hidden());
    // The bounds change between the two notifications, so the second one lays the banner out
    // against the turned size.
    m_Parent.SetBounds({480, 320});
    // The null object makes the handler take its default content orientation.
    GetDefaultNotificationCenter().Post(kRuvovViewDidRotate, nullptr);
    EXPECT_FALSE(shown.view().Hidden());
    EXPECT_TRUE(waiting.view().Hidden()) << "a banner not shown stays hidden";
    EXPECT_DOUBLE_EQ(shown.view().CenterX(), 240) << "laid out again in the turned parent";
    // Code 1 is the bottom place, so the centre is half the banner's height above the edge, at
    // 304.
    EXPECT_DOUBLE_EQ(shown.view().CenterY(), 320 - 16) << "32 points high across a wide parent";
}

TEST_F(SystemAdsTest, AnActionInsideTheApplicationPausesTheEngineUntilItFinishes)
{
    RuvovADBanner banner(m_Parent, 0);
    // The argument arrives as willLeaveApplication; false keeps the action inside the application,
    // the case that pauses.
    EXPECT_TRUE(banner.view().TapAd(false));
    EXPECT_TRUE(AppShellIsPaused(m_Host.get()));
    banner.view().FinishAction();
    EXPECT_FALSE(AppShellIsPaused(m_Host.get()));
    // The click event comes from the action finishing, not from the tap.
    EXPECT_EQ(RaisedEvents(), std::vector<int>{kBannerClicked});

    EXPECT_TRUE(banner.view().TapAd(true));
    EXPECT_FALSE(AppShellIsPaused(m_Host.get())) << "leaving the application pauses through the life cycle instead";
}

TEST_F(SystemAdsTest, TouchesOnABannerReachTheGameMeasuredInTheEngineViewWhileItLives)
{
    TouchTable& table = GetTouchTable();
    // The table is reached through a global accessor, so it is reset here and again at the end to
    // keep touches from crossing between tests.
    table.ResetTouches();
    table.SetEngineViewSize(320, 480);
    table.SetScreenSize(320, 480);
    // A touch at (5, 5) of the 320 x 50 banner, (160, 240) of the engine view.
    auto touchOn = [&](const void* view, const void* identity) {
        PlatformTouch touch;
        touch.identity = identity;
        touch.view = view;
        // The view position (5) and the engine position (240) differ on purpose, so the recorded y
        // tells which of the two the table used.
        touch.x = touch.previousX = touch.y = touch.previousY = 5;
        touch.engineX = touch.enginePreviousX = 160;
        touch.engineY = touch.enginePreviousY = 240;
        touch.viewWidth = 320;
        touch.viewHeight = 50;
        const void* all[] = {identity};
        table.UpdateTouches({&touch, 1}, all);
        table.ProcessTouchesForFrame();
        TouchRecord record;
        EXPECT_TRUE(table.GetActiveTouch(0, record));
        return record.positionY;
    };
    // Kept past the banner's life as a mere key for the view; this test does not dereference it.
    const void* bannerView = nullptr;
    {
        RuvovADBanner banner(m_Parent, 0);
        bannerView = &banner.view();
        // In the engine view y is measured from the bottom: 480 - 240 = 240.
        EXPECT_FLOAT_EQ(touchOn(bannerView, &banner), 240) << "in the engine view";
    }
    table.ResetTouches();
    // Measured in the banner's own view instead: 5 of 50 from the top is 45 from the bottom, and
    // 45 / 50 * 480 = 432.
    EXPECT_FLOAT_EQ(touchOn(bannerView, &m_Root), 432) << "the filter went with the banner: its own view again";
    table.ResetTouches();
}

TEST_F(SystemAdsTest, AnInterstitialPausesTheEngineWhileItCoversTheMainView)
{
    RuvovInterstitialAd ad(&m_Root, true);
    HostInterstitialAd* first = ad.view();
    ASSERT_NE(first, nullptr);
    first->Load();
    EXPECT_EQ(RaisedEvents(), std::vector<int>{kInterstitialLoaded});

    ad.show();
    EXPECT_TRUE(first->Presented());
    // show() set Shown, and the root's disappearance within the same call has already moved the
    // state on.
    EXPECT_EQ(ShellInterstitialState(), InterstitialState::MainViewHidden);
    EXPECT_TRUE(AppShellIsPaused(m_Host.get()));

    // Closing has two effects here: the main view's return resumes the engine, and the ad's report
    // to its delegate swaps in a new ad.
    first->Close();
    EXPECT_EQ(GetHostWindow().PresentedViewController(), nullptr);
    EXPECT_EQ(ShellInterstitialState(), InterstitialState::Idle);
    EXPECT_FALSE(AppShellIsPaused(m_Host.get()));
    ASSERT_NE(ad.view(), nullptr);
    // The first ad is still held as the one last let go, so its address cannot have been reused
    // and the comparison means something.
    EXPECT_NE(ad.view(), first) << "auto-reload made a new ad";
    EXPECT_FALSE(ad.view()->Loaded());
}

TEST_F(SystemAdsTest, WithoutAutoReloadAShownAdIsDroppedAndFailuresLoadAnother)
{
    LogCapture log;
    RuvovInterstitialAd ad(&m_Root, false);
    HostInterstitialAd* first = ad.view();
    // A failure replaces the ad without asking the auto-reload flag, which governs dismissals
    // alone.
    first->Fail("offline");
    EXPECT_NE(log.Text().find("ADInterstitialAd error: offline\n"), std::string::npos) << log.Text();
    ASSERT_NE(ad.view(), nullptr);
    EXPECT_NE(ad.view(), first);

    ad.view()->Load();
    ad.show();
    // Goes through Dismissed, which with auto-reload off leaves view() null.
    ad.view()->Unload();
    EXPECT_EQ(ad.view(), nullptr);
    EXPECT_FALSE(AppShellIsPaused(m_Host.get()));
    ad.show(); // nothing to present
    // The state is set before the view is checked, so it reads Shown with nothing presented.
    // Pausing also needs the main view to disappear, which does not happen here.
    EXPECT_EQ(ShellInterstitialState(), InterstitialState::Shown);
    EXPECT_FALSE(AppShellIsPaused(m_Host.get()));
}

TEST_F(SystemAdsTest, APresentationThatNeverHidesTheMainViewLeavesTheEngineRunning)
{
    AdsRootController other;
    // Presented before the ad registers its listener, so the root's disappearance behind this
    // controller cannot be taken for the ad's.
    ASSERT_TRUE(GetHostWindow().PresentViewController(other));
    RuvovInterstitialAd ad(&m_Root, true);
    ad.view()->Load();
    ad.show();
    EXPECT_FALSE(ad.view()->Presented()) << "another controller is shown";
    // The request is recorded but the main view does not disappear again, so the state stays at
    // Shown and no pause follows.
    EXPECT_EQ(ShellInterstitialState(), InterstitialState::Shown);
    EXPECT_FALSE(AppShellIsPaused(m_Host.get()));
}
