/*
 * Drives the shell's app controller through launch, splash, first level, orientation changes,
 * touches and the host keyboard, with recording functions in place of the engine. The recorded
 * calls carry what the shell showed at that moment, so comparing gViewCalls checks the order of
 * events together with the state behind them. After launch, CheckOrientationRequest carries out a
 * requested orientation, while a turn of the device acts inside SetDeviceOrientation. The screen
 * manager, the shell display and the run loop are shared by the process, so the fixture sets them
 * up and clears them around each test; observers are removed by the tests themselves.
 */
#include "Classes/AppShell.h"
#include "Classes/ApplicationRunHooks.h"
#include "Classes/DisplayManager.h"
#include "Classes/EngineEntryPoints.h"
#include "Classes/PlayerRun.h"
#include "Classes/RuvovAppController.h"
#include "Classes/ShellDisplay.h"
#include "Classes/ShellServices.h"
#include "Classes/ShellListeners.h"
#include "Classes/SplashScreen.h"
#include "Platform/Application/Application.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/KeyboardDelegate.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/TouchTable.h"
#include "Platform/Application/ContentOrientation.h"
#include "Platform/Application/Testing/SystemVersionScope.h"
#include "Platform/Application/Views/HostWindow.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Graphics/Screen/ScreenManagerIPhone.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace
{
// The recording stand-in for the player functions, and what the shell
// shows while each call is made.
std::vector<std::string> gViewCalls;

void ViewCall(const std::string& name) { gViewCalls.push_back(name); }

// Read at the moment of the call, as the splash may be gone by the time the test compares. Without
// a controller the suffix is empty.
std::string SplashState()
{
    const RuvovAppController* controller = GetAppController();
    return controller && controller->SplashScreenShown() ? " (splash)" : "";
}

AppShellPlayerFunctions ViewRecordingPlayerFunctions()
{
    // Only the level load and the loop record themselves. The other functions that return a bool
    // report success, so that the shell carries on with its start.
    AppShellPlayerFunctions f;
    f.initEngineNoGraphics = [](const std::string&, const std::string&) { return true; };
    f.initializeGfxDevice = [] { return true; };
    f.initEngineGraphics = [] { return true; };
    f.loadFirstLevel = [] { ViewCall("loadFirstLevel" + SplashState()); };
    f.playerLoop = [] {
        // skipPresent is set while the shell runs a frame that is not to be seen, and reading it
        // here tells that frame from a shown one.
        const RuvovAppController* controller = GetAppController();
        const bool hidden = controller && controller->State().skipPresent;
        ViewCall(std::string(hidden ? "hidden loop" : "loop") + SplashState());
    };
    f.setPause = [](int) {};
    f.getPauseState = [] { return 0; };
    f.setFocus = [](bool) {};
    f.cleanup = [](bool, bool) { return true; };
    f.staticDestroy = [] {};
    return f;
}

// A controller driving the recording stand-in instead of the engine.
class ViewRecordingController : public RuvovAppController
{
public:
    ViewRecordingController() { SetPlayerFunctions(ViewRecordingPlayerFunctions()); }
};

class ViewHandlingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gViewCalls.clear();
        GetMainRunLoop().Reset();
        // The screen manager comes first and the shell's display and services after it; TearDown
        // takes them away in the opposite order.
        InitScreenManager(&MakeScreenManagerIPhone);
        InstallShellDisplay();
        // What the engine's start installs of the shell: the rotation requests reach it.
        InstallShellEngineServices(MakeShellEngineServices());
    }
    void TearDown() override
    {
        // The displays made by a launch go first, while the screen manager still exists.
        DisplayManager::Destroy();
        InstallShellEngineServices({});
        UninstallShellDisplay();
        ReleaseScreenManager();
        GetMainRunLoop().Reset();
    }

    // Launched and with its graphics up, as the start of the first activation leaves it.
    void LaunchWithSurface(RuvovAppController& controller)
    {
        // Launch makes the view and the main display, and InitRendering the context, which has to
        // be current before CallbackGfxInited. A failed ASSERT leaves only this helper, not the
        // test.
        controller.DidFinishLaunching({});
        DisplayConnection& main = *controller.MainDisplay();
        main.InitRendering();
        std::string error;
        ASSERT_TRUE(main.Context()->MakeCurrent(error)) << error;
        controller.CallbackGfxInited();
    }

    // Starts with the version the device profile reports, and a test picks another with Use. The
    // version decides which root controller a landscape request gets.
    SystemVersionScope m_System{GetDeviceProfile().systemVersion};
};

