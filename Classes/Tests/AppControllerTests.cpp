/*
 * Runs the shell's application controller against a table of player functions that write their
 * names into gPlayerCalls, then compares that log with the expected order of calls. Some tests run
 * the whole application through RunApplicationMain; others step it by hand with
 * DidFinishLaunching, DidBecomeActive and single turns of the main run loop, because the engine
 * start and the later frames are queued blocks. The log, the pause state and the quit flag are
 * globals, which the fixture resets before each of its tests. The remaining tests check the
 * shell's helpers directly: frame pacing, version flags, rendering API choice, event queue, class
 * registry, notification stores, exception handler and render delegates.
 */
#include "Classes/AppControllerRegistry.h"
#include "Classes/AppShell.h"
#include "Classes/ApplicationRunHooks.h"
#include "Classes/MoviePlayerContext.h"
#include "Classes/NotificationStores.h"
#include "Classes/PlayerRun.h"
#include "Classes/ShellServices.h"
#include "Classes/PlatformEventQueue.h"
#include "Classes/RenderPluginDelegate.h"
#include "Platform/Application/KeyboardDelegate.h"
#include "Platform/GLES/DisplaySurfaceGLES.h"
#include "Classes/ShellListeners.h"
#include "Classes/RuvovAppController.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Platform/Application/Application.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/Views/HostWindow.h"
#include "Runtime/Player/PlayerStartup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <map>
#include <string>
#include <vector>

namespace
{
// The recording stand-in for the engine's player functions.
std::vector<std::string> gPlayerCalls;
// Written by setPause and read back by getPauseState, so shell code that asks whether the player
// is paused sees what it last set: 2 after a pause, 0 after a resume.
int gStandInPause = 0;
// What quitRequested answers. The recording functions only read it, so a quit happens just where a
// test raises it.
bool gStandInQuit = false;

void Call(const std::string& name) { gPlayerCalls.push_back(name); }

// Builds a fresh table on each call, so a test can replace single entries without touching other
// tests. The entries are plain function pointers, as the comparison with
// &PlayerInitEngineNoGraphics further down needs, so the lambdas cannot capture and keep their
// state in the globals above.
AppShellPlayerFunctions RecordingPlayerFunctions()
{
    AppShellPlayerFunctions f;
    // The data path goes into the log entry, which lets a test see how it was derived: bundle path
    // "/bundle" gives "initNoGraphics /bundle/Data". The second argument is ignored.
    f.initEngineNoGraphics = [](const std::string& data, const std::string&) {
        Call("initNoGraphics " + data);
        return true;
    };
    f.initializeGfxDevice = [] {
        Call("gfxDevice");
        return true;
    };
    f.initEngineGraphics = [] {
        Call("initGraphics");
        return true;
    };
    f.loadFirstLevel = [] { Call("loadFirstLevel"); };
    f.playerLoop = [] { Call("loop"); };
    f.setPause = [](int state) {
        gStandInPause = state;
        Call("pause " + std::to_string(state));
    };
    // Queries leave no entry in the log, here and in quitRequested, so the expected lists hold
    // actions only and do not depend on how often the shell asks.
    f.getPauseState = [] { return gStandInPause; };
    f.setFocus = [](bool focused) { Call(focused ? "focus" : "unfocus"); };
    f.cleanup = [](bool, bool) {
        Call("cleanup");
        return true;
    };
    f.staticDestroy = [] { Call("staticDestroy"); };
    f.quitRequested = [] { return gStandInQuit; };
    f.syncPreferences = [] { Call("syncPrefs"); };
    return f;
}

// A controller driving the recording stand-in instead of the engine.
class RecordingController : public RuvovAppController
{
public:
    // A later SetPlayerFunctions replaces this table, which is how tests put in a failing or
    // quitting function before the launch.
    RecordingController() { SetPlayerFunctions(RecordingPlayerFunctions()); }
};

class AppControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gPlayerCalls.clear();
        gStandInPause = 0;
        gStandInQuit = false;
        // The main run loop is shared by the whole process. A block left queued by an earlier test
        // would otherwise run here and upset the queue counts and the call log.
        GetMainRunLoop().Reset();
    }
    void TearDown() override
    {
        // Controllers are locals of the test body and are already destroyed by now, so blocks
        // still queued for them must not get another turn.
        GetMainRunLoop().Reset();
    }

    // Runs the application with the controller; the exit status of a shell exit, else 0.
    int Run(RuvovAppController& controller)
    {
        try
        {
            // A shell exit leaves this call as an exception and becomes a status below. Other
            // exception types pass through and fail the test.
            return RunApplicationMain(controller);
        }
        catch (const AppShellExitRequest& request)
        {
            return request.status;
        }
    }
};

