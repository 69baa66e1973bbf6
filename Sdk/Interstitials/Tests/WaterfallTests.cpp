// The waterfall over scripted wrappers: which services the configuration
// lists for the device, one step per cacheAd, the failure reported once per
// pass, the click pause until the resume, and the rebuild after a server
// configuration that keeps services and their loaded ads. Also the
// per-network service's request state and its mediation events.
#include "Sdk/Interstitials/Testing/InterstitialsTestSupport.h"
#include "Sdk/Interstitials/ZOLTInterstitialImpl.h"
#include "Sdk/LocationsManager/ZOLTLocationsMgrImpl.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltkitErrors.h"

#include <gtest/gtest.h>

namespace
{
// The position in this array is what ties a name to MakeScripted<N>, so SetUp must register entry
// N with the factory of the same index. The names are the ones the network services look up, as
// the message about a missing class in a test below shows.
const char* const kProviderClasses[] = {"AdmobInterstitialsAdsProviders", "MillennialInterstitialsAdsProviders",
                                        "InMobiInterstitialsAdsProviders", "ApplovinInterstitialsAdsProviders",
                                        "StartAppInterstitialsAdsProviders"};

// A wrapper the test drives by hand: it accepts requests unless told not to
// and reports what the test makes it report.
struct ScriptedProvider : ZOLTInterstitialsAdsProviders
{
    std::string className;
    bool childDirected = false;
    std::string key;
    // Held weakly, so a wrapper that outlives its service, as those kept in Made() can, turns its
    // reports into no-ops.
    std::weak_ptr<ZOLTLocationsInternalDelegate> delegate;
    bool accept = true;
    // A request is counted even when it is declined, so requests tells how often the wrapper was
    // asked, not how often it accepted.
    int requests = 0, shows = 0, stops = 0;

    void initialize(bool flag, const std::string& k, std::weak_ptr<ZOLTLocationsInternalDelegate> d,
                    std::weak_ptr<ZOLTRootViewController>) override
    {
        childDirected = flag;
        key = k;
        delegate = std::move(d);
    }
    bool cacheAd() override
    {
        ++requests;
        return accept;
    }
    void show() override { ++shows; }
    void stopAds() override
    {
        ++stops;
        // From here on the hand-driven reports find no delegate and do nothing.
        delegate.reset();
    }
    void setAdsForChildDirectedTreatment(bool flag) override { childDirected = flag; }

    void Loaded()
    {
        if (auto d = delegate.lock())
            d->onLocationLoaded(this, std::string(kZoltInterstitialsLocation));
    }
    // Neither a source nor an error is given. The waterfall ignores a failure whose source is not
    // in its list, so the walk to the next network depends on the service in between reporting
    // itself as the source.
    void Failed()
    {
        if (auto d = delegate.lock())
            d->onLocationFailed(nullptr, std::string(kZoltInterstitialsLocation), std::nullopt);
    }
    void Shown()
    {
        if (auto d = delegate.lock())
            d->onShown(nullptr, std::string(kZoltInterstitialsLocation));
    }
    // The first argument is a click marker rather than a sender: non-null means the ad was
    // clicked, null means it was just closed.
    void Closed(bool clicked)
    {
        if (auto d = delegate.lock())
            d->onClosed(clicked ? this : nullptr, std::string(kZoltInterstitialsLocation));
    }
};

// The factories are plain functions with no state of their own, so the wrappers they make are
// collected in this static list. It also keeps a wrapper alive after the waterfall has dropped its
// service, which lets a test make it report late. Being static it outlives a test, hence the
// clearing in both SetUp and TearDown.
std::vector<std::shared_ptr<ScriptedProvider>>& Made()
{
    static std::vector<std::shared_ptr<ScriptedProvider>> made;
    return made;
}

// The index is fixed at compile time, which gives one function without arguments per class name,
// the form the registration takes.
template <int N>
std::shared_ptr<ZOLTService> MakeScripted()
{
    auto provider = std::make_shared<ScriptedProvider>();
    provider->className = kProviderClasses[N];
    Made().push_back(provider);
    return provider;
}

ZoltJson Entry(const char* provider, const char* key) { return {{"provider", provider}, {"adKey", key}}; }

class WaterfallTest : public ZoltkitCoreTest
{
protected:
    void SetUp() override
    {
        ZoltkitCoreTest::SetUp();
        Made().clear();
        // Registered before any waterfall is made, because services are built, and their wrapper
        // classes looked up, during Make.
        RegisterZoltClass(kProviderClasses[0], &MakeScripted<0>);
        RegisterZoltClass(kProviderClasses[1], &MakeScripted<1>);
        RegisterZoltClass(kProviderClasses[2], &MakeScripted<2>);
        RegisterZoltClass(kProviderClasses[3], &MakeScripted<3>);
        RegisterZoltClass(kProviderClasses[4], &MakeScripted<4>);
    }
    void TearDown() override
    {
        // The waterfall goes first, so that its services are released while the core fixture is
        // still up.
        m_Impl.reset();
        Made().clear();
        ZoltkitCoreTest::TearDown();
    }