using ViewCalls = std::vector<std::string>;

TEST_F(ViewHandlingTest, TheSplashCoversTheFirstLevelAndGoesBeforeTheFirstFrame)
{
    // Orientation 1 is portrait, 3 landscape left and 4 landscape right, as the root controllers
    // expected in these tests show.
    GetScreenManager().RequestOrientation(1);
    struct GameUIRecorder final : ApplicationRunHooks
    {
        void GameUIShown() override { ViewCall("gameUI" + SplashState()); }
    } hooks;
    ViewRecordingController controller;
    controller.SetRunHooks(&hooks);
    controller.SetFrameLimit(2);
    try
    {
        // The run returns by itself once two frames are counted. A shell exit would arrive as an
        // exception and fail the test.
        RunApplicationMain(controller);
    }
    catch (const AppShellExitRequest&)
    {
        FAIL() << "the run ends without a shell exit";
    }
    // The game view's own two frames (one unseen), then the display link's.
    EXPECT_EQ(gViewCalls, (ViewCalls{"loadFirstLevel (splash)", "gameUI", "hidden loop", "loop", "loop"}));
    // There are three loop calls but two frames: the hidden one is not counted.
    EXPECT_EQ(controller.GetFramesRun(), 2);
    ASSERT_NE(controller.View(), nullptr);
    EXPECT_FALSE(controller.ActivityIndicatorShown()) << "no style in the bundle: no indicator";
}

// The run's hooks: the game view once, the input step before every frame the
// controller runs (the run itself skips the unseen one), the device's events
// before each display-link repaint.
TEST_F(ViewHandlingTest, TheRunHooksHearTheGameViewTheInputStepsAndTheDeviceEvents)
{
    GetScreenManager().RequestOrientation(1);
    struct HookRecorder final : ApplicationRunHooks
    {
        void ProcessTouches() override { ViewCall("touches"); }
        void DeviceEvents() override { ViewCall("device"); }
        void GameUIShown() override { ViewCall("gameUI"); }
    } hooks;
    ViewRecordingController controller;
    controller.SetRunHooks(&hooks);
    controller.SetFrameLimit(2);
    RunApplicationMain(controller);
    // The hidden frame gets the input step but no device events. Each of the two shown frames gets
    // both, the device events first, so what they bring in is there for the same frame's input
    // step.
    EXPECT_EQ(gViewCalls, (ViewCalls{"loadFirstLevel (splash)", "gameUI", "touches", "hidden loop", "device",
                                     "touches", "loop", "device", "touches", "loop"}));
}

TEST_F(ViewHandlingTest, LaunchMakesTheViewAtTheScreenSizeUnderTheRequestedRootController)
{
    struct Case
    {
        bool ios80;
        int requested;
        std::optional<ViewControllerKind> root;
    };
    // On 7.1 a landscape request still gets the autorotating controller, while on 8.0 it gets one
    // fixed to that side. Request 7 gets no controller and a logged message, and yet the view is
    // made at the screen's size.
    for (const Case& c : {Case{false, 3, ViewControllerKind::Autorotating},
                          Case{true, 3, ViewControllerKind::LandscapeLeftOnly},
                          Case{true, 5, ViewControllerKind::Autorotating}, Case{true, 7, std::nullopt}})
    {
        m_System.Use(c.ios80 ? "8.0" : "7.1");
        GetScreenManager().RequestOrientation(c.requested);
        // The display is dropped so that each case launches with a connection of its own.
        DisplayManager::Destroy();
        ViewRecordingController controller;
        LogCapture log;
        controller.DidFinishLaunching({});
        EXPECT_EQ(controller.RootController(), c.root) << c.ios80 << " " << c.requested;
        // Both sides are bools: the message has to be there exactly when no root controller is
        // expected.
        EXPECT_EQ(log.Text().find(kBadScreenOrientation) != std::string::npos, !c.root) << log.Text();
        ASSERT_NE(controller.View(), nullptr);
        const HostScreen& screen = *controller.MainDisplay()->Screen();
        EXPECT_EQ(controller.View()->Bounds().width, screen.width);
        EXPECT_EQ(controller.View()->Bounds().height, screen.height);
        EXPECT_TRUE(controller.SplashScreenShown());
    }
}