using Calls = std::vector<std::string>;

TEST_F(AppControllerTest, LaunchActivationFramesAndTerminationCallThePlayerInOrder)
{
    RecordingController controller;
    controller.SetBundlePath("/bundle");
    controller.SetFrameLimit(2);
    // The extra parentheses around the list are needed: the preprocessor does not treat braces as
    // grouping and would split the macro's arguments at the commas.
    EXPECT_EQ(Run(controller), 0);
    // The game view's two frames (one unseen) end the start, before the focus; the display link's follow.
    EXPECT_EQ(gPlayerCalls, (Calls{"initNoGraphics /bundle/Data", "gfxDevice", "initGraphics", "loadFirstLevel",
                                   "loop", "loop", "focus", "loop", "cleanup", "staticDestroy"}));
    // Three loops are logged but two frames are counted. The start's unseen frame does not count,
    // so its shown frame is the first and the single display-link frame reaches the limit of 2.
    EXPECT_EQ(controller.GetFramesRun(), 2);
    EXPECT_TRUE(controller.State().appReady);
}

TEST_F(AppControllerTest, FirstActivationSchedulesStartOnceForTheNextTurn)
{
    RecordingController controller;
    controller.DidFinishLaunching({});
    // Drops the initNoGraphics entry made by the launch, so the checks below see only what the
    // activations cause.
    gPlayerCalls.clear();
    controller.DidBecomeActive();
    controller.DidBecomeActive();
    EXPECT_TRUE(gPlayerCalls.empty()) << "nothing starts inside the activation";
    EXPECT_EQ(GetMainRunLoop().GetQueuedBlockCount(), 1u) << "scheduled once";
    GetMainRunLoop().RunOneTurn();
    // One turn performs the whole start. There is no third loop because the display link's first
    // frame is only queued in this turn and runs in the next one.
    EXPECT_EQ(gPlayerCalls, (Calls{"gfxDevice", "initGraphics", "loadFirstLevel", "loop", "loop", "focus"}));
}

TEST_F(AppControllerTest, LaunchMakesTheKeyboardDelegateAndTheControllerEndsIt)
{
    // Begins without a delegate, whatever ran earlier in the process, so the delegate found below
    // must come from this launch.
    KeyboardDelegate::Destroy();
    {
        // The inner scope destroys the controller before the last check, which is about what its
        // destruction does to the delegate.
        RecordingController controller;
        controller.DidFinishLaunching({});
        EXPECT_TRUE(KeyboardDelegate::Exists());
        EXPECT_FALSE(RuvovKeyboardIsActive()) << "made at launch, not shown";
    }
    EXPECT_FALSE(KeyboardDelegate::Exists()) << "a second launch in the process starts afresh";
}

TEST_F(AppControllerTest, ResignBeforeReadyOnlyMarksTheApplicationResigned)
{
    RecordingController controller;
    controller.DidFinishLaunching({});
    gPlayerCalls.clear();
    // Once the engine is ready the same call logs an unfocus, a pause, a preferences flush and a
    // frame. Before that, those player functions must not be reached.
    controller.WillResignActive();
    controller.DidBecomeActive();
    EXPECT_TRUE(gPlayerCalls.empty()) << "no pause, no focus before the engine is ready";
    GetMainRunLoop().RunOneTurn();
    EXPECT_EQ(gPlayerCalls.front(), "gfxDevice") << "the start still runs";
    // The mark has to be gone by the end of the start, since frame blocks skip their work while it
    // is set.
    EXPECT_FALSE(controller.State().didResignActive);
}

