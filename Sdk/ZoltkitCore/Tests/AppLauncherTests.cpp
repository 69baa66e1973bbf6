// The app launcher over the host's stand-ins: which URL an installed
// application opens with, when the store page shows instead and when the
// link opens, the view report's request on loopback (headers, the
// advertising identifier and when it stays off), and how the page closes.
#include "Platform/Application/Application.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/OpenURL.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/Views/HostWebView.h"
#include "Platform/Application/Views/HostWindow.h"
#include "Sdk/ZoltkitCore/Testing/ZoltTestServer.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZOLTAppLauncher.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"

namespace
{
// The server configuration as the launcher reads it.
struct FixedFetcher : ZOLTConfigurationFetcher
{
    // The service factory in SetUp makes a new FixedFetcher by itself, so the tests never hold the
    // instance; a static member lets them change the server's answers at any time. It outlives a
    // test, which is why SetUp assigns it again.
    static inline ZoltJson values = ZoltJson::object();
    void setLanguage(const std::string&) override {}
    void addConfigurationFetcherDelegate(std::shared_ptr<ZOLTConfigurationFetcherDelegate>) override {}
    void addConfigurationType(const std::string&) override {}
    // A key that is absent gives a null ZoltJson and not an error, the same as a server that left
    // the key out.
    ZoltJson getString(const std::string& key) const override { return values.value(key, ZoltJson()); }
    ZoltJson getDictionary(const std::string&) const override { return {}; }
    ZoltJson getArray(const std::string&) const override { return {}; }
};

// Stands for the attribution service's say in sending the advertising identifier. The flag is read
// at each call, so a test can flip it after the service manager is already set up.
struct FixedAttribution : ZOLTAppsFlyer
{
    static inline bool send = true;
    void reportPurchase(const std::string&, const std::string&) override {}
    bool sendIDFA() override { return send; }
};

// Counts the calls instead of setting flags, so that a banner told twice about one page fails the
// test as surely as one told nothing.
struct RecordingBanner : ZOLTBannerDelegate
{
    int displays = 0, closes = 0;
    void onBannerWillDisplay() override { ++displays; }
    void onBannerClose() override { ++closes; }
};

class AppLauncherTest : public ZoltkitCoreTest
{
protected:
    void SetUp() override
    {
        ZoltkitCoreTest::SetUp();
        // Taken before a test calls UseProfile, since TearDown can only restore what was saved
        // ahead of the first change.
        m_SavedProfile = GetDeviceProfile();
        GetHostWindow().Reset();
        FixedFetcher::values = {{"useCanOpenURL", "yes"}};
        FixedAttribution::send = true;
        RegisterZoltServiceClass("ZOLTConfigurationFetcherImpl",
                                 [](ZOLTServiceManager&) -> std::shared_ptr<ZOLTService> { return std::make_shared<FixedFetcher>(); });
        RegisterZoltServiceClass("ZOLTAppsFlyerImpl",
                                 [](ZOLTServiceManager&) -> std::shared_ptr<ZOLTService> { return std::make_shared<FixedAttribution>(); });
        const ZoltJson configuration = MakeZoltConfiguration(
            {{"configurationFetcher", {{"enabled", "yes"}}}, {"appsFlyer", {{"enabled", "yes"}}}});
        // A fatal failure here makes GoogleTest skip the test's body, so no test runs on a missing
        // manager; TearDown still runs and restores the profile.
        ASSERT_NE(ZOLTServiceManager::setup(&configuration, nullptr, std::nullopt, nullptr), nullptr);
        // The list of opened URLs may already hold entries of earlier tests. Its length at this
        // point marks where this test's own entries begin.
        m_OpenedBefore = GetOpenedURLs().size();
    }

    void TearDown() override
    {
        SetDeviceProfile(m_SavedProfile);
        GetHostWindow().Reset();
        ZoltkitCoreTest::TearDown();
    }

    // Changes the current profile in place of building a new one, so the fields not named here
    // keep their values.
    static void UseProfile(std::vector<std::string> schemes, bool tracking, bool storeAvailable = true)
    {
        DeviceProfile profile = GetDeviceProfile();
        profile.openableURLSchemes = std::move(schemes);
        profile.advertisingTrackingEnabled = tracking;
        // Set even when tracking is off. A missing identifier in a test is then the work of the
        // tracking flag or the attribution service, not of an empty field.
        profile.advertisingIdentifier = "6D92078A-8246-4BA4-AE5B-76104861E7DC";
        profile.storeAvailable = storeAvailable;
        SetDeviceProfile(profile);
    }

    // Copies the entries from m_OpenedBefore to the end: with a mark of 2 and three URLs in the
    // list, the result is the third alone. The mark must not exceed the list's length.
    std::vector<std::string> NewlyOpened() const
    {
        const std::vector<std::string>& all = GetOpenedURLs();
        return {all.begin() + long(m_OpenedBefore), all.end()};
    }

