/*
 * Exercises the display manager against screens the tests connect themselves, from registration
 * through surface creation and presenting to disconnection. The fixture gives every test a freshly
 * initialized manager and its own controller, and surfaces appear only when a test or an engine
 * entry point asks for one. Size requests are recorded first and take effect at a later step, so
 * the tests read the sizes on both sides of that step. The presented-frame counter outlives a
 * single manager, which is why the tests compare differences and not totals.
 */
#include "Classes/DisplayManager.h"
#include "Classes/EngineEntryPoints.h"
#include "Classes/PlatformEventQueue.h"
#include "Runtime/Graphics/Screen/ScreenManagerIPhone.h"
#include "Classes/RuvovAppController.h"
#include "Classes/ShellDisplay.h"
#include "Classes/ShellDisplaySurfaces.h"
#include "Platform/GLES/HeadlessContextGLES.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A controller whose life cycle the test puts where it needs it.
class LifeCycleController : public RuvovAppController
{
public:
    // Writes the two flags straight into the inherited state, so a test can reach any combination
    // without playing the life-cycle callbacks that would lead there.
    void SetPresentState(bool skipPresent, bool didResignActive)
    {
        m_State.skipPresent = skipPresent;
        m_State.didResignActive = didResignActive;
    }
};

class DisplayManagerTest : public testing::Test
{
protected:
    // Destroying before initializing gives the test an empty display list, which the exact display
    // counts below rely on. The manager is made without a frame sink here; a test that needs one
    // has to rebuild it.
    void SetUp() override
    {
        m_Controller.SelectRenderingAPI();
        DisplayManager::Destroy();
        DisplayManager::Initialize();
    }
    void TearDown() override { DisplayManager::Destroy(); }

    LifeCycleController m_Controller;
};

// A snapshot of the objects behind a surface, taken by value. Two equal snapshots show that a
// recreate kept the buffers; sizes and the depth format are not part of it and need their own
// checks.
struct SurfaceNames
{
    unsigned system, target, depth;
    void* engineColor;
    bool operator==(const SurfaceNames&) const = default;
};

// Dereferences the surface unchecked, so the display must already have one, for example through
// RecreateSurface.
SurfaceNames NamesOf(const DisplayConnection& display)
{
    const RuvovDisplaySurfaceGLES& s = *display.Surface();
    return {s.systemFramebuffer, s.targetFramebuffer, s.depthRenderbuffer, s.renderColorBuffer};
}

// A width or height of -1 stands for the screen's own size: Params(-1, 300) on an 800 by 600
// screen gives a target of 800 by 300.
RenderingSurfaceParams Params(int width, int height, bool depth24 = true)
{
    RenderingSurfaceParams params;
    params.renderWidth = width;
    params.renderHeight = height;
    params.depth24bit = depth24;
    return params;
}

TEST_F(DisplayManagerTest, ASecondScreenIsRegisteredWithoutASurfaceUntilAsked)
{
    DisplayManager& manager = DisplayManager::Instance();
    EXPECT_EQ(manager.DisplayCount(), 1u) << "the main screen is registered anyway";
    HostScreen* screen = ConnectTestScreen(800, 600);
    EXPECT_EQ(manager.DisplayCount(), 2u);
    ASSERT_TRUE(manager.DisplayAvailable(screen));
    EXPECT_EQ(manager.Display(screen)->Surface(), nullptr);
    int withSurface = 0;
    // The main display is in the list too, so a count of zero shows that it has no surface yet
    // either.
    manager.EnumerateDisplaysWithSurface([&](DisplayConnection&) { ++withSurface; });
    EXPECT_EQ(withSurface, 0);
    manager.ScreenDidDisconnect(screen);
    EXPECT_FALSE(manager.DisplayAvailable(screen));
}