TEST_F(ViewHandlingTest, ALandscapeRequestTurnsTheViewAndRecreatesTheSurfaceAtTheNewSize)
{
    m_System.Use("8.0");
    GetScreenManager().RequestOrientation(1);
    ViewRecordingController controller;
    LaunchWithSurface(controller);
    // The reference is kept across the turn and shows the new sizes afterwards, so the old ones
    // have to be copied now. A surface of 640 x 1136 would then read 1136 x 640.
    const RuvovDisplaySurfaceGLES& s = *controller.MainDisplay()->Surface();
    const unsigned portraitWidth = s.systemWidth, portraitHeight = s.systemHeight;
    ASSERT_LT(portraitWidth, portraitHeight);

    controller.ShowGameUI();
    ASSERT_TRUE(controller.State().appReady);
    EXPECT_EQ(gViewCalls, (ViewCalls{"hidden loop", "loop"})) << "the game view comes up with one frame unseen, one shown";
    EXPECT_EQ(controller.GetFramesRun(), 1);
    gViewCalls.clear();

    std::vector<std::string> posted;
    NotificationCenter& center = GetDefaultNotificationCenter();
    // Both observers are registered under the address of posted, so one RemoveObserver call takes
    // both away. That has to happen before posted goes out of scope, since the lambda holds a
    // reference to it.
    for (const char* name : {kRuvovViewWillRotate, kRuvovViewDidRotate})
        center.AddObserver(&posted, name, [&](const Notification& n) { posted.push_back(n.name); });
    GetScreenManager().RequestOrientation(3);
    controller.CheckOrientationRequest();
    center.RemoveObserver(&posted);

    EXPECT_EQ(posted, (std::vector<std::string>{kRuvovViewWillRotate, kRuvovViewDidRotate}));
    EXPECT_EQ(controller.View()->ContentOrientation(), 3);
    EXPECT_EQ(controller.RootController(), ViewControllerKind::LandscapeLeftOnly);
    EXPECT_EQ(controller.StatusBarOrientation(), 3);
    EXPECT_EQ(s.systemWidth, portraitHeight);
    EXPECT_EQ(s.systemHeight, portraitWidth);
    EXPECT_EQ(s.targetWidth, portraitHeight);
    EXPECT_EQ(GetScreenManager().GetWidth(), int(portraitHeight)) << "the engine's screen follows the surface";
    EXPECT_EQ(gViewCalls, (ViewCalls{"hidden loop", "loop"})) << "one frame unseen, then one shown";
    EXPECT_FALSE(controller.State().skipPresent);
    EXPECT_FALSE(controller.View()->Surface().RecreateView());

    gViewCalls.clear();
    // The request still reads 3, so a check that didn't compare it with the orientation in force
    // would turn and draw again.
    controller.CheckOrientationRequest();
    controller.RecreateGLESSurfaceIfNeeded();
    EXPECT_TRUE(gViewCalls.empty()) << "the orientation in force asks for nothing";
}

TEST_F(ViewHandlingTest, AnAutoRotationRequestInstallsTheAutorotatingControllerOnce)
{
    m_System.Use("8.0");
    GetScreenManager().RequestOrientation(1);
    ViewRecordingController controller;
    LaunchWithSurface(controller);
    ASSERT_EQ(controller.RootController(), ViewControllerKind::PortraitOnly);
    // Switching to auto rotation changes the root controller but leaves the view where it is, at
    // 1, until the device turns.
    GetScreenManager().RequestOrientation(kAutoRotation);
    controller.CheckOrientationRequest();
    EXPECT_EQ(controller.RootController(), ViewControllerKind::Autorotating);
    EXPECT_TRUE(controller.AutorotatingControllerActive());
    EXPECT_EQ(controller.View()->ContentOrientation(), 1) << "the host rotates from here";
    // A fixed request takes auto rotation off again and brings a controller for that side alone.
    GetScreenManager().RequestOrientation(4);
    controller.CheckOrientationRequest();
    EXPECT_FALSE(controller.AutorotatingControllerActive());
    EXPECT_EQ(controller.RootController(), ViewControllerKind::LandscapeRightOnly);
}