TEST_F(AppControllerTest, ResigningStopsTheFullScreenMovie)
{
    RecordingController controller;
    controller.DidFinishLaunching({});
    controller.DidBecomeActive();
    GetMainRunLoop().RunOneTurn();
    MoviePlayerContext movie;
    movie.InitAndPlay("file:///no/such/movie", ColorRGBAf{0, 0, 0, 1}, 0, 0, false);
    GetMainRunLoop().RunOneTurn(); // presented
    // An assertion rather than an expectation: if no movie were playing, the checks after the
    // resign would pass without proving anything.
    ASSERT_TRUE(MoviePlayerContext::IsPlaying());
    controller.WillResignActive();
    EXPECT_FALSE(MoviePlayerContext::IsPlaying());
    EXPECT_EQ(MoviePlayerContext::CurrentPlayingContext(), nullptr);
    EXPECT_EQ(GetHostWindow().PresentedViewController(), nullptr);
}

TEST_F(AppControllerTest, ResignWhileReadyUnfocusesBeforePausingAndRunsOneMoreFrame)
{
    RecordingController controller;
    controller.DidFinishLaunching({});
    controller.DidBecomeActive();
    GetMainRunLoop().RunOneTurn();
    gPlayerCalls.clear();
    controller.WillResignActive();
    // The pause state is already 2 when the loop runs, so this last frame has to bypass the pause
    // test that an ordinary frame goes through.
    EXPECT_EQ(gPlayerCalls, (Calls{"unfocus", "pause 2", "syncPrefs", "loop"})) << "the last frame runs although paused";
    EXPECT_TRUE(controller.State().didResignActive);
    gPlayerCalls.clear();
    // The start left one frame queued, so these turns do reach the frame block; the empty log
    // shows that it did nothing, not that it was missing.
    GetMainRunLoop().RunOneTurn(); // a display-link tick while resigned
    GetMainRunLoop().RunOneTurn();
    EXPECT_TRUE(gPlayerCalls.empty()) << "the frame block skips its work while resigned";
    controller.DidBecomeActive();
    // Returning mirrors the resign: the pause is lifted before the focus comes back. None of the
    // start's calls recur, because the engine is already running.
    EXPECT_EQ(gPlayerCalls, (Calls{"pause 0", "syncPrefs", "focus"}));
    gPlayerCalls.clear();
    controller.WillTerminate();
    EXPECT_EQ(gPlayerCalls, (Calls{"cleanup", "staticDestroy"}));
}

TEST_F(AppControllerTest, AScriptQuitCleansUpAndExitsWithStatusZeroAfterItsFrame)
{
    RecordingController controller;
    AppShellPlayerFunctions quitting = RecordingPlayerFunctions();
    // Raises the flag from inside a frame, as a script would. No frame limit is set here, so the
    // quit is what ends the run.
    quitting.playerLoop = [] {
        Call("loop");
        gStandInQuit = true;
    };
    controller.SetPlayerFunctions(quitting);
    EXPECT_EQ(Run(controller), 0);
    // Only the last three entries are compared, so the test does not depend on how many frames ran
    // before the quit was noticed.
    EXPECT_EQ(Calls(gPlayerCalls.end() - 3, gPlayerCalls.end()), (Calls{"loop", "cleanup", "staticDestroy"}));
}