TEST_F(DisplayManagerTest, RecreatingRebuildsOnlyWhatTheParametersChange)
{
    DisplayConnection& display = *DisplayManager::Instance().Display(ConnectTestScreen(800, 600));
    display.RecreateSurface(Params(-1, -1));
    // The reference is kept across the recreates below, so each check reads the surface's current
    // values, while the SurfaceNames copies keep the earlier ones.
    const RuvovDisplaySurfaceGLES& s = *display.Surface();
    EXPECT_EQ(s.systemWidth, 800u);
    EXPECT_EQ(s.targetHeight, 600u);
    EXPECT_NE(s.systemFramebuffer, 0u);
    EXPECT_EQ(s.targetFramebuffer, 0u) << "native size renders into the system buffer";
    const SurfaceNames first = NamesOf(display);

    EXPECT_FALSE(display.RecreateSurface(Params(-1, -1)));
    EXPECT_EQ(NamesOf(display), first) << "the same settings rebuild nothing";

    EXPECT_TRUE(display.RecreateSurface(Params(-1, 300)));
    EXPECT_EQ(s.targetWidth, 800u) << "a width of -1 keeps the screen's";
    EXPECT_EQ(s.targetHeight, 300u);
    EXPECT_NE(s.targetFramebuffer, 0u);
    EXPECT_EQ(s.systemFramebuffer, first.system) << "the screen did not change size";
    const SurfaceNames offscreen = NamesOf(display);

    // False does not mean that nothing changed: the depth format below is a new one, yet the
    // result is the same as for identical settings. In this test only the size change returns
    // true.
    EXPECT_FALSE(display.RecreateSurface(Params(-1, 300, false)));
    EXPECT_EQ(s.targetFramebuffer, offscreen.target) << "a depth change alone keeps the target";
    EXPECT_EQ(s.depthFormat, 0x81A5u); // 16-bit depth
}

TEST_F(DisplayManagerTest, ARenderingSizeRequestIsAppliedAfterTheNextPresent)
{
    DisplayConnection& display = *DisplayManager::Instance().Display(ConnectTestScreen(1024, 768));
    display.RecreateSurface(Params(-1, -1));
    display.RequestRenderingResolution(800, 600);
    EXPECT_EQ(display.Surface()->targetWidth, 1024u) << "the current frame keeps its buffers";
    // Present applies the stored request: the target goes from 1024 by 768 to 800 by 600. The
    // recreate flag is then down, but the requested size can still be read back.
    display.Present();
    EXPECT_EQ(display.Surface()->targetWidth, 800u);
    EXPECT_EQ(display.Surface()->targetHeight, 600u);
    EXPECT_FALSE(display.NeedRecreateSurface());
    EXPECT_EQ(display.RequestedRenderingWidth(), 800.0f);
    EXPECT_EQ(display.RequestedRenderingHeight(), 600.0f);
}

// Each display's surface presents to the sink the manager was made with,
// naming itself; a manager made without one only counts the frames.
TEST_F(DisplayManagerTest, EveryDisplayPresentsToTheManagersFrameSink)
{
    // Accepts every surface and notes who presented and at what size, ignoring the pixels. It
    // lives on the test's stack, so the manager holding its address has to be destroyed before the
    // test returns.
    struct RecordingSink final : PresentedFrameSink
    {
        struct Frame
        {
            const RuvovDisplaySurfaceBase* surface;
            int width, height;
        };
        bool Wants(const RuvovDisplaySurfaceBase&) const override { return true; }
        void Take(const RuvovDisplaySurfaceBase& surface, const uint8_t*, int width, int height) override
        {
            frames.push_back({&surface, width, height});
        }
        std::vector<Frame> frames;
    } sink;
    // The sink is handed over at initialization, so the fixture's manager must go first. The
    // screens are connected afterwards, since displays belong to the manager that registered them.
    DisplayManager::Destroy();
    DisplayManager::Initialize(&sink);
    DisplayConnection& first = *DisplayManager::Instance().Display(ConnectTestScreen(320, 240));
    DisplayConnection& second = *DisplayManager::Instance().Display(ConnectTestScreen(200, 100));
    first.RecreateSurface(Params(-1, -1));
    second.RecreateSurface(Params(-1, -1));
    first.Present();
    second.Present();
    ASSERT_EQ(sink.frames.size(), 2u);
    EXPECT_EQ(sink.frames[0].surface, first.SurfaceBase());
    EXPECT_EQ(sink.frames[0].width, 320);
    EXPECT_EQ(sink.frames[1].surface, second.SurfaceBase());
    EXPECT_EQ(sink.frames[1].height, 100);

    // The references first and second must not be used past this point, as their manager is gone.
    DisplayManager::Destroy();
    DisplayManager::Initialize();
    DisplayConnection& unsunk = *DisplayManager::Instance().Display(ConnectTestScreen(320, 240));
    unsunk.RecreateSurface(Params(-1, -1));
    const int before = GetDisplaySurfaceStateGLES().presentedFrames;
    unsunk.Present();
    EXPECT_EQ(GetDisplaySurfaceStateGLES().presentedFrames - before, 1);
    EXPECT_EQ(sink.frames.size(), 2u) << "a manager made without the sink does not reach it";
}
} // namespace