TEST_F(ViewHandlingTest, DeviceTurnsReachTheEngineViewWhereTheEnabledOrientationsAllow)
{
    m_System.Use("8.0");
    GetScreenManager().RequestOrientation(kAutoRotation);
    ViewRecordingController controller;
    LaunchWithSurface(controller);
    controller.ShowGameUI();
    ASSERT_EQ(controller.RootController(), ViewControllerKind::Autorotating);
    ASSERT_TRUE(controller.AutorotatingControllerActive());
    const ViewSize portrait = controller.View()->Bounds();
    ASSERT_LT(portrait.width, portrait.height);
    const RuvovDisplaySurfaceGLES& s = *controller.MainDisplay()->Surface();

    std::vector<std::string> posted;
    NotificationCenter& center = GetDefaultNotificationCenter();
    for (const char* name : {kRuvovViewWillRotate, kRuvovViewDidRotate, kRuvovMainViewWillAppear,
                             kRuvovMainViewDidAppear, kRuvovMainViewWillDisappear, kRuvovMainViewDidDisappear})
        center.AddObserver(&posted, name, [&](const Notification& n) { posted.push_back(n.name); });
    // Each of the four orientations is set, on or off, so nothing remains of an earlier case. With
    // 1 | 4, orientations 1 and 3 are allowed and 2 and 4 are not.
    auto enable = [](int bits) {
        for (int o = 1; o <= 4; ++o)
            GetScreenManager().SetAllowedOrientation(OrientationBit(o), (bits & int(OrientationBit(o))) != 0);
    };
    const std::vector<std::string> turned{kRuvovViewWillRotate, kRuvovViewDidRotate};
    struct Case
    {
        int enabledBits;  // engine bits: 1 portrait, 2 upside down, 4 landscape left, 8 landscape right
        int device;
        int content;      // the view's orientation after the turn
        bool swapped;     // landscape bounds, a new surface and its two frames
    };
    // The last three cases turn to an orientation whose bit is missing: device 4 needs bit 8,
    // which 1 | 4 lacks, so the view stays at 1.
    const Case cases[] = {
        {1 | 2 | 4 | 8, 3, 3, true},
        {1 | 2 | 4 | 8, 4, 4, true},
        {1 | 2 | 4 | 8, 2, 2, false},
        {1 | 4, 3, 3, true},
        {1 | 4, 4, 1, false},   // refused
        {1, 3, 1, false},       // refused
        {1 | 8, 2, 1, false},   // refused
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.enabledBits) + " to " + std::to_string(c.device));
        // Every case starts upright with all orientations allowed and then gets its own set, so
        // its turn does not depend on the case before.
        enable(1 | 2 | 4 | 8);
        GetHostWindow().SetDeviceOrientation(1);
        ASSERT_EQ(controller.View()->ContentOrientation(), 1);
        enable(c.enabledBits);
        GetMainRunLoop().RunOneTurn(); // the screen manager's attempts: the device is upright
        posted.clear();
        gViewCalls.clear();
        GetHostWindow().SetDeviceOrientation(c.device);
        // No case turns the device to 1, so a view at 1 means the turn was refused.
        const bool refused = c.content == 1;
        EXPECT_EQ(posted, refused ? std::vector<std::string>{} : turned);
        EXPECT_EQ(controller.View()->ContentOrientation(), c.content);
        EXPECT_EQ(RuvovCurrentOrientation(), c.content);
        EXPECT_EQ(controller.StatusBarOrientation(), refused ? 1 : c.device);
        const ViewSize bounds = controller.View()->Bounds();
        // Upside down counts as a turn and posts both notifications, but the bounds keep their
        // shape, so no frame is drawn for it.
        EXPECT_EQ(bounds.width, c.swapped ? portrait.height : portrait.width);
        EXPECT_EQ(bounds.height, c.swapped ? portrait.width : portrait.height);
        EXPECT_EQ(int(s.systemWidth), int(bounds.width)) << "the surface follows the turned view";
        EXPECT_EQ(gViewCalls, (c.swapped ? ViewCalls{"hidden loop", "loop"} : ViewCalls{}));
        EXPECT_FALSE(controller.View()->Surface().RecreateView());
        // The orientation the device turned to is in force: the next check asks for nothing.
        gViewCalls.clear();
        controller.CheckOrientationRequest();
        controller.RecreateGLESSurfaceIfNeeded();
        EXPECT_TRUE(gViewCalls.empty());
    }

    // Enabling a refused orientation turns to it through the screen manager's request.
    enable(1);
    // The device is put upright and then to 4, which is refused with only portrait allowed. It
    // stays at 4, ready for the moment that orientation is enabled.
    GetHostWindow().SetDeviceOrientation(1);
    GetHostWindow().SetDeviceOrientation(4);
    ASSERT_EQ(controller.View()->ContentOrientation(), 1);
    posted.clear();
    // Enabling only schedules the attempt; the next turn of the run loop carries it out.
    GetScreenManager().SetAllowedOrientation(OrientationBit(4), true);
    EXPECT_TRUE(posted.empty()) << "not inside the frame that enabled it";
    GetMainRunLoop().RunOneTurn();
    EXPECT_EQ(posted, turned);
    EXPECT_EQ(controller.View()->ContentOrientation(), 4);

    // A fixed request swaps the root: the old controller disappears around
    // the new one appearing, inside the view's turn.
    posted.clear();
    GetScreenManager().RequestOrientation(1);
    controller.CheckOrientationRequest();
    EXPECT_EQ(posted, (std::vector<std::string>{kRuvovViewWillRotate, kRuvovMainViewWillDisappear,
                                                kRuvovMainViewWillAppear, kRuvovMainViewDidDisappear,
                                                kRuvovMainViewDidAppear, kRuvovViewDidRotate}));
    EXPECT_EQ(controller.RootController(), ViewControllerKind::PortraitOnly);
    // The kind alone would not show a swap that never reached the window, so the two controllers
    // are compared themselves.
    EXPECT_EQ(GetHostWindow().RootViewController(), controller.RootViewController());
    posted.clear();
    GetHostWindow().SetDeviceOrientation(3);
    EXPECT_TRUE(posted.empty()) << "the portrait-only controller refuses every turn";
    center.RemoveObserver(&posted);
}