    // Builds a waterfall from a phone list; idiom 0 is a phone, 1 a tablet. Further configuration
    // values come in through extra, and without a delegate the reports land in m_Reports. A second
    // call in the same test replaces m_Impl, so wrappers and services must be fetched again
    // afterwards.
    void Make(const ZoltJson& phoneList, std::optional<int> idiom = 0, ZoltJson extra = ZoltJson::object(),
              std::shared_ptr<ZOLTLocationsInternalDelegate> delegate = nullptr)
    {
        ZoltJson config = std::move(extra);
        config["interstitialsiPhoneProviders"] = phoneList;
        // It has to be owned by a shared_ptr before initAndRegister, which hands weak pointers to
        // itself to the services.
        m_Impl = std::make_shared<ZOLTInterstitialImpl>();
        if (!delegate)
            delegate = m_Reports;
        // The null is the app life cycle manager: the waterfall is registered nowhere, so a test
        // that needs a resume calls onResume itself.
        m_Impl->initAndRegister({delegate, config, {}, nullptr, m_Analytics, m_Fetcher, idiom});
        m_Reports->Name(m_Impl.get(), "waterfall");
    }
    // The list as "name:key" lines.
    std::vector<std::string> List() const
    {
        std::vector<std::string> list;
        for (const auto& service : m_Impl->adsServices())
            list.push_back(service->name() + ":" + service->key());
        return list;
    }
    // The index is the position in the current list, not the order of creation, so after a rebuild
    // the same number can mean another wrapper. An index past the end throws. The cast holds
    // because the classes registered in this file all make a ScriptedProvider.
    ScriptedProvider& Provider(size_t service) const
    {
        return static_cast<ScriptedProvider&>(*m_Impl->adsServices().at(service)->provider());
    }