namespace
{
// At namespace scope because the event invoker is a lambda without captures, which can reach no
// local of the test.
std::vector<int> gDisplayTestEvents;

TEST_F(DisplayManagerTest, TheEngineAsksAboutAScreenThroughItsHandle)
{
    gDisplayTestEvents.clear();
    SetPlatformEventInvoker([](int event) { gDisplayTestEvents.push_back(event); });
    HostScreen* screen = ConnectTestScreen(800, 600);
    // Connecting only queues the event; it reaches the invoker at this dispatch. The braces in the
    // check below mean one event with the value 0, not an empty list.
    DispatchQueuedPlatformEvents();
    SetPlatformEventInvoker(nullptr);
    EXPECT_EQ(gDisplayTestEvents, std::vector<int>{0}) << "the scripts hear of the new display next frame";
    EXPECT_EQ(GetDisplayListScreens(), (std::vector<void*>{DisplayManager::Instance().MainScreen(), screen}));
    EXPECT_EQ(RuvovGetDisplayCount(), 2);

    int width = 0, height = 0;
    // A query with a side effect: the screen had no surface until its resolution was asked for.
    RuvovGetDisplaySystemResolution(screen, &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    DisplayConnection& display = *DisplayManager::Instance().Display(screen);
    ASSERT_NE(display.Surface(), nullptr) << "the first question made the surface";
    void* color = nullptr;
    RuvovGetDisplayRenderingBuffers(screen, &color, nullptr);
    EXPECT_EQ(color, display.Surface()->renderColorBuffer);

    RuvovSetDisplayRenderingResolution(screen, 400, 300);
    EXPECT_EQ(display.Surface()->targetWidth, 800u);
    display.Present();
    EXPECT_EQ(display.Surface()->targetWidth, 400u);
    RuvovGetDisplaySystemResolution(screen, &width, &height);
    EXPECT_EQ(width, 800) << "the system size stays the screen's";
}
} // namespace

namespace
{
TEST_F(DisplayManagerTest, TheMainSurfaceFollowsTheRequestedRenderingSize)
{
    // The screen manager and the engine's display hooks are set up before the view and rendering,
    // and the context is made current before the controller hears that graphics are ready. The end
    // of the test takes these down again, displays first.
    InitScreenManager(&MakeScreenManagerIPhone);
    InstallShellDisplay(); // the engine's side of the surfaces
    DisplayConnection& main = *DisplayManager::Instance().MainDisplay();
    m_Controller.AttachMainDisplay(&main);
    main.CreateView();
    main.InitRendering();
    std::string error;
    ASSERT_TRUE(main.Context()->MakeCurrent(error)) << error;
    m_Controller.CallbackGfxInited();
    const RuvovDisplaySurfaceGLES& s = *main.Surface();
    EXPECT_EQ(s.targetWidth, s.systemWidth);
    EXPECT_EQ(s.allowScreenshot, 1);

    m_Controller.RecreateGLESSurfaceIfNeeded();
    EXPECT_EQ(s.targetColorRT, 0u) << "no request: nothing changes";
    // The request waits in the screen manager until the controller's next recreate call picks it
    // up; 0 by 0 further down withdraws it.
    GetScreenManager().RequestResolution(320, 568, true, -1);
    m_Controller.RecreateGLESSurfaceIfNeeded();
    EXPECT_EQ(s.targetWidth, 320u);
    EXPECT_EQ(s.targetHeight, 568u);
    EXPECT_NE(s.targetColorRT, 0u) << "a smaller size renders off-screen";
    EXPECT_EQ(GetScreenManager().GetWidth(), 320) << "the screen is the back buffer's size";
    GetScreenManager().RequestResolution(0, 0, true, -1);
    m_Controller.RecreateGLESSurfaceIfNeeded();
    EXPECT_EQ(s.targetWidth, s.systemWidth) << "without a request the screen's size comes back";
    EXPECT_EQ(s.targetColorRT, 0u);
    DisplayManager::Destroy(); // frees the engine records while their entry points are installed
    UninstallShellDisplay();
    ReleaseScreenManager();
}
} // namespace

namespace
{
// Walks three flag combinations: a frame is counted only when neither flag is set. The main
// display needs a surface first, so that the first case has something to present.
TEST_F(DisplayManagerTest, PresentingIsSkippedWhileResignedOrAroundExtraFrames)
{
    DisplayConnection& main = *DisplayManager::Instance().MainDisplay();
    m_Controller.AttachMainDisplay(&main);
    RenderingSurfaceParams params;
    params.renderWidth = params.renderHeight = -1;
    main.RecreateSurface(params);
    struct Case
    {
        bool skip, resigned, presents;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}})
    {
        m_Controller.SetPresentState(c.skip, c.resigned);
        const int before = GetDisplaySurfaceStateGLES().presentedFrames;
        m_Controller.CallbackPresent(nullptr);
        // The two flags are printed side by side on failure, so "10" names the case with
        // skipPresent set and didResignActive clear.
        EXPECT_EQ(GetDisplaySurfaceStateGLES().presentedFrames - before, c.presents ? 1 : 0) << c.skip << c.resigned;
    }
    m_Controller.SetPresentState(false, false);
}
} // namespace

