// The custom-event adapters driven as the mediation library drives them:
// made by their class names, asked with the server parameter, and
// reporting what their networks' clients report.
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Sdk/CustomEvents/ApplovinCustomEvent.h"
#include "Sdk/CustomEvents/CustomEventsGlobals.h"
#include "Sdk/CustomEvents/FacebookCustomEvent.h"
#include "Sdk/CustomEvents/InmobiCustomEvent.h"
#include "Sdk/CustomEvents/MillennialCustomEvent.h"
#include "Sdk/CustomEvents/MillennialInterstitialRouter.h"
#include "Sdk/CustomEvents/StartAppCustomEvent.h"
#include "Sdk/Interstitials/Testing/InterstitialsTestSupport.h"
#include "Sdk/Vendors/MillennialNotifications.h"
#include "Sdk/ZoltkitCore/Testing/BannerTestSupport.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
// The mediation library's receivers: every report as a word.
struct RecordingInterstitialReceiver : CustomEventInterstitialDelegate
{
    std::vector<std::string> lines;
    void customEventInterstitialDidReceiveAd(const std::string& ad) override { lines.push_back("received " + ad); }
    void customEventInterstitialDidFail(const std::optional<AdNetworkError>& error) override
    {
        // An absent error and an error with an empty domain give different words: "failed without
        // error" against "failed " with nothing after it.
        lines.push_back(error ? "failed " + error->domain : "failed without error");
    }
    void customEventInterstitialWillPresent() override { lines.push_back("will present"); }
    void customEventInterstitialWillDismiss() override { lines.push_back("will dismiss"); }
    void customEventInterstitialDidDismiss() override { lines.push_back("did dismiss"); }
    void customEventInterstitialWillLeaveApplication() override { lines.push_back("will leave"); }
    // Empties the list as it returns it, so each expectation sees only what was reported since the
    // last one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

struct RecordingBannerReceiver : CustomEventBannerDelegate
{
    std::vector<std::string> lines;
    // Must be set before the report arrives, because the view is compared at that moment and not
    // when the lines are read.
    const HostView* expected = nullptr;
    void customEventBannerDidReceiveAd(HostView* view) override
    {
        // Three outcomes: "view" for the expected view, "other" for a different one and "-" for
        // null.
        lines.push_back(std::string("received ") + (view && view == expected ? "view" : view ? "other" : "-"));
    }
    void customEventBannerDidFail(const std::optional<AdNetworkError>& error) override
    {
        lines.push_back(error ? "failed " + error->domain : "failed without error");
    }
    void customEventBannerClickDidOccurInAd(HostView* view) override
    {
        // Here a wrong view and a null one both give "-".
        lines.push_back(std::string("click ") + (view && view == expected ? "view" : "-"));
    }
    void customEventBannerWillPresentModal() override { lines.push_back("will present modal"); }
    void customEventBannerWillDismissModal() override { lines.push_back("will dismiss modal"); }
    void customEventBannerDidDismissModal() override { lines.push_back("did dismiss modal"); }
    void customEventBannerWillLeaveApplication() override { lines.push_back("will leave"); }
    // With no controller, the Millennial banner sets its "modalViewController" to "none".
    HostViewController* viewControllerForPresentingModalView() override { return nullptr; }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class CustomEventTest : public BannerTest
{
protected:
    // The base fixture comes first, then the globals that hold the router and the StartApp state,
    // so each test begins without owned placements or a remembered gender.
    void SetUp() override
    {
        BannerTest::SetUp();
        CreateCustomEventsGlobals();
        RegisterCustomEventsClasses();
    }
    void TearDown() override
    {
        DestroyCustomEventsGlobals();
        // One test pins the calendar clock; clearing it here keeps that date out of the tests that
        // follow.
        ScriptRuntime::ClearCalendarClock();
        BannerTest::TearDown();
    }

    // The caller's pointer decides how long the adapter lives: used as a temporary, it is gone at
    // the end of the statement. All interstitial adapters of a test report to the same m_Inter, so
    // their lines mix in order of arrival.
    template <class Adapter>
    std::shared_ptr<Adapter> Interstitial()
    {
        auto adapter = std::make_shared<Adapter>();
        adapter->setDelegate(m_Inter);
        return adapter;
    }
    template <class Adapter>
    std::shared_ptr<Adapter> Banner()
    {
        auto adapter = std::make_shared<Adapter>();
        adapter->setDelegate(m_Banner);
        return adapter;
    }
    // Gives each value set for one setting in call order, repeats included, so a test can check
    // how often it was set as well as to what.
    static std::vector<std::string> SetsOf(const char* network, const std::string& setting)
    {
        std::vector<std::string> values;
        for (const AdNetworkCall& call : GetZoltAdNetworkClient(network).Calls())
            if (call.operation == "set" && call.target == setting)
                values.push_back(call.value);
        return values;
    }

    std::shared_ptr<RecordingInterstitialReceiver> m_Inter = std::make_shared<RecordingInterstitialReceiver>();
    std::shared_ptr<RecordingBannerReceiver> m_Banner = std::make_shared<RecordingBannerReceiver>();
};

TEST_F(CustomEventTest, TheMediationSettingsNamesMakeTheAdapters)
{
    // The cast gives null both when no object is made for the name and when the object is not an
    // interstitial adapter.
    for (const char* name : {"AppLovinCustomEventInter", "FacebookCustomEventInter", "InMobiCustomEventInter",
                             "MillennialCustomEventInter", "StartAppCustomEventInter"})
        EXPECT_NE(std::dynamic_pointer_cast<CustomEventInterstitial>(CreateZoltObject(name)), nullptr) << name;
    // The Facebook banner's name ends in "s", unlike the other four.
    for (const char* name : {"AppLovinCustomEventBanner", "FacebookCustomEventBanners", "InMobiCustomEventBanner",
                             "MillennialCustomEventBanner", "StartAppCustomEventBanner"})
        EXPECT_NE(std::dynamic_pointer_cast<CustomEventBanner>(CreateZoltObject(name)), nullptr) << name;
}

// Runs a request, a load and a present for each network and compares the complete list of reports.
// Millennial is not among the cases, because its modal reports come by notification; the tests
// below cover it.
TEST_F(CustomEventTest, InterstitialReportsReachTheMediationLibrary)
{
    struct Case
    {
        const char* network;
        std::shared_ptr<CustomEventInterstitial> adapter;
        // The words the client will report once the ad is shown.
        std::vector<std::string> display;
        // What the mediation must hear, which can be fewer or more words than the client sent:
        // StartApp's "showFailed" adds nothing, while "closed" adds two.
        std::vector<std::string> heard;
    };
    std::vector<Case> cases = {
        {"applovin", Interstitial<AppLovinCustomEventInter>(), {"displayed", "clicked", "hidden"},
         {"received p", "will present", "will leave", "will dismiss", "did dismiss"}},
        {"facebook", Interstitial<FacebookCustomEventInter>(), {"impression", "clicked", "willClose", "didClose"},
         {"received p", "will present", "will dismiss", "did dismiss"}},
        {"inmobi", Interstitial<InMobiCustomEventInter>(), {"willPresent", "interaction", "willDismiss", "didDismiss"},
         {"received p", "will present", "will dismiss", "did dismiss"}},
        {"inmobi", Interstitial<InMobiCustomEventInter>(), {"failedToPresent"}, {"received p", "failed inmobi"}},
        {"startapp", Interstitial<StartAppCustomEventInter>(), {"shown", "showFailed", "closed"},
         {"received p", "will present", "will dismiss", "did dismiss"}},
    };
    for (Case& c : cases)
    {
        GetZoltAdNetworkClient(c.network).SetDisplayReports(c.display);
        c.adapter->requestInterstitialAd("p", "label", {});
        // The load's result arrives on a turn of the loop, so it has to run before the present.
        RunTurns(1);
        c.adapter->presentFromRootViewController(nullptr);
        // One turn for each display report: three for StartApp's "shown", "showFailed" and
        // "closed".
        RunTurns(int(c.display.size()));
        // Taking the lines also clears them for the next case, which shares the receiver.
        EXPECT_EQ(m_Inter->Take(), c.heard) << c.network;
    }
}

TEST_F(CustomEventTest, LoadFailuresPassTheNetworksErrorExceptAppLovinsEmptyOne)
{
    for (const char* network : {"applovin", "facebook", "inmobi", "startapp"})
        GetZoltAdNetworkClient(network).SetLoadOutcome({1, true, 3, {}});
    // This adapter is a temporary and is destroyed before the loop turns, so its failure must
    // reach nobody.
    Interstitial<AppLovinCustomEventInter>()->requestInterstitialAd("p", "", {});
    auto facebook = Interstitial<FacebookCustomEventInter>();
    facebook->requestInterstitialAd("p", "", {});
    auto inmobi = Interstitial<InMobiCustomEventInter>();
    inmobi->requestInterstitialAd("p", "", {});
    auto startapp = Interstitial<StartAppCustomEventInter>();
    startapp->requestInterstitialAd("p", "", {});
    // A second AppLovin adapter, kept alive this time. Its report is the last of the four and has
    // an empty domain.
    auto applovin = Interstitial<AppLovinCustomEventInter>();
    applovin->requestInterstitialAd("p", "", {});
    RunTurns(2);
    EXPECT_EQ(m_Inter->Take(), (std::vector<std::string>{"failed facebook", "failed inmobi", "failed startapp", "failed "}))
        << "a gone adapter reports nothing; AppLovin's error object is empty";
}

TEST_F(CustomEventTest, OneMillennialPlacementBelongsToOneAdapterUntilItInvalidates)
{
    auto first = Interstitial<MillennialCustomEventInter>();
    auto second = Interstitial<MillennialCustomEventInter>();
    // The claim is made inside the request, so the next line already finds the placement taken
    // although no turn has run.
    first->requestInterstitialAd("apid", "", {});
    second->requestInterstitialAd("apid", "", {});
    EXPECT_EQ(m_Inter->Take(), (std::vector<std::string>{"failed without error"})) << "at once";
    RunTurns(1);
    // Nothing follows "received " because the Millennial adapter reports its ad with an empty
    // name.
    EXPECT_EQ(m_Inter->Take(), (std::vector<std::string>{"received "}));
    // The router finds an entry for the placement and does not ask whose it is, so the owner is
    // refused as well.
    first->requestInterstitialAd("apid", "", {});
    EXPECT_EQ(m_Inter->Take(), (std::vector<std::string>{"failed without error"})) << "also for the owner";
    // The modal's dismissal invalidates the owner.
    GetDefaultNotificationCenter().Post(kMillennialAdModalDidDismissNotification, nullptr);
    // Both adapters have listened since they were made, so the second hears the dismissal although
    // its request was refused.
    EXPECT_EQ(m_Inter->Take(), (std::vector<std::string>{"did dismiss", "did dismiss"})) << "unfiltered: both hear it";
    EXPECT_TRUE(MillennialInterstitialRouter::instance().events().empty());
    // With the entry gone, the adapter refused earlier can now claim the same placement.
    second->requestInterstitialAd("apid", "", {});
    EXPECT_EQ(MillennialInterstitialRouter::instance().eventForApid("apid"), second.get());
    // Drops the last reference, so the destructor has to release the claim.
    second.reset();
    EXPECT_TRUE(MillennialInterstitialRouter::instance().events().empty()) << "a gone adapter owns nothing";
    // A temporary is enough here, because the refusal is reported before the request returns.
    Interstitial<MillennialCustomEventInter>()->requestInterstitialAd("", "", {});
    EXPECT_EQ(m_Inter->Take(), (std::vector<std::string>{"failed without error"})) << "no parameter";
}

TEST_F(CustomEventTest, AMillennialAlreadyCachedErrorCountsAsReceived)
{
    AdNetworkClient& client = GetZoltAdNetworkClient("millennial");
    // Queued outcomes are used in order, one for each load: the first answers placement "a", the
    // second placement "b".
    client.QueueLoadOutcome({1, true, kMillennialAdAlreadyCachedCode, {}});
    client.QueueLoadOutcome({1, true, 5, {}});
    auto cached = Interstitial<MillennialCustomEventInter>();
    cached->requestInterstitialAd("a", "", {});
    auto failing = Interstitial<MillennialCustomEventInter>();
    failing->requestInterstitialAd("b", "", {});
    RunTurns(1);
    EXPECT_EQ(m_Inter->Take(), (std::vector<std::string>{"received ", "failed millennial"}));
    // The cached adapter keeps its claim, which its later present needs for the display report to
    // be heard.
    EXPECT_EQ(MillennialInterstitialRouter::instance().eventForApid("a"), cached.get());
    EXPECT_EQ(MillennialInterstitialRouter::instance().eventForApid("b"), nullptr) << "the failure invalidated it";
    // Presenting without an ad fetches first, then displays.
    client.SetDisplayReports({"displayFailed"});
    // No ad was loaded for "a", so the present loads again. Both queued outcomes are used up by
    // now, and this load succeeds.
    cached->presentFromRootViewController(nullptr);
    // The first turn brings the ad and shows it; the second brings "displayFailed".
    RunTurns(2);
    // The one line comes from the present's own fetch; the failed display adds none.
    EXPECT_EQ(m_Inter->Take(), (std::vector<std::string>{"received "}));
    EXPECT_EQ(client.CallsOf("show"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(MillennialInterstitialRouter::instance().eventForApid("a"), nullptr) << "a failed display invalidates";
}

TEST_F(CustomEventTest, InMobiBannersComeOnlyInTheSizesItHasCodesFor)
{
    // The last three have no code: 320 x 100 is not in the table, 320 x 50 with flags 2 differs
    // only in its flags, and the zero size matches nothing.
    const std::pair<MediationAdSize, int> cases[] = {
        {{320, 50, 0}, 15}, {{300, 250, 0}, 10}, {{728, 90, 0}, 11}, {{468, 60, 0}, 12},
        {{120, 600, 0}, 13}, {{320, 100, 0}, -1}, {{320, 50, 2}, -1}, {{0, 0, 0}, -1},
    };
    for (const auto& [size, code] : cases)
        EXPECT_EQ(InMobiSizeCode(size), code) << size.width << "x" << size.height << " flags " << size.flags;
    auto banner = Banner<InMobiCustomEventBanner>();
    banner->requestBannerAd({320, 100, 0}, "app", "", {});
    // The turns give a late report the chance to arrive, so the empty list shows that none was on
    // its way.
    RunTurns(2);
    EXPECT_TRUE(m_Banner->Take().empty()) << "no report at all";
    EXPECT_TRUE(GetZoltAdNetworkClient("inmobi").CallsOf("load").empty());
    // A position of 0 means that the last log line begins with this text.
    EXPECT_EQ(m_Log->Prints().back().text.find("Failed to create an inMobi Banner with invalid size"), 0u);
    // The same adapter goes on to serve a valid size after the refusal.
    banner->requestBannerAd({300, 250, 0}, "app", "", {});
    m_Banner->expected = banner->inMobiBanner();
    EXPECT_EQ(banner->inMobiBanner()->Frame(), (ViewRect{0, 0, 300, 250}));
    RunTurns(1);
    // Called directly, since no display was started that would report it.
    banner->AdReport("interaction", "app");
    EXPECT_EQ(m_Banner->Take(), (std::vector<std::string>{"received view", "click view"}));
    // There is one entry for two requests, because the refused one returned before the tags were
    // set.
    EXPECT_EQ(SetsOf("inmobi", "tp-ver"), (std::vector<std::string>{kAdMobSdkVersion}));
}

TEST_F(CustomEventTest, TheAudienceNetworkBannerIsFiftyPointsHighUpToFiftyAsked)
{
    // Pairs of requested and resulting height. 50 and 51 sit on either side of the limit; 32 shows
    // that a smaller request is raised to 50, and 250 that a larger one is cut to 90.
    for (const auto& [asked, high] : std::vector<std::pair<double, double>>{{50, 50}, {51, 90}, {32, 50}, {250, 90}})
    {
        auto banner = Banner<FacebookCustomEventBanners>();
        banner->requestBannerAd({320, asked, 0}, "placement", "", {});
        EXPECT_EQ(banner->adView()->Frame().height, high) << asked;
        AdNetworkBannerView* view = banner->adView();
        // Asks for another height on purpose: the first view must remain, not a new one at 90.
        banner->requestBannerAd({320, 250, 0}, "placement", "", {});
        EXPECT_EQ(banner->adView(), view) << "made once";
    }
    auto banner = Banner<FacebookCustomEventBanners>();
    banner->requestBannerAd({320, 50, 0}, "placement", "", {});
    m_Banner->expected = banner->adView();
    banner->AdReport("clicked", "placement");
    banner->AdReport("finishedHandlingClick", "placement");
    // Two client words become three reports. No turn has run, so no "received" line precedes them.
    EXPECT_EQ(m_Banner->Take(), (std::vector<std::string>{"click view", "will present modal", "did dismiss modal"}));
}

TEST_F(CustomEventTest, AMillennialBannerHearsOnlyAboutItsOwnView)
{
    auto banner = Banner<MillennialCustomEventBanner>();
    banner->requestBannerAd({320, 50, 0}, "apid", "", {});
    m_Banner->expected = banner->mmAdView();
    // Its address alone matters: it is a valid view that is not the banner's.
    const HostView other;
    GetDefaultNotificationCenter().Post(kMillennialAdWasTappedNotification, nullptr, std::any(&other));
    // The cast is needed because the adapter reads a const HostView* from the std::any. Without it
    // the value would hold the derived pointer type and the tap would be ignored.
    GetDefaultNotificationCenter().Post(kMillennialAdWasTappedNotification, nullptr,
                                        std::any(static_cast<const HostView*>(banner->mmAdView())));
    // Two taps were posted and one is heard, the one about the banner's own view.
    EXPECT_EQ(m_Banner->Take(), (std::vector<std::string>{"click view"}));
    EXPECT_EQ(SetsOf("millennial", "vendor"), (std::vector<std::string>{"admobsdk"}));
}

TEST_F(CustomEventTest, StartAppGenderAndAgeFollowTheMediationDetails)
{
    struct Case
    {
        int gender, previous, expected;
    };
    // An unknown value such as 3 or -1 resets the gender to 0, whatever came before, while 0 keeps
    // it: after 2 it stays 2.
    for (const Case& c : {Case{1, 0, 2}, Case{2, 0, 1}, Case{3, 1, 0}, Case{0, 2, 2}, Case{0, 0, 0}, Case{-1, 2, 0}})
        EXPECT_EQ(StartAppGender(c.gender, c.previous), c.expected) << c.gender << " after " << c.previous;
    const int64_t now = System::DateTime::New(2015, 3, 1).Ticks();
    EXPECT_EQ(StartAppAge(System::DateTime::New(1990, 12, 31).Ticks(), now), 25) << "calendar years, not full years";
    // A birthday earlier in the same year gives 2015 - 2015 = 0.
    EXPECT_EQ(StartAppAge(System::DateTime::New(2015, 1, 1).Ticks(), now), 0);
    EXPECT_EQ(StartAppAge(std::nullopt, now), 0);
    // The plain difference of years would be -5.
    EXPECT_EQ(StartAppAge(System::DateTime::New(2020, 1, 1).Ticks(), now), 0) << "a birthday in the future";
}

TEST_F(CustomEventTest, AStartAppBannerSetsPreferencesEveryTimeAndLoadsOnce)
{
    // Fixes the present at June 2015, so the expected age, 2015 - 1990 = 25, does not depend on
    // the day the test runs.
    ScriptRuntime::SetCalendarClock(System::DateTime::New(2015, 6, 1).Ticks(), [] { return 0.0; });
    auto banner = Banner<StartAppCustomEventBanner>();
    banner->requestBannerAd({320, 50, 0}, "app;dev", "", {2, System::DateTime::New(1990, 5, 5).Ticks()});
    // Brings no details: the age falls back to 0, but the gender stays at the 1 that the
    // mediation's 2 gave before.
    banner->requestBannerAd({320, 50, 0}, "app;dev", "", {0, std::nullopt});
    auto second = Banner<StartAppCustomEventBanner>();
    // A new adapter with a parameter that has no ";". It still sends gender 1, because that value
    // is kept in the globals and not in the adapter.
    second->requestBannerAd({300, 250, 0}, "app", "", {});
    EXPECT_EQ(SetsOf("startapp", "age"), (std::vector<std::string>{"25", "0", "0"}));
    EXPECT_EQ(SetsOf("startapp", "gender"), (std::vector<std::string>{"1", "1", "1"})) << "no gender keeps the last";
    EXPECT_EQ(SetsOf("startapp", "devID"), (std::vector<std::string>{"dev", "dev", ""})) << "no \";\": no developer ID";
    // Three requests give two loads, since the first adapter already had its view at its second
    // request.
    EXPECT_EQ(GetZoltAdNetworkClient("startapp").CallsOf("load").size(), 2u) << "once per adapter";
    EXPECT_EQ(GetCustomEventsGlobals().startAppContainer->Frame(), (ViewRect{0, 0, 300, 250})) << "the last one made";
    // Only the second adapter's view is expected, so the first one's ad is recorded as "other".
    m_Banner->expected = second->startAppBannerView();
    RunTurns(1);
    EXPECT_EQ(m_Banner->Take(), (std::vector<std::string>{"received other", "received view"}));
}

TEST_F(CustomEventTest, AppLovinReportsComeThroughTheMainQueue)
{
    auto banner = Banner<AppLovinCustomEventBanner>();
    banner->requestBannerAd({468, 60, 0}, "sdk-key", "", {});
    EXPECT_EQ(banner->adView()->Frame(), (ViewRect{0, 0, 320, 50})) << "the requested size is not used";
    m_Banner->expected = banner->adView();
    // This turn alone must not bring the report to the mediation; it arrives once the task runner
    // is drained.
    GetMainRunLoop().RunOneTurn();
    EXPECT_TRUE(m_Banner->Take().empty());
    GetZoltTaskRunner().Drain();
    // Called directly; its "will leave" is heard without a further drain.
    banner->AdReport("clicked", "sdk-key");
    EXPECT_EQ(m_Banner->Take(), (std::vector<std::string>{"received view", "will leave"}));
    // Switched before the second adapter is made, so that its banner gets the tablet size whatever
    // size is requested.
    UseTabletDevice(true);
    auto tablet = Banner<AppLovinCustomEventBanner>();
    tablet->requestBannerAd({320, 50, 0}, "sdk-key", "", {});
    EXPECT_EQ(tablet->adView()->Frame(), (ViewRect{0, 0, 728, 90}));
}
} // namespace