TEST_F(AppControllerTest, FailedStartUpsLogTheirTextAndExitWithStatusOne)
{
    struct Case
    {
        // Breaks one step of an otherwise working table, so each case fails at exactly that step.
        // Being a plain function pointer, it takes lambdas without captures.
        void (*breakIt)(AppShellPlayerFunctions&);
        const char* text;
    };
    const Case cases[] = {
        {[](AppShellPlayerFunctions& f) { f.initEngineNoGraphics = [](const std::string&, const std::string&) { return false; }; },
         "   engine intialization failed\n"},
        {[](AppShellPlayerFunctions& f) { f.initializeGfxDevice = [] { return false; }; },
         "   gfx device intialization failed\n"},
        {[](AppShellPlayerFunctions& f) { f.initEngineGraphics = [] { return false; }; }, "   gfx intialization failed\n"},
    };
    for (const Case& c : cases)
    {
        AppShellPlayerFunctions broken = RecordingPlayerFunctions();
        c.breakIt(broken);
        // SetUp runs once for the whole test, not once per case, so the log must be emptied here
        // or the previous case's calls would be counted too.
        gPlayerCalls.clear();
        RecordingController controller;
        controller.SetPlayerFunctions(broken);
        // The capture lasts until GetCapturedStdout. Run turns the shell's exit exception into a
        // status, so that exit cannot skip the line that ends the capture.
        testing::internal::CaptureStdout();
        const int status = Run(controller);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 1) << c.text;
        EXPECT_NE(out.find(c.text), std::string::npos) << out;
        EXPECT_EQ(std::count(gPlayerCalls.begin(), gPlayerCalls.end(), "loop"), 0) << "no frame ran";
    }
}

// The functions given to a run drive that run's controller alone: the next
// controller drives the engine again.
TEST_F(AppControllerTest, ARunsPlayerFunctionsStayWithThatRun)
{
    AppShellPlayerFunctions failing = RecordingPlayerFunctions();
    failing.initEngineNoGraphics = [](const std::string& data, const std::string&) {
        Call("initNoGraphics " + data);
        return false;
    };
    LogCapture log;
    EXPECT_EQ(RunPlayerEngine("/no/bundle", 1, {}, {}, {}, failing), 1);
    EXPECT_EQ(gPlayerCalls, Calls{"initNoGraphics /no/bundle/Data"}) << "the run's stand-in, and nothing after it";
    EXPECT_NE(log.Text().find("   engine intialization failed\n"), std::string::npos) << log.Text();
    EXPECT_EQ(GetShellHost(), nullptr) << "the run's controller is gone";
    RuvovAppController next;
    // A new controller starts with the engine's own function. Had the run stored its table
    // somewhere shared, the recording function would show up here.
    EXPECT_EQ(next.PlayerFunctions().initEngineNoGraphics, &PlayerInitEngineNoGraphics);
}

// A run makes its controller of the class it names, leaving the shell's
// class name alone; a name no class registered ends the run before launch.
class NamedRunController : public RuvovAppController
{
public:
    // Logging from the constructor shows both that this class was made and that it was made before
    // the engine's first call.
    NamedRunController() { Call("named controller"); }
};

TEST_F(AppControllerTest, ARunMakesItsControllerOfTheClassItNames)
{
    RegisterAppControllerClass("NamedRunController", [] {
        // The explicit conversion makes the lambda return a pointer to the base class; otherwise
        // its deduced return type would be a unique_ptr to NamedRunController.
        return std::unique_ptr<RuvovAppController>(std::make_unique<NamedRunController>());
    });
    AppShellPlayerFunctions failing = RecordingPlayerFunctions();
    failing.initEngineNoGraphics = [](const std::string&, const std::string&) {
        Call("initNoGraphics");
        return false;
    };
    LogCapture log;
    EXPECT_EQ(RunPlayerEngine("/no/bundle", 1, {}, {}, {}, failing, "NamedRunController"), 1);
    EXPECT_EQ(gPlayerCalls, (Calls{"named controller", "initNoGraphics"}));
    EXPECT_STREQ(AppControllerClassName, "RuvovAppController");

    // From here an empty log means that no NamedRunController was built either, since its
    // constructor would have left an entry.
    gPlayerCalls.clear();
    EXPECT_EQ(RunPlayerEngine("/no/bundle", 1, {}, {}, {}, failing, "NoSuchController"), 1);
    EXPECT_TRUE(gPlayerCalls.empty()) << "nothing launched";
    EXPECT_NE(log.Text().find("player: no application controller class 'NoSuchController'\n"), std::string::npos)
        << log.Text();
}