    // The store page's load answers on the next turn, the report runs on its thread.
    static void LoadStorePage()
    {
        // The order matters: the turn delivers the load's answer, and that answer starts the
        // report. Draining first would find no report to wait for.
        GetMainRunLoop().RunOneTurn();
        Drain();
    }

    DeviceProfile m_SavedProfile;
    // The tests that loop over cases move this mark forward at the start of each round.
    size_t m_OpenedBefore = 0;
};

TEST_F(AppLauncherTest, SmallRules)
{
    // The name is what follows the last dot, or the whole text when there is none, so an
    // identifier that ends in a dot has an empty name.
    EXPECT_EQ(ZOLTAppLauncher::getAppName("com.maker.game"), "game");
    EXPECT_EQ(ZOLTAppLauncher::getAppName("game"), "game");
    EXPECT_EQ(ZOLTAppLauncher::getAppName("com.maker."), "");
    // The check is on the text and not on its number: "0" is refused while "00" passes, although
    // both read as zero.
    EXPECT_FALSE(ZOLTAppLauncher::isValidAppID(""));
    EXPECT_FALSE(ZOLTAppLauncher::isValidAppID("0"));
    EXPECT_TRUE(ZOLTAppLauncher::isValidAppID("00"));
    UseProfile({}, false);
    EXPECT_EQ(ZOLTAppLauncher::identifierForAdvertising(), std::nullopt) << "tracking off: no identifier";
    UseProfile({}, true);
    EXPECT_EQ(ZOLTAppLauncher::identifierForAdvertising(), "6D92078A-8246-4BA4-AE5B-76104861E7DC");
}

// The launcher tries the whole bundle identifier as a scheme and also its last part, so
// "com.maker.game" is found under either "com.maker.game" or "game". The third case has the scheme
// installed and still gets the store page, because the server's "no" comes first.
TEST_F(AppLauncherTest, AnInstalledApplicationCountsOnlyWhenTheServerAllowsAsking)
{
    struct Case
    {
        std::vector<std::string> schemes;
        const char* useCanOpenURL;
        bool local;
        const char* opened; // null: the store page
    } cases[] = {
        {{"com.maker.game"}, "yes", true, "com.maker.game://"},
        {{"game"}, "yes", true, "game://"},
        {{"game"}, "no", false, nullptr},
        {{}, "yes", false, nullptr},
    };
    for (const Case& c : cases)
    {
        UseProfile(c.schemes, false);
        FixedFetcher::values = {{"useCanOpenURL", c.useCanOpenURL}};
        m_OpenedBefore = GetOpenedURLs().size();
        EXPECT_EQ(ZOLTAppLauncher::isLocalApp("com.maker.game"), c.local);
        // The store identifier "123" is a valid one, so a case that finds no installed application
        // ends at the store page and not at the promo link.
        std::shared_ptr<ZOLTAppLauncher> launcher =
            ZOLTAppLauncher::OpenApp("Game", "http://promo.test/x", "com.maker.game", "123", {});
        if (c.opened)
        {
            // No launcher comes back when a URL was opened directly, since no page is left that
            // would need one; callers must expect null here.
            EXPECT_EQ(launcher, nullptr);
            EXPECT_EQ(NewlyOpened(), std::vector<std::string>{c.opened});
        }
        else
        {
            ASSERT_NE(launcher, nullptr);
            EXPECT_EQ(GetHostWindow().PresentedViewController(), launcher->store());
            // Closes the page before the next round, so that the fourth case can't pass by finding
            // the third case's page still presented.
            launcher->closeModalView(false);
        }
    }
    // The last case left the server's answer at "yes" and the scheme is installed again, so the
    // name is the only thing here that keeps the application from being opened.
    UseProfile({"com.maker.game"}, false);
    EXPECT_NE(ZOLTAppLauncher::OpenApp("", "http://promo.test/x", "com.maker.game", "123", {}), nullptr)
        << "without a name the store page shows even for an installed application";
}

// No scheme is installed, so opening the application is ruled out, and an identifier that
// isValidAppID refuses rules out the store page. What remains is the promo link, opened as it was
// given.
TEST_F(AppLauncherTest, AnInvalidStoreIdentifierOpensTheLinkInstead)
{
    UseProfile({}, false);
    for (const char* storeId : {"0", ""})
    {
        m_OpenedBefore = GetOpenedURLs().size();
        EXPECT_EQ(ZOLTAppLauncher::OpenApp("Game", "http://promo.test/link", "com.maker.game", storeId, {}), nullptr);
        EXPECT_EQ(NewlyOpened(), std::vector<std::string>{"http://promo.test/link"});
        EXPECT_EQ(GetHostWindow().PresentedViewController(), nullptr);
    }
}

// Both the device's tracking setting and the attribution service must agree before the identifier
// joins the report. The second and third cases each switch off one of the two; the report is still
// sent, without the identifier.
TEST_F(AppLauncherTest, TheLoadedStorePageReportsTheViewWithTheAdvertisingIdentifierWhenAllowed)
{
    ZoltTestServer server;
    server.Answer("/promo", 200, "ok");
    struct Case
    {
        const char* name;
        bool tracking;
        bool sendIDFA;
        // The link's own query is kept and the identifier is added behind it: "/promo?c=1" becomes
        // "/promo?c=1&idfa=" and the identifier.
        const char* query; // what follows "/promo" in the request
    } cases[] = {
        {"tracking allowed", true, true, "?c=1&idfa=6D92078A-8246-4BA4-AE5B-76104861E7DC"},
        {"tracking not allowed", false, true, "?c=1"},
        {"attribution keeps it", true, false, "?c=1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UseProfile({}, c.tracking);
        FixedAttribution::send = c.sendIDFA;
        auto banner = std::make_shared<RecordingBanner>();
        // One server serves all the cases and keeps their requests, so each round counts from what
        // was there before: 0, then 1, then 2.
        const size_t before = server.RequestsTo("/promo").size();
        std::shared_ptr<ZOLTAppLauncher> launcher =
            ZOLTAppLauncher::OpenApp("Game", server.URL("/promo?c=1"), "com.maker.game", "42", banner);
        ASSERT_NE(launcher, nullptr);
        // The banner is told during OpenApp itself, before the store page's load has been
        // answered.
        EXPECT_EQ(banner->displays, 1);
        // The text "42" has become a number by the time the store page asks for the item.
        EXPECT_EQ(launcher->store()->RequestedItem(), 42);
        LoadStorePage();
        EXPECT_EQ(m_Log->CountContaining("modal of store successfully loaded"), 1u);
        const auto requests = server.RequestsTo("/promo");
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().target, std::string("/promo") + c.query);
        EXPECT_EQ(requests.back().Header("accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
        EXPECT_EQ(requests.back().Header("user-agent"), kHostWebViewUserAgent);
        // Looks for the identifier's first part only, so a shortened identifier in the log would
        // be caught too. This matters most in the first case, where the request does carry it.
        EXPECT_EQ(m_Log->CountContaining("6D92078A"), 0u) << "the identifier is never logged";

        // Done takes effect within the call: the window, the banner and the launcher are checked
        // with no turn of the run loop in between.
        launcher->store()->TapDone();
        EXPECT_EQ(GetHostWindow().PresentedViewController(), nullptr);
        EXPECT_EQ(banner->closes, 1);
        EXPECT_FALSE(launcher->isOpen());
        // The counts above expect exactly one message in each round, which holds only on a log
        // emptied after the last one.
        m_Log->Clear();
    }
}

// Calls the report directly with nothing but a URL, so no store page supplies an agent and the
// report falls back to its own. No drain follows the call: the request has reached the server by
// the time it returns, so a caller on the main thread would wait for the network.
TEST_F(AppLauncherTest, TheReportWithoutAnAgentNamesTheDeviceModel)
{
    ZoltTestServer server;
    server.Answer("/promo", 200, "ok");
    ZOLTAppLauncher::reportPromoViewToURL({{"url", server.URL("/promo")}});
    ASSERT_EQ(server.RequestsTo("/promo").size(), 1u);
    EXPECT_EQ(server.RequestsTo("/promo")[0].Header("user-agent"),
              "Mozilla/5.0 (iPhoneModal; CPU iPhone OS 6_0_1 like Mac OS X) AppleWebKit/536.26 (KHTML, like Gecko) "
              "Mobile/10A525");
}

TEST_F(AppLauncherTest, AStorePageThatFailsToLoadOpensTheLinkAndResigningClosesIt)
{
    // The last argument makes the store unavailable, which is what fails the load.
    UseProfile({}, false, false);
    // Only a weak pointer is kept. The returned shared pointer is gone at the end of this
    // statement, so whatever keeps the launcher alive afterwards is not the test.
    std::weak_ptr<ZOLTAppLauncher> weak = ZOLTAppLauncher::OpenApp("Game", "http://promo.test/l", "com.maker.game", "7", {});
    ASSERT_NE(weak.lock(), nullptr) << "the open store page keeps its launcher alive";
    LoadStorePage();
    EXPECT_EQ(m_Log->CountContaining("modal of store failed to load it will jump to the shortcut link"), 1u);
    EXPECT_EQ(NewlyOpened(), std::vector<std::string>{"http://promo.test/l"});
    ASSERT_NE(GetHostWindow().PresentedViewController(), nullptr) << "the page stays until the application resigns";

    // Opening the link did not close the page; this notification does. The launcher has no other
    // owner by then, so the check on the weak pointer would also catch a reference left behind by
    // the closing.
    GetDefaultNotificationCenter().Post(ApplicationEventNotificationName(ApplicationEvent::WillResignActive), nullptr);
    EXPECT_EQ(GetHostWindow().PresentedViewController(), nullptr);
    EXPECT_EQ(weak.lock(), nullptr) << "closing releases the launcher";
}
} // namespace