TEST_F(ViewHandlingTest, TheSplashIsTheWindowsRootUntilTheGameViewShows)
{
    GetScreenManager().RequestOrientation(1);
    m_System.Use("8.0");
    ViewRecordingController controller;
    LogCapture log;
    LaunchWithSurface(controller);
    const SplashScreenController* splash = controller.SplashController();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(GetHostWindow().RootViewController(), splash);
    // The default device (640x1136 pixels, one point each) has no size of
    // its own; the bundle has no image, so the view stays empty.
    EXPECT_EQ(splash->Screen().imageName, "LaunchImage-700");
    EXPECT_NE(log.Text().find("Splash screen: LaunchImage-700.png (not in the bundle: an empty view)\n"),
              std::string::npos)
        << log.Text();
    // ShowGameUI gives the window the game's root and lets the splash go, so the pointer splash is
    // not to be used after it.
    controller.ShowGameUI();
    EXPECT_EQ(controller.SplashController(), nullptr);
    EXPECT_EQ(GetHostWindow().RootViewController(), controller.RootViewController());
    EXPECT_FALSE(controller.ActivityIndicatorShown());
}

TEST_F(ViewHandlingTest, ThePlayersViewTakesTouchesAndTheHostKeyboard)
{
    GetScreenManager().RequestOrientation(1);
    ViewRecordingController controller;
    controller.DidFinishLaunching({});
    RegisterPlayerViews(*controller.View());
    const ViewSize bounds = controller.View()->Bounds();

    // A touch of the engine view is measured in the engine view's bounds.
    TouchTable& touches = GetTouchTable();
    touches.SetScreenSize(float(bounds.width), float(bounds.height));
    PlatformTouch touch;
    // The address only has to be unique, and it is the same one as in the list of all current
    // touches.
    touch.identity = &touch;
    touch.view = controller.View();
    touch.phase = 0;
    touch.viewWidth = touch.viewHeight = 1; // not the engine view's size
    touch.x = touch.y = 0.5f;
    // Half way across and a quarter of the way down. The touch table counts y from the bottom, so
    // in a view 1136 high 284 becomes 852.
    touch.engineX = float(bounds.width) / 2;
    touch.engineY = float(bounds.height) / 4;
    const void* all[] = {&touch};
    touches.UpdateTouches(std::span(&touch, 1), all);
    touches.ProcessTouchesForFrame();
    TouchRecord record;
    ASSERT_TRUE(touches.GetActiveTouch(0, record));
    EXPECT_FLOAT_EQ(record.positionX, float(bounds.width) / 2);
    EXPECT_FLOAT_EQ(record.positionY, float(bounds.height) * 3 / 4) << "not the touch's own view";

    // The host keyboard comes up at the view's bottom one turn after focus.
    RuvovKeyboardShow(0, true, false, false, false, "", "");
    // Two turns are needed: the first gives the field focus, the second brings up the keyboard.
    GetMainRunLoop().RunOneTurn();
    GetMainRunLoop().RunOneTurn();
    // The rectangle counts from the top, so the keyboard's upper edge is the view's height less
    // its own.
    const KeyboardRect expected{0, float(bounds.height) - kPlayerHostKeyboardHeight, float(bounds.width),
                                kPlayerHostKeyboardHeight};
    EXPECT_EQ(KeyboardDelegate::Instance().area, expected);
    // The keyboard is finished and given a turn before the view is unregistered and the services
    // stop. All of these are shared by the process and would otherwise reach into the next test.
    FinishOnScreenKeyboard(false);
    GetMainRunLoop().RunOneTurn();
    UnregisterPlayerViews(controller.View());
    StopPlatformServices();
    KeyboardDelegate::Destroy();
}
} // namespace

