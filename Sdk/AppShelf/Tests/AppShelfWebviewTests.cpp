// The shelf's page in the host web view, driven by the "brenvik://"
// navigations a page makes: close, open an application, sounds, the
// animation's end and analytics; what the locations manager, the shelf
// delegate and analytics hear; and the page's rectangle.
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/Views/HostWindow.h"
#include "Sdk/AppShelf/Testing/ShelfTestServer.h"
#include "Sdk/AppShelf/ZOLTAppShelfWebview.h"
#include "Sdk/Vendors/AnalyticsClient.h"
#include "Sdk/Vendors/Testing/RecordedCallsMark.h"
#include "Sdk/ZoltkitCore/Testing/ZoltkitCoreFixture.h"
#include "Sdk/ZoltkitCore/ZOLTAppLauncher.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

namespace
{
// Recording listeners turn what the page reports into lines of text, so a test compares whole
// lists and notices an extra or misplaced call as well as a missing one. The fixture puts a game
// controller under the host window, sets up the service manager with analytics enabled and hands
// the same listeners to the pages it creates. Open() loads a page, Navigate() plays a navigation
// made by that page, and Events() returns the analytics sent since it was last asked. An open page
// keeps itself alive, so a test must close it, or leave it in m_Page for TearDown to close.
struct RecordingLocations : ZOLTLocationsInternalDelegate
{
    std::vector<std::string> reports;
    void onLocationLoaded(const ZOLTService*, const std::optional<std::string>& l) override { reports.push_back("loaded " + l.value_or("-")); }
    void onLocationFailed(const ZOLTService*, const std::optional<std::string>& l, const std::optional<ZoltkitError>&) override
    {
        reports.push_back("failed " + l.value_or("-"));
    }
    void onShown(const ZOLTService* reporter, const std::optional<std::string>& l) override
    {
        // The show is expected without a reporter. A non-null one would give "?shown moreApps", so
        // comparing with plain "shown moreApps" checks the null as well as the location.
        reports.push_back(std::string(reporter ? "?" : "") + "shown " + l.value_or("-"));
    }
    void onClosed(const ZOLTService* reporter, const std::optional<std::string>& l) override
    {
        reports.push_back(std::string(reporter ? "?" : "") + "closed " + l.value_or("-"));
    }
};

// Both callbacks write to one list, so their order relative to each other is checked too.
struct RecordingShelfDelegate : ZOLTAppshelfDelegate
{
    std::vector<std::string> calls;
    void onPlaySound(const std::string& path) override { calls.push_back("sound " + path); }
    void onStartAnimationEnded() override { calls.push_back("animation ended"); }
};

// The game's root controller and its view, as the provider hands it out.
class GameController : public HostViewController
{
public:
    uint32_t SupportedInterfaceOrientations() const override { return 8 | 16; }
    HostView* RootView() override { return &view; }
    HostView view{ViewRect{0, 0, 568, 320}};
};

struct GameProvider : ZOLTRootViewController
{
    GameController* controller = nullptr;
    // The cast fixes which pointer type goes into the void*, because a reader has to turn it back
    // into that same type. A null controller stays null, which the last rectangle test uses.
    void* get() override { return static_cast<HostViewController*>(controller); }
};

// A folder, a file name and a query in one path. The first test expects appshelfDir() to keep just
// the folder, "/caches/zqzolt/appshelf/more/skin".
constexpr const char* kPage = "/caches/zqzolt/appshelf/more/skin/index.html?zolt_version=1.9.1";

class AppShelfWebviewTest : public ZoltkitCoreTest
{
protected:
    void SetUp() override
    {
        ZoltkitCoreTest::SetUp();
        // The profile is global and the rectangle test changes its system version, so TearDown
        // puts this copy back.
        m_SavedProfile = GetDeviceProfile();
        GetHostWindow().Reset();
        GetHostWindow().SetRootViewController(&m_Controller);
        m_Provider->controller = &m_Controller;
        const ZoltJson configuration = MakeZoltConfiguration({{"analytics", {{"enabled", "yes"}, {"flurryKey", "k"}}}});
        ASSERT_NE(ZOLTServiceManager::setup(&configuration, nullptr, std::nullopt, nullptr), nullptr);
        // Marked after setup, so that anything sent while the services start stays out of a test's
        // first Events().
        m_AnalyticsCalls.Mark();
    }