    // The waterfall keeps its delegate and its analytics as weak pointers, so the fixture has to
    // own them or the reports and events would be lost.
    std::shared_ptr<RecordingLocationReports> m_Reports = std::make_shared<RecordingLocationReports>();
    std::shared_ptr<RecordingAnalytics> m_Analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<SettableConfigurationFetcher> m_Fetcher = std::make_shared<SettableConfigurationFetcher>();
    std::shared_ptr<ZOLTInterstitialImpl> m_Impl;
};

struct ListCase
{
    const char* what;
    // Typed as plain JSON rather than as a list of entries, so that a row can also hold something
    // that is not an array.
    ZoltJson list;
    std::vector<std::string> expected;
    const char* logged; // a line the build must log, or null
};

TEST_F(WaterfallTest, BuildsTheListFromValidEntriesOnly)
{
    // Names are lower-cased while keys are taken as written. Of the start-app keys just "app;dev"
    // passes: "app;" lacks the second part, ";dev" the first, "appdev" has no separator and
    // "a;b;c" has two. An entry that fails leaves the rest of its list untouched.
    const ListCase cases[] = {
        {"names in any case", ZoltJson::array({Entry("AdMob", "a1"), Entry("INMOBI", "i1"), Entry("AppLovin", "l1")}),
         {"admob:a1", "inmobi:i1", "applovin:l1"}, nullptr},
        {"missing or empty parts",
         ZoltJson::array({{{"provider", "admob"}}, {{"adKey", "k"}}, Entry("admob", ""), Entry("", "k"),
                          {{"provider", 3}, {"adKey", "k"}}, Entry("millennial", "m1")}),
         {"millennial:m1"}, nullptr},
        {"unknown network", ZoltJson::array({Entry("Flurry", "f"), Entry("inmobi", "i")}), {"inmobi:i"},
         "provider: flurry is unknown"},
        {"start-app keys", ZoltJson::array({Entry("startapp", "app;"), Entry("startapp", ";dev"),
                                            Entry("startapp", "appdev"), Entry("startapp", "a;b;c"),
                                            Entry("startapp", "app;dev")}),
         {"startapp:app;dev"}, nullptr},
        {"duplicates kept", ZoltJson::array({Entry("inmobi", "i"), Entry("inmobi", "i")}), {"inmobi:i", "inmobi:i"},
         nullptr},
        {"not an array", ZoltJson{{"provider", "admob"}, {"adKey", "a"}}, {}, nullptr},
        {"entries not objects", ZoltJson::array({"admob", 4, nullptr}), {}, nullptr},
    };
    for (const ListCase& c : cases)
    {
        // The expectations below count lines exactly, so the lines of the previous row must be
        // gone.
        m_Log->Clear();
        Make(c.list);
        EXPECT_EQ(List(), c.expected) << c.what;
        if (c.logged)
        {
            EXPECT_EQ(m_Log->CountContaining(c.logged), 1u) << c.what;
        }
        // A start-app key that does not split is skipped without a word.
        EXPECT_EQ(m_Log->CountContaining("startapp"), 0u) << c.what;
    }
}

TEST_F(WaterfallTest, PicksTheDeviceListByIdiom)
{
    const ZoltJson extra = {{"interstitialsiPadProviders", ZoltJson::array({Entry("inmobi", "pad")})}};
    const ZoltJson phone = ZoltJson::array({Entry("applovin", "phone")});
    // Both lists are present in all three builds and the idiom alone differs, so the result shows
    // which list was read.
    Make(phone, 1, extra);
    EXPECT_EQ(List(), std::vector<std::string>{"inmobi:pad"});
    Make(phone, 0, extra);
    EXPECT_EQ(List(), std::vector<std::string>{"applovin:phone"});
    // A device that does not answer the idiom query counts as a phone.
    Make(phone, std::nullopt, extra);
    EXPECT_EQ(List(), std::vector<std::string>{"applovin:phone"});
}

TEST_F(WaterfallTest, AdMobTakesTheChildDirectedFlagAndTheLastLocalKey)
{
    // Two AdMob entries in different case around another network: both count for the local key and
    // the later one wins, giving "last".
    Make(ZoltJson::array({Entry("admob", "first"), Entry("inmobi", "i"), Entry("ADMOB", "last")}), 0,
         {{"adsForChildDirectedTreatment", "No"}});
    EXPECT_EQ(m_Impl->localAdMobKey(), "last");
    EXPECT_FALSE(Provider(0).childDirected);
    EXPECT_FALSE(Provider(1).childDirected);
    // The flag is left out of the configuration here, which differs from giving "No".
    Make(ZoltJson::array({Entry("admob", "a"), Entry("inmobi", "i")}));
    EXPECT_TRUE(Provider(0).childDirected) << "absent means true";
    EXPECT_FALSE(Provider(1).childDirected) << "only AdMob passes the flag";
    // The value is compared without regard to case, so "YeS" counts as yes.
    Make(ZoltJson::array({Entry("admob", "a")}), 0, {{"adsForChildDirectedTreatment", "YeS"}});
    EXPECT_TRUE(Provider(0).childDirected);
}

TEST_F(WaterfallTest, FailuresWalkTheListAndAreReportedOncePerPass)
{
    Make(ZoltJson::array({Entry("inmobi", "A"), Entry("applovin", "B")}));
    ASSERT_TRUE(m_Impl->cacheAd("interstitial"));
    EXPECT_EQ(Provider(0).requests, 1);
    EXPECT_EQ(Provider(1).requests, 0);
    // cacheAd left the index at 1, so this failure asks B and moves it to 2.
    Provider(0).Failed();
    EXPECT_EQ(Provider(1).requests, 1) << "the next network is asked at once";
    EXPECT_TRUE(m_Reports->Take().empty());
    // With the index at 2 and two services there is no one left to ask: the index returns to 0 and
    // the waterfall reports its own core error, although the wrapper gave none.
    Provider(1).Failed();
    EXPECT_EQ(m_Reports->Take(), std::vector<std::string>{"failed waterfall interstitial " +
                                                           std::to_string(ZoltkitErrors::ZOLT_CORE_BASE_ERROR().code)});
    EXPECT_EQ(m_Impl->adsServiceIdx(), 0);
    ASSERT_TRUE(m_Impl->cacheAd("interstitial"));
    EXPECT_EQ(Provider(0).requests, 2) << "a new pass starts at the top";
}

TEST_F(WaterfallTest, DecliningServicesArePassedOver)
{
    Make(ZoltJson::array({Entry("inmobi", "A"), Entry("applovin", "B"), Entry("millennial", "C")}));
    Provider(0).accept = false;
    Provider(1).accept = false;
    // One call passes over A and B and stops at C, leaving the index at 3.
    EXPECT_TRUE(m_Impl->cacheAd("interstitial"));
    EXPECT_EQ(Provider(2).requests, 1);
    // This matters to the cacheAd further down. The failure itself does not ask C again, because
    // the index already stands behind it.
    Provider(2).accept = false;
    Provider(2).Failed();
    EXPECT_EQ(m_Reports->Take().size(), 1u);
    // The index was reset by the failure, so this call asks all three from the top, gets no
    // acceptance and resets it again.
    EXPECT_FALSE(m_Impl->cacheAd("interstitial")) << "everyone declines";
    EXPECT_EQ(m_Impl->adsServiceIdx(), 0);
}

TEST_F(WaterfallTest, AMissingWrapperClassIsLoggedAndSkipped)
{
    // Drops the five classes from SetUp; just the InMobi one is put back, so the AdMob service
    // finds no wrapper class.
    ClearZoltServiceClasses();
    RegisterZoltClass(kProviderClasses[2], &MakeScripted<2>);
    Make(ZoltJson::array({Entry("admob", "A"), Entry("inmobi", "B")}));
    EXPECT_EQ(m_Log->CountContaining("could not alloc class AdmobInterstitialsAdsProviders - make sure that you are "
                                     "not missing libAdmobAdsProviders.a in your project"),
              1u);
    ASSERT_EQ(m_Impl->adsServices().size(), 2u) << "the service stays in the list";
    // The AdMob service without a wrapper declines, and the same call goes on to InMobi.
    EXPECT_TRUE(m_Impl->cacheAd("interstitial"));
    EXPECT_EQ(Provider(1).requests, 1);
}

TEST_F(WaterfallTest, CachedShownOrPausedAnswersTrueAndAsksNoOne)
{
    Make(ZoltJson::array({Entry("inmobi", "A"), Entry("applovin", "B")}));
    m_Impl->cacheAd("interstitial");
    Provider(0).Loaded();
    EXPECT_EQ(m_Reports->Take(), std::vector<std::string>{"loaded waterfall interstitial"});
    // The location name is not looked at; readiness depends on a cached ad alone.
    EXPECT_TRUE(m_Impl->isLocationReady("anything"));
    EXPECT_TRUE(m_Impl->cacheAd("interstitial"));
    EXPECT_EQ(Provider(1).requests, 0) << "cached";

    m_Impl->show("interstitial");
    EXPECT_EQ(Provider(0).shows, 0) << "the display is handed to the main queue";
    RunTurns(1);
    EXPECT_EQ(Provider(0).shows, 1);
    // Showing resets the index, so the next pass starts with the first network instead of going on
    // after the one that was shown.
    EXPECT_EQ(m_Impl->adsServiceIdx(), 0);
    Provider(0).Shown();
    EXPECT_TRUE(m_Impl->adIsOnDisplay());
    EXPECT_TRUE(m_Impl->cacheAd("interstitial"));
    // The sum is still the single request from the start of the test.
    EXPECT_EQ(Provider(0).requests + Provider(1).requests, 1) << "on screen";

    Provider(0).Closed(true);
    // The click is not visible in the report; it shows in the pause that follows.
    EXPECT_EQ(m_Reports->Take(), (std::vector<std::string>{"shown waterfall interstitial", "closed waterfall interstitial"}));
    EXPECT_FALSE(m_Impl->isLocationReady("interstitial"));
    EXPECT_TRUE(m_Impl->pauseCache());
    EXPECT_TRUE(m_Impl->cacheAd("interstitial"));
    EXPECT_EQ(Provider(0).requests, 1) << "paused after the click";

    // The argument is ignored. The pause is lifted first and then a new pass starts, so the first
    // network gets its second request.
    m_Impl->onResume(1);
    EXPECT_FALSE(m_Impl->pauseCache());
    EXPECT_EQ(Provider(0).requests, 2) << "the resume starts loading again";
}

TEST_F(WaterfallTest, ACloseWithoutClickDoesNotPause)
{
    Make(ZoltJson::array({Entry("inmobi", "A")}));
    m_Impl->cacheAd("interstitial");
    Provider(0).Loaded();
    m_Impl->show("interstitial");
    RunTurns(1);
    Provider(0).Shown();
    Provider(0).Closed(false);
    EXPECT_FALSE(m_Impl->pauseCache());
    EXPECT_TRUE(m_Impl->cacheAd("interstitial"));
    // The close cleared the cached ad and the show had reset the index, so the same network is
    // asked once more.
    EXPECT_EQ(Provider(0).requests, 2);
}

TEST_F(WaterfallTest, ShowWithNothingCachedDoesNothing)
{
    Make(ZoltJson::array({Entry("inmobi", "A")}));
    m_Impl->show("interstitial");
    // One turn more than a posted display would need, so a late one would be seen as well.
    RunTurns(2);
    EXPECT_EQ(Provider(0).shows, 0);
}

TEST_F(WaterfallTest, TwoRequestsInFlightTheLastLoadedIsCached)
{
    Make(ZoltJson::array({Entry("inmobi", "A"), Entry("applovin", "B")}));
    m_Impl->cacheAd("interstitial");
    // Nothing is cached while the first request is out, so this call is not held back; it takes
    // the next step and asks B.
    m_Impl->cacheAd("interstitial");
    EXPECT_EQ(Provider(1).requests, 1);
    Provider(1).Loaded();
    // B was cached a moment ago and A replaces it: the latest load wins, whatever the order in the
    // list.
    Provider(0).Loaded();
    EXPECT_EQ(m_Impl->cachedAd(), m_Impl->adsServices()[0]);
}

TEST_F(WaterfallTest, AConfigurationKeepsUnchangedServicesAndTheirAds)
{
    Make(ZoltJson::array({Entry("admob", "K"), Entry("inmobi", "old")}));
    // The shared pointers are taken to compare identity after the rebuild: a service that is kept
    // must be the same object, not an equal one.
    auto kept = m_Impl->adsServices()[0];
    auto dropped = m_Impl->adsServices()[1];
    // Fetched before the rebuild, because afterwards Provider(1) is the wrapper of the AdMob
    // service, which has moved to second place.
    ScriptedProvider& droppedProvider = Provider(1);
    m_Impl->cacheAd("interstitial");
    Provider(0).Loaded();
    m_Reports->Take();

    // The AdMob entry changes place and case but keeps its key, so its service is reused. The
    // InMobi entry has a new key, which makes it a new service and drops the old one.
    m_Fetcher->values["interstitialsiPhoneProviders"] = ZoltJson::array({Entry("inmobi", "new"), Entry("AdMob", "K")});
    m_Fetcher->values["adsForChildDirectedTreatment"] = "no";
    m_Impl->onConfigurationFetched(true);
    EXPECT_EQ(m_Impl->adsServices().size(), 2u) << "the rebuild waits for the main queue";
    EXPECT_EQ(m_Impl->adsServices()[1], dropped);
    RunTurns(1);
    ASSERT_EQ(List(), (std::vector<std::string>{"inmobi:new", "admob:K"}));
    EXPECT_EQ(m_Impl->adsServices()[1], kept);
    EXPECT_FALSE(Provider(1).childDirected) << "the kept AdMob service reads the flag again";
    EXPECT_EQ(droppedProvider.stops, 1);
    EXPECT_EQ(m_Impl->cachedAd(), kept);
    // The kept ad is announced again, since a rebuild ends with a report of what the new list has
    // to offer.
    EXPECT_EQ(m_Reports->Take(), std::vector<std::string>{"loaded waterfall interstitial"});
}

TEST_F(WaterfallTest, AConfigurationWithoutAdsReportsFailureUnlessOneIsOnScreen)
{
    Make(ZoltJson::array({Entry("inmobi", "A")}));
    // The fetched list takes precedence over the one given to Make, so the rebuild finds no
    // services.
    m_Fetcher->values["interstitialsiPhoneProviders"] = ZoltJson::array();
    m_Impl->onConfigurationFetched(true);
    RunTurns(1);
    EXPECT_EQ(m_Reports->Take(), std::vector<std::string>{"failed waterfall interstitial " +
                                                           std::to_string(ZoltkitErrors::ZOLT_CORE_BASE_ERROR().code)});

    // Without this the second Make would read the empty fetched list instead of its own.
    m_Fetcher->values = ZoltJson::object();
    Make(ZoltJson::array({Entry("inmobi", "A")}));
    m_Impl->cacheAd("interstitial");
    Provider(0).Loaded();
    m_Impl->show("interstitial");
    RunTurns(1);
    Provider(0).Shown();
    m_Reports->Take();
    // The list is rebuilt all the same, but with an ad on screen neither a load nor a failure is
    // reported.
    m_Impl->onConfigurationFetched(true);
    RunTurns(1);
    EXPECT_TRUE(m_Reports->Take().empty());
}

TEST_F(WaterfallTest, ReportsOfAStoppedServiceAreDropped)
{
    Make(ZoltJson::array({Entry("inmobi", "A")}));
    m_Impl->cacheAd("interstitial");
    // The wrapper is held here directly, because after the rebuild Provider(0) is the one for the
    // new network.
    auto old = Made().back();
    m_Fetcher->values["interstitialsiPhoneProviders"] = ZoltJson::array({Entry("applovin", "B")});
    m_Impl->onConfigurationFetched(true);
    RunTurns(1);
    m_Reports->Take();
    old->Loaded();
    EXPECT_TRUE(m_Reports->Take().empty());
    EXPECT_FALSE(m_Impl->isLocationReady("interstitial"));
}

TEST_F(WaterfallTest, ServiceLogsMediationEventsInOrder)
{
    Make(ZoltJson::array({Entry("InMobi", "A")}));
    m_Impl->cacheAd("interstitial");
    // Asks the service itself, bypassing the waterfall's index, while its request is still out. It
    // must neither reach the wrapper nor log a second "Ad Request".
    m_Impl->adsServices()[0]->cacheAd();
    EXPECT_EQ(Provider(0).requests, 1) << "one request while one is out";
    Provider(0).Loaded();
    m_Impl->show("interstitial");
    RunTurns(1);
    Provider(0).Shown();
    Provider(0).Closed(true);
    const std::string event = kZoltMediationInterstitialEvent;
    EXPECT_EQ(m_Analytics->Events(),
              (std::vector<std::string>{event + " {\"Ad Request\":\"inmobi\"}", event + " {\"Ad Received\":\"inmobi\"}",
                                        event + " {\"Ad Impression\":\"inmobi\"}", event + " {\"ad Click\":\"inmobi\"}"}));
}

TEST_F(WaterfallTest, ACloseWithoutClickLogsNoEvent)
{
    Make(ZoltJson::array({Entry("inmobi", "A")}));
    m_Impl->cacheAd("interstitial");
    Provider(0).Loaded();
    // The ad is closed without having been shown, so the two events are the request and the
    // receipt; there is neither an impression nor a click.
    Provider(0).Closed(false);
    EXPECT_EQ(m_Analytics->Events().size(), 2u);
}
// The game's side of the locations manager. It writes "-" where a report carries no location, so a
// lost name would show up in the comparison.
struct RecordingGame : ZOLTLocationsMgrDelegate
{
    std::vector<std::string> reports;
    void onLocationLoaded(const std::optional<std::string>& l) override { reports.push_back("loaded " + l.value_or("-")); }
    void onLocationFailed(const std::optional<std::string>& l, const std::optional<ZoltkitError>&) override
    {
        reports.push_back("failed " + l.value_or("-"));
    }
    void onShown(const std::optional<std::string>& l) override { reports.push_back("shown " + l.value_or("-")); }
    void onClosed(const std::optional<std::string>& l) override { reports.push_back("closed " + l.value_or("-")); }
    void onConfigurationLoaded() override {}
};

// Runs the waterfall under the real locations manager in place of the recorder, to check that a
// missing close report blocks further displays.
TEST_F(WaterfallTest, AnAdThatNeverClosesKeepsTheLocationVisible)
{
    auto game = std::make_shared<RecordingGame>();
    // The waterfall refers to its delegate weakly, so this local variable has to stay alive for
    // the whole test.
    auto manager = std::make_shared<ZOLTLocationsMgrImpl>(game, ZoltJson::object());
    Make(ZoltJson::array({Entry("inmobi", "A")}), 0, ZoltJson::object(), manager);
    manager->setInterstitial(m_Impl);
    // The manager answers 1 when it does not show and 0 when it does.
    EXPECT_EQ(manager->show("interstitial"), 1) << "nothing loaded";
    m_Impl->cacheAd("interstitial");
    Provider(0).Loaded();
    ASSERT_EQ(manager->show("interstitial"), 0);
    RunTurns(1);
    EXPECT_EQ(Provider(0).shows, 1);
    Provider(0).Shown();
    EXPECT_EQ(manager->show("interstitial"), 1) << "still on screen: no close came";
    EXPECT_EQ(game->reports, (std::vector<std::string>{"loaded interstitial", "shown interstitial"}));
    // The close report is what releases the location again.
    Provider(0).Closed(false);
    EXPECT_EQ(game->reports.back(), "closed interstitial");
    EXPECT_FALSE(manager->isLocationVisible());
}
} // namespace