TEST_F(AppControllerTest, OpenURLPostsOnlyTheKeysItWasGiven)
{
    RecordingController controller;
    std::map<std::string, std::string> seen;
    // Only the address is used, as the key under which the observer is added and later removed.
    int observer = 0;
    GetDefaultNotificationCenter().AddObserver(&observer, "kRuvovOnOpenURL", [&](const Notification& n) {
        seen = std::any_cast<std::map<std::string, std::string>>(n.userInfo);
        EXPECT_EQ(n.object, &controller);
    });
    const std::string url = "ruvov://open";
    EXPECT_TRUE(controller.OpenURL(&url, nullptr, nullptr));
    // The handler captures locals of this test by reference, so it must be removed before they go
    // out of scope.
    GetDefaultNotificationCenter().RemoveObserver(&observer);
    // Comparing the whole map shows that the two null arguments add no keys. As the map starts
    // empty, it also shows that the handler ran.
    EXPECT_EQ(seen, (std::map<std::string, std::string>{{"url", url}}));
    EXPECT_EQ(controller.SupportedInterfaceOrientations(), 30);
}

TEST(AppShellPacing, DisplayLinkIntervals)
{
    struct Case
    {
        int fps, link, change;
    };
    // Positive rates fit 60 divided by the rate, rounded down and at least 1: 25 gives 2.4 and so
    // 2, 45 gives 1.33 and so 1, 120 gives 0.5 and so 1. For zero or negative rates the two
    // functions differ: 2 for the link, 1 for a change.
    const Case cases[] = {{0, 2, 1}, {-5, 2, 1}, {20, 3, 3}, {25, 2, 2}, {30, 2, 2}, {45, 1, 1}, {60, 1, 1}, {120, 1, 1}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(DisplayLinkIntervalForTargetFrameRate(c.fps), c.link) << c.fps;
        EXPECT_EQ(DisplayLinkIntervalForFramerateChange(c.fps), c.change) << c.fps;
    }
}

TEST(AppShellPlatform, SystemVersionFlagsCompareNumerically)
{
    struct Case
    {
        const char* version;
        bool v60, v70, v80, v81, v82;
    };
    // "8.10" is the case that tells numbers from text: as numbers 10 is above 2, so the 8.2 flag
    // is set, while a text comparison would put "8.10" before "8.2".
    const Case cases[] = {
        {"8.0", true, true, true, false, false},
        {"7.1.2", true, true, false, false, false},
        {"8.10", true, true, true, true, true},
        {"5.1", false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        const SystemVersionFlags flags = ComputeSystemVersionFlags(c.version);
        EXPECT_EQ((std::vector<bool>{flags.IsIOS60OrNewer, flags.IsIOS70OrNewer, flags.IsIOS80OrNewer,
                                     flags.IsIOS81OrNewer, flags.IsIOS82OrNewer}),
                  (std::vector<bool>{c.v60, c.v70, c.v80, c.v81, c.v82}))
            << c.version;
    }
}
} // namespace

