/*
 * Checks the web view plug-in through its script entry points, against a fake root view at scale
 * 2. WebViewFrame is tested alone, as a pure function of bounds, scale and margins. The fixture
 * stops the shell services around each of its tests, as the tests count on starting with no pages
 * and no callback target. Messages to scripts are observed by counting what waits in the plug-in
 * queue, which therefore has to be emptied between checks.
 */
#include "Classes/Plugins/WebView/RuvovWebViewIosPlugin.h"
#include "Classes/Plugins/WebView/WebViewPluginEntryPoints.h"

#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Classes/ShellServices.h"
#include "Platform/Application/Views/HostWindow.h"
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
// The window's root controller, with a root view of 320 x 480 points.
class RootController : public HostViewController
{
public:
    // The size is in points and independent of the scale, which affects only how margins in pixels
    // are converted.
    explicit RootController(double scale) : m_View({0, 0, 320, 480}, scale) {}
    uint32_t SupportedInterfaceOrientations() const override { return 2; }
    HostView* RootView() override { return &m_View; }
    HostView m_View;
};

class WebViewPluginTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GetHostWindow().Reset();
        GetHostWindow().SetRootViewController(&m_Root);
        StopShellServices();
    }
    void TearDown() override
    {
        // The services stop while the window still has its root view, so pages left open by a test
        // can be removed in the normal way. The queue is emptied after that.
        StopShellServices();
        DeliverQueuedMessages(GetPluginMessageQueue()); // nothing reaches a later test
        GetHostWindow().Reset();
    }
    // At scale 2 a mix-up of pixels and points shows in the frames, which scale 1 would hide.
    RootController m_Root{2.0};
};
} // namespace