    void TearDown() override
    {
        // Dropping m_Page alone would not end an open page, which would then live on into the next
        // test. m_Page is null here when a test has let its page go.
        if (m_Page)
            m_Page->closeWebView(std::nullopt, std::nullopt);
        m_Page.reset();
        GetMainRunLoop().Reset();
        GetHostWindow().Reset();
        SetDeviceProfile(m_SavedProfile);
        ZoltkitCoreTest::TearDown();
    }

    void Open()
    {
        m_Page = ZOLTAppShelfWebview::create(m_Locations, m_Provider, m_ShelfDelegate);
        m_Page->loadWebview(kPage, "moreApps");
        // A failed ASSERT leaves Open() but not the test that called it. Navigate() dereferences
        // this view without a check of its own.
        ASSERT_NE(m_Page->webView(), nullptr);
    }

    // Gives the web view's answer: true lets the load go ahead, false means the page took the URL
    // as a call-back.
    bool Navigate(const std::string& url) { return NavigateShelfPage(*m_Page->webView(), url); }

    // Name and parameters ("k=v,...") of the events sent, after the queues ran.
    std::vector<std::string> Events()
    {
        // Events pass through queues on their way to the client, so reading the calls before they
        // are drained could miss some.
        Drain();
        std::vector<std::string> events;
        for (const AnalyticsClientCall& call : m_AnalyticsCalls.Calls())
        {
            // One line per call: "end " in front for the end of a timed event, " (timed)" behind
            // the name when the flag is set, then the parameters. The load gives "Application
            // Shelf Usage / Duration (timed)" and the close "end Application Shelf Usage /
            // Duration".
            std::string line = (call.kind == AnalyticsClientCall::kEndTimedEvent ? "end " : "") + call.name +
                               (call.flag ? " (timed)" : "");
            for (const auto& [name, value] : call.params)
                line += " " + name + "=" + value;
            events.push_back(line);
        }
        // Moving the mark makes a second call return newer events alone. Tests also call Events()
        // and ignore the result, just to get past those of the load.
        m_AnalyticsCalls.Mark();
        return events;
    }