namespace
{
TEST(AppShellRenderingAPI, CandidatesInOrderFilteredByTheSettingAndTheProbes)
{
    struct Case
    {
        const char* name;
        RenderingAPICandidates facts;
        // APIs whose probe succeeds: 4 is Metal, 3 is OpenGL ES 3 and 2 is OpenGL ES 2. The
        // expected choice is 0 when none can be used.
        std::vector<int> probesThatWork;
        int chosen;
        std::vector<int> probed;
    };
    const Case cases[] = {
        {"automatic: Metal fails, OpenGL ES 3 works", {true, true, true, -1}, {3, 2}, 3, {4, 3}},
        {"3 skips Metal", {true, true, true, 3}, {4, 3, 2}, 3, {3}},
        {"2 forces OpenGL ES 2", {true, true, true, 2}, {4, 3, 2}, 2, {2}},
        {"system 7: no Metal even if it would work", {true, false, true, -1}, {4, 3, 2}, 3, {3}},
        {"before system 7 only OpenGL ES 2", {false, false, true, -1}, {3, 2}, 2, {2}},
        {"no OpenGL ES 3 device in the engine", {true, true, false, -1}, {3, 2}, 2, {4, 2}},
        {"no context for any allowed API", {true, true, true, -1}, {}, 0, {4, 3, 2}},
        {"a limit below every API", {true, true, true, 1}, {4, 3, 2}, 0, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> probed;
        const int chosen = ChooseRenderingAPI(c.facts, [&](int api) {
            // Recording each probe checks more than the result: an API ruled out by the facts or
            // the setting must not be probed at all, and the order must run from the highest
            // number down.
            probed.push_back(api);
            return std::find(c.probesThatWork.begin(), c.probesThatWork.end(), api) != c.probesThatWork.end();
        });
        EXPECT_EQ(chosen, c.chosen) << c.name;
        EXPECT_EQ(probed, c.probed) << c.name;
    }
}

// Fails every probe, so the launch reaches the point where a rendering API is needed with none
// chosen.
class NoContextController : public RecordingController
{
protected:
    bool ProbeRenderingAPI(int) override { return false; }
};

TEST_F(AppControllerTest, NoContextForAnyAPIStopsTheLaunchWithTheAssertionText)
{
    NoContextController controller;
    LogCapture log;
    EXPECT_EQ(Run(controller), 1);
    EXPECT_NE(log.Text().find("[RuvovAppController renderingAPI] called before [RuvovAppController selectRenderingApi]"),
              std::string::npos)
        << log.Text();
    // Stops the test unless there is exactly one entry, which the index below relies on. That
    // single entry also places the failed choice after initNoGraphics and before gfxDevice.
    ASSERT_EQ(gPlayerCalls.size(), 1u) << "nothing after the failed choice";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The rest of the entry is a path this test does not set.
    EXPECT_EQ(gPlayerCalls[0].rfind("initNoGraphics", 0), 0u);
}
} // namespace

namespace
{
std::vector<int> gDispatchedPlatformEvents;

TEST(PlatformEventQueue, EventsOfOneFrameAreDispatchedNextFrameInTableOrderOnce)
{
    gDispatchedPlatformEvents.clear();
    // The invoker is process-wide, so the test takes it out again at the end.
    SetPlatformEventInvoker([](int event) { gDispatchedPlatformEvents.push_back(event); });
    QueueInterstitialWasLoadedEvent();
    QueueBannerWasLoadedEvent();
    QueueDisplaysUpdatedEvent();
    QueueDisplaysUpdatedEvent();
    DispatchQueuedPlatformEvents();
    // Four calls give three events: the repeated one collapses into its flag, and the output
    // ascends whatever the order of queueing.
    EXPECT_EQ(gDispatchedPlatformEvents, (std::vector<int>{0, 2, 3}));
    DispatchQueuedPlatformEvents();
    EXPECT_EQ(gDispatchedPlatformEvents.size(), 3u) << "each flag is cleared by its dispatch";
    SetPlatformEventInvoker(nullptr);
}
} // namespace

namespace
{
// Adds nothing to its base; a distinct type is enough for the dynamic_cast to prove which factory
// ran.
class RegistryTestController : public RuvovAppController
{
};

TEST(AppControllerRegistry, TheNamedClassIsMadeAndAnUnknownNameMakesNone)
{
    RegisterShellAppControllerClasses();
    EXPECT_NE(CreateAppController(AppControllerClassName), nullptr);
    EXPECT_EQ(std::string(AppControllerClassName), "RuvovAppController");
    EXPECT_EQ(CreateAppController("NoSuchController"), nullptr);
    EXPECT_EQ(CreateAppController(nullptr), nullptr);
    RegisterAppControllerClass("RegistryTestController", [] {
        return std::unique_ptr<RuvovAppController>(std::make_unique<RegistryTestController>());
    });
    auto made = CreateAppController("RegistryTestController");
    EXPECT_NE(dynamic_cast<RegistryTestController*>(made.get()), nullptr);
}
} // namespace

namespace
{
TEST_F(AppControllerTest, PlugInsHearOnlyTheEventsTheyHaveHandlersFor)
{
    std::vector<std::string> heard;
    // Its address identifies the plug-in when registering and unregistering; the value is not
    // used.
    int plugIn = 0;
    AppDelegateListener listener;
    listener.didBecomeActive = [&](const Notification&) { heard.push_back("active"); };
    listener.willTerminate = [&](const Notification&) { heard.push_back("terminate"); };
    listener.didReceiveLocalNotification = [&](const Notification& n) {
        heard.push_back("local " + std::any_cast<std::string>(n.userInfo));
    };
    RuvovRegisterAppDelegateListener(&plugIn, listener);
    EXPECT_EQ(GetDefaultNotificationCenter().GetObserverCount(
                  ApplicationEventNotificationName(ApplicationEvent::WillResignActive)),
              0u)
        << "no handler, no subscription";

    // Comes before the launch, since the store is later expected to hold exactly the launch's one
    // notification. The listener registered above must survive this call, as the run's events are
    // expected to reach it.
    StopShellServices();
    RecordingController controller;
    controller.SetFrameLimit(1);
    LaunchOptions options;
    options.localNotification = "wake up";
    EXPECT_EQ(RunApplicationMain(controller, options), 0);
    // The handlers write to a local vector, so they must be gone before the test returns. The last
    // check confirms that the subscription went with them.
    RuvovUnregisterListener(&plugIn);
    EXPECT_EQ(heard, (std::vector<std::string>{"local wake up", "active", "terminate"}));
    EXPECT_EQ(GetReceivedLocalNotifications(), std::vector<std::string>{"wake up"})
        << "the launch's notification reached the store before the engine started";
    EXPECT_EQ(GetDefaultNotificationCenter().GetObserverCount(
                  ApplicationEventNotificationName(ApplicationEvent::DidBecomeActive)),
              0u);
}

TEST(NotificationStores, DeliveriesAreKeptAndAnErrorWithoutDescriptionReadsUnknown)
{
    StopShellServices();
    RuvovSendRemoteNotification("{\"aps\":{}}");
    RuvovSendDeviceToken("token one");
    RuvovSendDeviceToken("token two");
    RuvovSendRemoteNotificationError("");
    EXPECT_EQ(GetReceivedRemoteNotifications().size(), 1u);
    // Notifications are collected, but the token and the error are single values in which a later
    // delivery replaces the earlier one.
    EXPECT_EQ(GetStoredDeviceToken(), "token two");
    EXPECT_EQ(GetStoredRemoteNotificationError(), "unknown error");
    RuvovSendRemoteNotificationError("no network");
    EXPECT_EQ(GetStoredRemoteNotificationError(), "no network");
    StopShellServices();
}
} // namespace

namespace
{
[[noreturn]] void TerminateWhileHandling()
{
    AppShellInstallExceptionHandler();
    try
    {
        // Terminating from inside the catch block keeps the exception current, so the terminate
        // handler can still get at its type and message.
        throw std::runtime_error("the frame broke");
    }
    catch (...)
    {
        std::terminate();
    }
}

TEST(AppShellPlatformDeathTest, AnUncaughtExceptionIsLoggedWithItsTypeAndReasonThenChainsOn)
{
    // In this style the child process runs the test binary anew instead of continuing from a fork,
    // which is more reliable when threads exist. The handler is installed only in that child,
    // leaving this process's own unchanged.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(TerminateWhileHandling(), "Uncaught exception: std::runtime_error: the frame broke");
}
} // namespace

namespace
{
struct CountingRenderDelegate : RenderPluginDelegate
{
    int active = 0, resolved = 0;
    void OnDidBecomeActive() override { ++active; }
    void OnFrameResolved() override { ++resolved; }
};

TEST(RenderPluginArrayDelegate, ElementsHearEveryEventOnceThroughTheArray)
{
    // The delegates and the surface are declared outside the inner scope because the array holds
    // plain pointers to them and must be destroyed first.
    CountingRenderDelegate a, b;
    RuvovDisplaySurfaceBase surface;
    {
        RenderPluginArrayDelegate array;
        // The null in the middle checks that an empty slot is skipped and does not keep later
        // elements from being told.
        array.delegateArray = {&a, nullptr, &b};
        array.MainDisplayInited(&surface);
        EXPECT_EQ(a.mainDisplaySurface, &surface);
        GetDefaultNotificationCenter().Post(ApplicationEventNotificationName(ApplicationEvent::DidBecomeActive), nullptr);
        array.OnFrameResolved();
        // A count of 2 would mean that the element had subscribed for itself as well as being told
        // by the array.
        EXPECT_EQ(a.active, 1);
        EXPECT_EQ(b.active, 1);
        EXPECT_EQ(b.resolved, 1);
    }
    // Posted after the array's destruction: a subscription left behind would call into an object
    // that no longer exists.
    GetDefaultNotificationCenter().Post(ApplicationEventNotificationName(ApplicationEvent::DidBecomeActive), nullptr);
    EXPECT_EQ(a.active, 1) << "a destroyed array is no longer told";
}
} // namespace

namespace
{
TEST_F(AppControllerTest, APausedLoopDoesNothingNotEvenTheQuitTest)
{
    gStandInPause = 2;
    // Set along with the pause so that a quit test made while paused would not go unnoticed.
    gStandInQuit = true;
    struct TouchRecorder final : ApplicationRunHooks
    {
        void ProcessTouches() override { gPlayerCalls.push_back("touches"); }
    } hooks;
    const AppShellPlayerFunctions player = RecordingPlayerFunctions();
    AppShellPlayerLoop(player);
    AppShellProcessInput(player, &hooks);
    EXPECT_TRUE(gPlayerCalls.empty());
    // Both globals are still set, so the single loop shows that this variant looks at neither of
    // them.
    AppShellPlayerLoopUnpaused(player);
    EXPECT_EQ(gPlayerCalls, Calls{"loop"}) << "the resigning frame runs without either test";
    gPlayerCalls.clear();
    AppShellSetPause(player, true);
    // Repeats the pause on purpose: a state that does not change is still passed on and flushed
    // again.
    AppShellSetPause(player, true);
    EXPECT_EQ(gPlayerCalls, (Calls{"pause 2", "syncPrefs", "pause 2", "syncPrefs"})) << "each pause flushes the preferences";
    EXPECT_TRUE(AppShellIsPaused(player));
}
} // namespace

namespace
{
TEST_F(AppControllerTest, FrameBlocksNeverOverlapAndTheNextTickFollowsAtOnce)
{
    RecordingController controller;
    controller.DidFinishLaunching({});
    controller.DidBecomeActive();
    GetMainRunLoop().RunOneTurn(); // the start; the display link's first tick queues a frame
    EXPECT_EQ(GetMainRunLoop().GetQueuedBlockCount(), 1u);
    // Holding the timer while a block waits is what keeps a second tick from queueing another
    // frame on top of it.
    EXPECT_TRUE(GetMainRunLoop().IsTimerPaused(controller.GetDisplayLinkTimer())) << "paused while a frame is queued";
    for (int turn = 1; turn <= 3; ++turn)
    {
        GetMainRunLoop().RunOneTurn();
        // The start counts as 1, so the three turns give 2, 3 and 4. Each turn runs the waiting
        // frame and queues the next, which leaves the queue at one block.
        EXPECT_EQ(controller.GetFramesRun(), turn + 1) << "one frame a turn, after the start's shown frame";
        EXPECT_EQ(GetMainRunLoop().GetQueuedBlockCount(), 1u) << "never two frames queued";
    }
    EXPECT_EQ(controller.GetFrameInterval(), 2) << "30 frames a second when unset";
}
} // namespace