TEST(WebViewFrameTest, MarginsArePixelsAndTheFrameIsInPoints)
{
    struct Case
    {
        const char* what;
        double scale;
        int left, top, right, bottom;
        ViewRect frame;
    };
    const ViewRect bounds{0, 0, 320, 480};
    // In the odd case the width loses (1 + 2) / 2 = 1.5 and the height 1 / 2 = 0.5, while the
    // origin moves by 0.5 both ways. Two INT_MAX margins add up to 4294967294, too much for a
    // 32-bit int; the sides end at 0, yet the origin keeps the full margin. Margins of -10 on both
    // sides widen 320 to 340.
    const Case cases[] = {
        {"no margins cover the view", 2, 0, 0, 0, 0, {0, 0, 320, 480}},
        {"on a 2x screen pixels are halved", 2, 20, 40, 20, 40, {10, 20, 300, 440}},
        {"on a 1x screen pixels are points", 1, 10, 0, 30, 80, {10, 0, 280, 400}},
        {"odd sums divide as floats", 2, 1, 1, 2, 0, {0.5, 0.5, 318.5, 479.5}},
        {"margins wider than the view", 1, 200, 0, 200, 0, {200, 0, 0, 480}},
        {"margins taller than the view", 2, 0, 600, 0, 600, {0, 300, 320, 0}},
        {"the largest margins do not wrap", 1, INT_MAX, INT_MAX, INT_MAX, INT_MAX, {double(INT_MAX), double(INT_MAX), 0, 0}},
        {"negative margins grow the view", 1, -10, 0, -10, 0, {-10, 0, 340, 480}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebViewFrame(bounds, c.scale, c.left, c.top, c.right, c.bottom), c.frame) << c.what;
}

TEST_F(WebViewPluginTest, AShownPageLiesOnTopOfTheRootViewAsATransparentStillView)
{
    ruvovWebViewIosPlugin_Show("http://example.org/page", 20, 40, 20, 40);
    ruvovWebViewIosPlugin_ShowFromString("<b>later</b>", 0, 0, 0, 0);
    const auto& views = RuvovWebViewIosPlugin::instance().WebViews();
    ASSERT_EQ(views.size(), 2u);
    // The pages must be subviews in the order they were shown, so the later one lies above the
    // earlier one.
    EXPECT_EQ(m_Root.m_View.Subviews(), (std::vector<HostView*>{views[0].get(), views[1].get()}));
    // The margins halve to 10 and 20 points, so the width is 320 - 20 = 300 and the height 480 -
    // 40 = 440.
    EXPECT_EQ(views[0]->Frame(), (ViewRect{10, 20, 300, 440}));
    EXPECT_EQ(views[0]->Loads(), (std::vector<HostWebLoad>{{HostWebLoad::Kind::Request, "http://example.org/page"}}));
    EXPECT_EQ(views[1]->Loads(), (std::vector<HostWebLoad>{{HostWebLoad::Kind::HTMLString, "<b>later</b>"}}));
    const HostWebView::Flags& flags = views[0]->GetFlags();
    // The links and addresses detectors combined.
    EXPECT_EQ(flags.dataDetectorTypes, 6);
    EXPECT_FALSE(flags.scalesPageToFit);
    EXPECT_FALSE(flags.multipleTouchEnabled);
    EXPECT_FALSE(flags.opaque);
    EXPECT_FALSE(flags.scrollEnabled);
    EXPECT_TRUE(flags.clearBackground);
    EXPECT_EQ(views[0]->Delegate(), &RuvovWebViewIosPlugin::instance());

    // Destroys both pages, so views[0] and flags refer to nothing from here on. Only the vector
    // itself is still read.
    ruvovWebViewIosPlugin_Hide();
    EXPECT_TRUE(RuvovWebViewIosPlugin::instance().WebViews().empty());
    // Checked as well as the plug-in's own list, because a page dropped from the list but left in
    // the root view would be a dangling subview.
    EXPECT_TRUE(m_Root.m_View.Subviews().empty());
}

TEST_F(WebViewPluginTest, BadTextsGiveAnEmptyPageAndNoRootViewGivesNone)
{
    // A text that is no URL and a null text both still open a page, which must stay without a load
    // and take its place in the list.
    ruvovWebViewIosPlugin_Show("not a url", 0, 0, 0, 0);
    ruvovWebViewIosPlugin_Show(nullptr, 0, 0, 0, 0);
    const auto& views = RuvovWebViewIosPlugin::instance().WebViews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_TRUE(views[0]->Loads().empty());
    EXPECT_TRUE(views[1]->Loads().empty());

    GetHostWindow().SetRootViewController(nullptr);
    ruvovWebViewIosPlugin_ShowFromString("<p/>", 0, 0, 0, 0);
    // Still 2: without a root view no page is added, and the pages opened before are kept.
    EXPECT_EQ(RuvovWebViewIosPlugin::instance().WebViews().size(), 2u);
}

TEST_F(WebViewPluginTest, NavigationsFollowTheCallbackAndMailtoRules)
{
    struct Case
    {
        const char* url;
        WebNavigationType type;
        bool loads;
        size_t messages;  // queued for the scripts
    };
    // The same callback address is sent only for a click; for the other two types it loads and
    // queues nothing. The mailto address is refused for a click and otherwise, again with no
    // message. The upper-case scheme shows that the prefix match respects case, so that link is
    // followed like an ordinary one.
    const Case cases[] = {
        {"callback://score?value=5", WebNavigationType::LinkClicked, false, 1},
        {"callback://score?value=5", WebNavigationType::Other, true, 0},
        {"callback://score?value=5", WebNavigationType::FormSubmitted, true, 0},
        {"mailto:someone@example.org", WebNavigationType::LinkClicked, false, 0},
        {"mailto:someone@example.org", WebNavigationType::Other, false, 0},
        {"http://example.org/next", WebNavigationType::LinkClicked, true, 0},
        {"CALLBACK://upper", WebNavigationType::LinkClicked, true, 0},
    };
    ruvovWebViewIosPlugin_SetCallback("Receiver", "OnWebCallback");
    ruvovWebViewIosPlugin_Show("http://example.org/", 0, 0, 0, 0);
    // This reference holds through the loop, since nothing there hides the pages.
    HostWebView& view = *RuvovWebViewIosPlugin::instance().WebViews().front();
    for (const Case& c : cases)
    {
        // Empties the queue first, so that the count below covers this navigation alone and not a
        // message from the case before.
        DeliverQueuedMessages(GetPluginMessageQueue());
        EXPECT_EQ(view.Navigate(c.url, c.type), c.loads) << c.url << " " << int(c.type);
        EXPECT_EQ(GetPluginMessageQueue().GetCount(), c.messages) << c.url << " " << int(c.type);
    }
}

TEST_F(WebViewPluginTest, TheCallbackTargetStaysUntilSetAgain)
{
    EXPECT_EQ(RuvovWebViewIosPlugin::instance().mCallbackGameObject(), "");
    ruvovWebViewIosPlugin_SetCallback("A", "M");
    // Hiding the pages must not forget the target, so a page shown later reports to the same
    // object and method.
    ruvovWebViewIosPlugin_Hide();
    EXPECT_EQ(RuvovWebViewIosPlugin::instance().mCallbackGameObject(), "A");
    EXPECT_EQ(RuvovWebViewIosPlugin::instance().mCallbackMethod(), "M");
    // Null texts are taken as empty ones, which is how a script clears the target.
    ruvovWebViewIosPlugin_SetCallback(nullptr, nullptr);
    EXPECT_EQ(RuvovWebViewIosPlugin::instance().mCallbackGameObject(), "");
}

TEST(WebViewEntryPointsTest, TheFourEntriesResolveByTheirExactNames)
{
    // The entry points must be installed and the internal calls registered before names can be
    // resolved.
    InstallWebViewPluginEntryPoints();
    RegisterAllInternalCalls();
    // An empty list means that the check found no entry to complain about.
    EXPECT_EQ(CheckWebViewPluginEntryPoints(), std::vector<std::string>{});
    ScriptRuntime::AnyFunction found = nullptr;
    // Differs from the real entry only in the lower-case "show", so a lookup that ignored case
    // would find a function here.
    ScriptRuntime::ResolveInternalCall("ruvovWebViewIosPlugin_show", typeid(void (*)()), found);
    EXPECT_EQ(found, nullptr);
}