TEST_F(ViewHandlingTest, ViewAnimationsAreOffFromLaunchUntilTheGameViewShowsAndBackOnAfterATurn)
{
    m_System.Use("8.0");
    GetScreenManager().RequestOrientation(kAutoRotation);
    // Turned on beforehand, so that finding them off shows the launch did it.
    GetHostWindow().SetAnimationsEnabled(true);
    ViewRecordingController controller;
    LaunchWithSurface(controller);
    EXPECT_FALSE(GetHostWindow().AnimationsEnabled()) << "the view hierarchy is made without animations";
    controller.ShowGameUI();
    EXPECT_TRUE(GetHostWindow().AnimationsEnabled()) << "on once the game view shows";

    // During a host turn the player setting decides (on without settings); after it they are on.
    std::vector<bool> atWillRotate;
    // Reads the setting in the middle of the turn, since afterwards it is on either way.
    GetDefaultNotificationCenter().AddObserver(&atWillRotate, kRuvovViewWillRotate, [&](const Notification&) {
        atWillRotate.push_back(GetHostWindow().AnimationsEnabled());
    });
    for (int o = 1; o <= 4; ++o)
        GetScreenManager().SetAllowedOrientation(OrientationBit(o), true);
    // Off before the turn, so the true recorded during it can come only from the turn itself.
    GetHostWindow().SetAnimationsEnabled(false);
    GetHostWindow().SetDeviceOrientation(3);
    GetDefaultNotificationCenter().RemoveObserver(&atWillRotate);
    EXPECT_EQ(atWillRotate, (std::vector<bool>{true}));
    EXPECT_TRUE(GetHostWindow().AnimationsEnabled());
}

TEST_F(ViewHandlingTest, TheRootControllerHoldsTheEngineViewForViewsLaidOverIt)
{
    GetScreenManager().RequestOrientation(1);
    ViewRecordingController controller;
    LaunchWithSurface(controller);
    controller.ShowGameUI();
    HostViewController* root = GetHostWindow().RootViewController();
    ASSERT_NE(root, nullptr);
    // Views laid over the game are added to the root's view, so that has to be the engine view
    // itself and not a container around it.
    EXPECT_EQ(root->RootView(), controller.View());
    HostView overlay({0, 0, 10, 10});
    root->RootView()->AddSubview(overlay);
    EXPECT_EQ(controller.View()->Subviews(), (std::vector<HostView*>{&overlay}));
}