namespace
{
TEST_F(DisplayManagerTest, DisconnectingIsSafeWithOrWithoutASurfaceAndTwice)
{
    // Asking for the resolution gives one screen a surface and leaves the other bare, so both
    // kinds of disconnect are covered. With the main screen that makes three displays.
    DisplayManager& manager = DisplayManager::Instance();
    HostScreen* bare = ConnectTestScreen(320, 240);
    HostScreen* drawn = ConnectTestScreen(800, 600);
    int width = 0, height = 0;
    RuvovGetDisplaySystemResolution(drawn, &width, &height);
    ASSERT_NE(manager.Display(drawn)->Surface(), nullptr);
    EXPECT_EQ(manager.DisplayCount(), 3u);

    DisconnectTestScreen(); // the one connected last, with its surface
    EXPECT_FALSE(manager.DisplayAvailable(drawn));
    EXPECT_TRUE(manager.DisplayAvailable(bare));
    manager.ScreenDidDisconnect(drawn); // again: only the list
    EXPECT_EQ(GetDisplayListScreens(), (std::vector<void*>{manager.MainScreen(), bare}));
    DisconnectTestScreen();
    DisconnectTestScreen(); // none left: nothing
    manager.ScreenDidDisconnect(manager.MainScreen());
    EXPECT_EQ(manager.DisplayCount(), 1u) << "the device's own screen stays";
    EXPECT_NE(manager.MainDisplay(), nullptr);
}
} // namespace