    RecordedCallsMark<AnalyticsClient> m_AnalyticsCalls{&GetZoltAnalyticsClient};
    DeviceProfile m_SavedProfile;
    GameController m_Controller;
    std::shared_ptr<GameProvider> m_Provider = std::make_shared<GameProvider>();
    std::shared_ptr<RecordingLocations> m_Locations = std::make_shared<RecordingLocations>();
    std::shared_ptr<RecordingShelfDelegate> m_ShelfDelegate = std::make_shared<RecordingShelfDelegate>();
    std::shared_ptr<ZOLTAppShelfWebview> m_Page;
};

TEST_F(AppShelfWebviewTest, ThePageLiesOverTheGameWithoutTouchesUntilItHasLoaded)
{
    Open();
    HostWebView& view = *m_Page->webView();
    EXPECT_EQ(view.Superview(), &m_Controller.view);
    EXPECT_EQ(view.Frame(), (ViewRect{0, 0, 568, 320}));
    EXPECT_FALSE(view.UserInteractionEnabled());
    EXPECT_FALSE(view.GetFlags().opaque);
    EXPECT_FALSE(view.GetFlags().scrollEnabled);
    EXPECT_FALSE(view.GetFlags().scalesPageToFit);
    EXPECT_TRUE(view.GetFlags().clearBackground);
    EXPECT_EQ(view.Loads().size(), 1u);
    EXPECT_EQ(m_Page->appshelfDir(), "/caches/zqzolt/appshelf/more/skin");
    EXPECT_EQ(Events(), std::vector<std::string>{"Application Shelf Usage / Duration (timed)"});

    HostView other;
    // The second view is added after the page and so lies above it. Without it the page would be
    // last in the list anyway, and the check after FinishLoad() would prove nothing.
    m_Controller.view.AddSubview(other);
    view.FinishLoad();
    EXPECT_TRUE(view.UserInteractionEnabled());
    EXPECT_EQ(m_Controller.view.Subviews().back(), &view) << "brought to the front";

    EXPECT_TRUE(Navigate("http://cdn.test/frame.html")) << "the page's own loads go ahead";
    // Checked after the load has finished and a further navigation has gone ahead, so neither may
    // add a second report.
    EXPECT_EQ(m_Locations->reports, std::vector<std::string>{"shown moreApps"}) << "one show report, no reporter";
}

TEST_F(AppShelfWebviewTest, TheCloseCallbackEndsTheUsageAndReportsTheClose)
{
    // The second case leaves out scroll and skinType, and both must then appear in the event as
    // "unknown" rather than be dropped.
    struct Case
    {
        const char* url;
        const char* closedEvent;
    } cases[] = {
        {"brenvik://appshelf?close=1&scroll=4&skinType=grid", "AppShelf Closed Scroll=4 App Shelf Skin Type=grid"},
        {"brenvik://appshelf?close=1", "AppShelf Closed Scroll=unknown App Shelf Skin Type=unknown"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        Open();
        std::weak_ptr<ZOLTAppShelfWebview> weak = m_Page;
        // The test gives up its own reference while the page is open. If the page did not hold
        // itself, the lock() below would give null.
        m_Page.reset();
        Events();
        m_Locations->reports.clear();
        // The locked reference ends with this statement, so it can't keep the page alive through
        // the close. The plain view pointer stays usable because the page is still open.
        HostWebView* view = weak.lock()->webView();
        EXPECT_FALSE(NavigateShelfPage(*view, c.url)) << "a call-back is never loaded";
        EXPECT_EQ(Events(), (std::vector<std::string>{"end Application Shelf Usage / Duration", c.closedEvent}));
        EXPECT_EQ(m_Locations->reports, std::vector<std::string>{"closed moreApps"});
        EXPECT_TRUE(m_Controller.view.Subviews().empty());
        EXPECT_EQ(weak.lock(), nullptr) << "the page lets itself go";
        // The loop turns after the checks, so the page must have been released during the
        // navigation itself, not by later work. The turn then clears the way for the next case.
        GetMainRunLoop().RunOneTurn();
    }
}

TEST_F(AppShelfWebviewTest, OpeningAnAppShowsItsStorePageAndCallBacksWaitUntilItGoes)
{
    Open();
    Events();
    EXPECT_FALSE(Navigate("brenvik://appshelf?id=com.maker.game&storeAppId=42&link=http%3A%2F%2Fpromo.test%2Fl%3Fc%3D1"
                          "&appName=Game&appNumber=2"));
    EXPECT_EQ(Events(), std::vector<std::string>{"Application Shelf - Open App App Name=Game App Number=2 "
                                                 "Total Apps Count=unknown Promo Box Type=unknown "
                                                 "App Shelf Skin Type=unknown"});
    std::shared_ptr<ZOLTAppLauncher> launcher = m_Page->appLauncher();
    ASSERT_NE(launcher, nullptr);
    ASSERT_EQ(GetHostWindow().PresentedViewController(), launcher->store());
    EXPECT_EQ(launcher->store()->RequestedItem(), 42);

    // The same close URL is sent twice in this test. While the store page is up it is still
    // swallowed, but leaves just a log line and an open page.
    EXPECT_FALSE(Navigate("brenvik://appshelf?close=1"));
    EXPECT_EQ(m_Log->CountContaining("Store is already open"), 1u);
    EXPECT_TRUE(m_Page->isOpen()) << "the close waits for the store page";

    launcher->store()->TapDone();
    // The test's own reference would keep the launcher alive. Once it is gone the page must answer
    // null, which shows that it has let go of the launcher as well.
    launcher.reset();
    EXPECT_EQ(m_Page->appLauncher(), nullptr);
    EXPECT_FALSE(Navigate("brenvik://appshelf?close=1"));
    EXPECT_FALSE(m_Page->isOpen());
}

TEST_F(AppShelfWebviewTest, SoundsAnimationAndAnalyticsCallBacks)
{
    Open();
    Events();
    const std::string skin = "/caches/zqzolt/appshelf/more/skin";
    // Of these five navigations two reach the delegate. "..%2F..%2Fsecret.mp3" unescapes to
    // "../../secret.mp3", which leaves the skin folder, "%2Fetc%2Fpasswd" becomes an absolute
    // path, and the fourth names no file. Refused or not, they all return false and are not
    // loaded.
    EXPECT_FALSE(Navigate("brenvik://playSound?soundFile=click.mp3"));
    EXPECT_FALSE(Navigate("brenvik://playSound?soundFile=..%2F..%2Fsecret.mp3"));
    EXPECT_FALSE(Navigate("brenvik://playSound?soundFile=%2Fetc%2Fpasswd"));
    EXPECT_FALSE(Navigate("brenvik://playSound"));
    EXPECT_FALSE(Navigate("brenvik://startAnimationEnded"));
    EXPECT_EQ(m_ShelfDelegate->calls, (std::vector<std::string>{"sound " + skin + "/click.mp3", "animation ended"}));

    // event_name becomes the event's name and is not repeated among the parameters. A missing or
    // an empty name sends nothing, and an unknown host is swallowed without closing the page.
    EXPECT_FALSE(Navigate("brenvik://analytics?event_name=Banner%20Tap&slot=3"));
    EXPECT_FALSE(Navigate("brenvik://analytics?slot=3"));
    EXPECT_FALSE(Navigate("brenvik://analytics?event_name=&slot=3"));
    EXPECT_FALSE(Navigate("brenvik://unknown?x=1"));
    EXPECT_EQ(Events(), std::vector<std::string>{"Banner Tap slot=3"});
    EXPECT_TRUE(m_Page->isOpen());
}

TEST_F(AppShelfWebviewTest, InLandscapeBeforeSystem8TheRectangleTurns)
{
    // The root view is 568 by 320 throughout. Under 7.1 orientation 3 swaps the sides to 320 by
    // 568 and orientation 1 leaves them; under 8.0 orientation 4 leaves them too.
    struct Case
    {
        const char* version;
        int orientation;
        ViewRect rect;
    } cases[] = {
        {"7.1", 3, {0, 0, 320, 568}},
        {"7.1", 1, {0, 0, 568, 320}},
        {"8.0", 4, {0, 0, 568, 320}},
    };
    for (const Case& c : cases)
    {
        DeviceProfile profile = GetDeviceProfile();
        profile.systemVersion = c.version;
        SetDeviceProfile(profile);
        GetHostWindow().SetInterfaceOrientation(c.orientation);
        // Created after the version and orientation are set, and never loaded: the rectangle can
        // be asked for without a web view.
        m_Page = ZOLTAppShelfWebview::create(m_Locations, m_Provider, m_ShelfDelegate);
        EXPECT_EQ(m_Page->getWebviewRect(), c.rect) << c.version << " " << c.orientation;
        m_Page->closeWebView(std::nullopt, std::nullopt);
    }
    // The provider now hands out null, so there is no view to measure. This last page stays in
    // m_Page for TearDown to close.
    m_Provider->controller = nullptr;
    m_Page = ZOLTAppShelfWebview::create(m_Locations, m_Provider, m_ShelfDelegate);
    EXPECT_EQ(m_Page->getWebviewRect(), ViewRect{}) << "no view: an empty rectangle";
}
} // namespace
