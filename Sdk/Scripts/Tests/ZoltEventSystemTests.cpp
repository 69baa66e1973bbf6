// The event system: its direct-call path (log lines, handler lists, foreign
// threads, failing handlers), the life cycle it forwards, the pause timing,
// and the processing of the native services' messages: payloads, location
// timing, the rewarded video's pairing and the touch block.
#include <thread>

#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Platform/ScriptRuntime/Threads.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/CanvasGroup.h"
#include "Sdk/Scripts/IphoneZoltAnalytics.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Sdk/Scripts/Testing/SdkTestClasses.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltEventSystem.h"

namespace
{
using namespace Brenvik::Plugins::ZOLT;
using Strings = std::vector<std::string>;
using SdkTests::EventProbe;
using SdkTests::Heard;

// A C null becomes a null reference and not an empty text, so a table row can send a missing
// payload.
Ref<System::String> EsText(const char* text) { return text ? System::String::New(text) : nullptr; }

// Gives each test a fresh event system on a hand-driven clock. Handlers write what they receive to
// the shared Heard() list, which tests compare as a whole, so it is emptied here and again between
// the steps of a test.
class ZoltEventSystemTest : public SdkPlayerTest
{
protected:
    void SetUp() override
    {
        SdkPlayerTest::SetUp();
        InstallBuildData();
        Heard().clear();
        // The clock is fixed before the event system is made, so from its creation on time moves
        // only when a test advances it.
        SetManualTimeSinceStartup(100);
        m_System = ZoltEventSystem::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests use m_System
        // without checking it.
        ASSERT_NE(m_System.Get(), nullptr);
    }
    void TearDown() override
    {
        // The fixture lets go of the event system before the base class takes the player down.
        m_System = nullptr;
        ClearManualTimeSinceStartup();
        SdkPlayerTest::TearDown();
    }

    // The name is the first word of what the probe records, as in "loaded 'MoreApps'", which tells
    // several events apart in one list. m_Probes holds a reference to the probe until the fixture
    // goes.
    Ref<EventProbe> Probe(const char* name)
    {
        Ref<EventProbe> probe = MakeRef<EventProbe>();
        probe->name = name;
        m_Probes.push_back(probe);
        return probe;
    }
    // The direct-call callback as the native side holds it after set-up.
    using Callback = void (*)(const char*, const char*);
    // Registers the callback and reads back the pointer the native fake received. This works
    // without StartSdk(), so the handler tests stay free of set-up calls.
    Callback Connect()
    {
        ZoltEventSystem::RegisterNativeCallbacksAfterZoltInitialization();
        return ZoltNativeFake().directCallback;
    }
    // ASSERT_TRUE returns from this helper and not from the calling test, which goes on with the
    // failure recorded.
    void StartSdk() { ASSERT_TRUE(ZOLTMgr::Instance()->Setup(EsText(R"({"global": {"debug": "no"}})"), nullptr)); }

    Ref<ZoltEventSystem> m_System;
    std::vector<Ref<EventProbe>> m_Probes;
};

TEST_F(ZoltEventSystemTest, TheDirectCallbackLogsEveryCallAndRunsTheMethodsHandlersOnce)
{
    Callback callback = Connect();
    ASSERT_EQ(callback, &ZoltEventSystem::ZoltEventCallbackFromNative);
    // Kept in a variable because the same handler is unregistered further down.
    Ref<ZoltTextNotice> handler = ZoltTextNotice::New<&EventProbe::StaticText>();
    ZoltEventSystem::RegisterNativeCallback(EsText("probe"), handler);
    // A second delegate object for the same static method. Duplicates are recognised by what they
    // call, not by object identity: the two "probe" calls below are heard twice in total, not four
    // times.
    ZoltEventSystem::RegisterNativeCallback(EsText("probe"), ZoltTextNotice::New<&EventProbe::StaticText>());
    ClearLog();

    // Four kinds of call: a method nobody registered for, a null text, a plain text and a null
    // method. Each one is logged, but handlers run for the two "probe" calls alone. The null text
    // reaches the handler as an empty one, while the null method is logged as " NULL ".
    callback("willFinishLaunchingWithOptions", "");
    callback("probe", nullptr);
    callback("probe", "text");
    callback(nullptr, "lost");
    EXPECT_EQ(Messages(), (Strings{"P/Invoke ZoltEventCallbackFromNative(willFinishLaunchingWithOptions,)",
                                   "P/Invoke ZoltEventCallbackFromNative(probe,)",
                                   "P/Invoke ZoltEventCallbackFromNative(probe,text)",
                                   "P/Invoke ZoltEventCallbackFromNative( NULL ,lost)"}));
    EXPECT_EQ(Heard(), (Strings{"direct ''", "direct 'text'"}));

    Heard().clear();
    // One removal is enough to silence "probe", although it was registered twice. Removing a
    // handler under a name that was never registered passes without an error.
    ZoltEventSystem::UnregisterNativeCallback(EsText("probe"), handler);
    ZoltEventSystem::UnregisterNativeCallback(EsText("unknown"), handler);
    callback("probe", "again");
    EXPECT_TRUE(Heard().empty());
}

TEST_F(ZoltEventSystemTest, AFailingHandlerEndsItsCallAtTheCallbackAndAForeignThreadIsAttachedForTheCall)
{
    Callback callback = Connect();
    // The order matters: the failing handler stands first, so the second one shows whether the
    // list is continued after a failure.
    ZoltEventSystem::RegisterNativeCallback(EsText("probe"), ZoltTextNotice::New<&EventProbe::Fail>());
    ZoltEventSystem::RegisterNativeCallback(EsText("probe"), ZoltTextNotice::New<&EventProbe::StaticText>());
    ZoltEventSystem::RegisterNativeCallback(EsText("other"), ZoltTextNotice::New<&EventProbe::StaticText>());
    ClearLog();
    callback("probe", "x");
    EXPECT_TRUE(Heard().empty()) << "the handlers after the failing one do not run";
    // The first line is the callback's own record of the call, the second reports the failure. The
    // size is asserted because the next check indexes the second line. The exception itself must
    // not come out of the callback, or the test would end here.
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_NE(Messages()[1].find("direct handler failed"), std::string::npos) << Messages()[1];

    // Taken before the thread starts, to show that the call leaves no additional thread attached
    // to the script runtime.
    const int attached = ScriptRuntime::AttachedThreadCount();
    bool attachedDuringCall = false;
    std::thread native([&] {
        callback("other", "from a native thread");
        // Read on the native thread after the callback has returned, so it tells whether the
        // attachment outlived the call.
        attachedDuringCall = ScriptRuntime::CurrentThread() != nullptr;
    });
    // The join comes before the flag and the heard list are read, so neither needs a lock.
    native.join();
    EXPECT_FALSE(attachedDuringCall) << "detached after the call";
    EXPECT_EQ(ScriptRuntime::AttachedThreadCount(), attached);
    EXPECT_EQ(Heard(), Strings{"direct 'from a native thread'"});
}

TEST_F(ZoltEventSystemTest, TheDirectLifeCycleCallsReachTheFacadeOnlyWhileTheEventSystemLives)
{
    StartSdk();
    // No Connect() is needed: by the end of StartSdk() the fake already holds the callback.
    Callback callback = ZoltNativeFake().directCallback;
    ZoltNativeFake().calls.clear();
    ClearLog();
    // Both calls pass through three stages: the static callback logs them, the event system logs
    // its "NATIVE CALL" line, and the facade calls the native side. Entering the background
    // arrives there as zoltAlmOnPaused.
    callback("applicationWillResignActive", "");
    callback("applicationDidEnterBackground", "");
    EXPECT_EQ(Messages(), (Strings{"P/Invoke ZoltEventCallbackFromNative(applicationWillResignActive,)",
                                   "NATIVE CALL applicationWillResignActive",
                                   "P/Invoke ZoltEventCallbackFromNative(applicationDidEnterBackground,)",
                                   "NATIVE CALL applicationDidEnterBackground"}));
    EXPECT_EQ(ZoltNativeFake().calls, (Strings{"zoltAlmApplicationWillResignActive()", "zoltAlmOnPaused()"}));

    // Destroyed at once, so the calls below find no event system. The static callback still logs
    // them, but the "NATIVE CALL" line and the native call are both missing.
    DivivUvozev::Object::DestroyImmediate(m_System->gameObject());
    ZoltNativeFake().calls.clear();
    ClearLog();
    callback("applicationDidEnterBackground", "");
    callback("OnRewardedAdWillShow", "");
    EXPECT_EQ(Messages(), (Strings{"P/Invoke ZoltEventCallbackFromNative(applicationDidEnterBackground,)",
                                   "P/Invoke ZoltEventCallbackFromNative(OnRewardedAdWillShow,)"}));
    EXPECT_TRUE(ZoltNativeFake().calls.empty());
}

TEST_F(ZoltEventSystemTest, AResumeRaisesItsStateUnlessTheFacadeAnswersNone)
{
    // Subscribed before StartSdk(), because the start itself raises a state. A handler added later
    // would miss ALCRS_NEW_SESSION.
    m_System->onResumeEvent += ZoltResumeNotice::New<&SdkTests::ResumeListener::OnResume>(MakeRef<SdkTests::ResumeListener>());
    StartSdk();
    EXPECT_EQ(Heard(), Strings{"resume ALCRS_NEW_SESSION"}) << "the service manager's start state, re-raised";

    struct Case
    {
        int32_t answer;
        const char* line;
        Strings heard;
    };
    // The answer is logged in each row, also for 0, but ALCRS_NONE raises no event, so that row
    // expects an empty list.
    const Case cases[] = {
        {0, "zoltService resume with state:ALCRS_NONE", {}},
        {1, "zoltService resume with state:ALCRS_RESUME", {"resume ALCRS_RESUME"}},
        {3, "zoltService resume with state:ALCRS_RESTART_APP", {"resume ALCRS_RESTART_APP"}},
    };
    for (const Case& c : cases)
    {
        Heard().clear();
        ClearLog();
        ZoltNativeFake().resumeAnswer = c.answer;
        // Called on the object and not through the native callback, so the log has no "P/Invoke"
        // line before these two.
        m_System->applicationDidBecomeActive();
        EXPECT_EQ(Messages(), (Strings{"NATIVE CALL applicationDidBecomeActive", c.line}));
        EXPECT_EQ(Heard(), c.heard) << c.answer;
    }
}

TEST_F(ZoltEventSystemTest, OnlyAPauseOfFiveSecondsOrMoreRestartsTheLocationTiming)
{
    // An arbitrary mark below the clock's starting value of 100. It must survive the 4.9 s pause
    // untouched, while the pause of exactly 5.0 s replaces it with the time of the return.
    ZoltEventSystem::_resumeTime = 50;
    m_System->OnApplicationPause(true);
    AdvanceManualTimeSinceStartup(4.9);
    m_System->OnApplicationPause(false);
    EXPECT_FLOAT_EQ(ZoltEventSystem::_resumeTime, 50);
    m_System->OnApplicationPause(true);
    AdvanceManualTimeSinceStartup(5.0);
    m_System->OnApplicationPause(false);
    EXPECT_FLOAT_EQ(ZoltEventSystem::_resumeTime, DivivUvozev::Time::realtimeSinceStartup());
}

TEST_F(ZoltEventSystemTest, LocationResultsReportTheWholeSecondsSinceThePreviousOne)
{
    // Without this delegate the events are still raised but no analytics call is made, as the end
    // of this test shows.
    m_System->SetAnalyticsDelegate(MakeRef<IphoneZoltAnalytics>());
    m_System->onLocationLoadedEvent += ZoltTextNotice::New<&EventProbe::OnText>(Probe("loaded"));
    m_System->onLocationFailedEvent += ZoltTwoTextNotice::New<&EventProbe::OnTwoTexts>(Probe("failed"));
    const float start = DivivUvozev::Time::realtimeSinceStartup();
    // Sets the starting point of the first row; after that each result moves it to its own time.
    ZoltEventSystem::_resumeTime = start;
    struct Case
    {
        double after;
        const char* method;
        const char* text;
        const char* call;
    };
    // The seconds are rounded to the nearest whole number, with halves going up, and anything
    // above 8 is written "8+": 8.4 gives "8", 8.5 gives "8+" and 2.5 gives "3". The second row
    // also proves the restart, since counting from the start would make 0.4 + 8.4 = 8.8 and so
    // "8+". For a failure the key is the location from the JSON payload, left blank when the
    // payload has none.
    const Case cases[] = {
        {0.4, "OnLocationLoaded", "MoreApps", R"(zoltAnalyticsLogEvent(Location loaded,{"MoreApps" : "0"},0))"},
        {8.4, "OnLocationLoaded", "postLevel", R"(zoltAnalyticsLogEvent(Location loaded,{"postLevel" : "8"},0))"},
        {8.5, "OnLocationLoaded", "postLevel", R"(zoltAnalyticsLogEvent(Location loaded,{"postLevel" : "8+"},0))"},
        {30, "OnLocationFailed", R"({"location" : "preLevel" , "zoltError" : "No fill"})",
         R"(zoltAnalyticsLogEvent(Location failed,{"preLevel" : "8+"},0))"},
        {2.5, "OnLocationFailed", "{}", R"(zoltAnalyticsLogEvent(Location failed,{"" : "3"},0))"},
    };
    for (const Case& c : cases)
    {
        ZoltNativeFake().calls.clear();
        AdvanceManualTimeSinceStartup(c.after);
        // Sent by method name, so loaded and failed results can share a table.
        m_System->gameObject()->SendMessage(EsText(c.method), EsText(c.text));
        EXPECT_EQ(ZoltNativeFake().calls, Strings{c.call}) << c.after;
    }
    EXPECT_EQ(Heard(), (Strings{"loaded 'MoreApps'", "loaded 'postLevel'", "loaded 'postLevel'",
                                "failed 'preLevel' 'No fill'", "failed '' ''"}));

    // Without an analytics facade the events still raise and the timing still restarts.
    m_System->SetAnalyticsDelegate(nullptr);
    ZoltNativeFake().calls.clear();
    AdvanceManualTimeSinceStartup(3);
    m_System->OnLocationLoaded(EsText("sessionStart"));
    EXPECT_TRUE(ZoltNativeFake().calls.empty());
    // Each result, with or without analytics, moved the mark to its own time, so it ends up at the
    // start plus the sum of the six advances.
    EXPECT_FLOAT_EQ(ZoltEventSystem::_resumeTime, start + 0.4f + 8.4f + 8.5f + 30 + 2.5f + 3);
}

TEST_F(ZoltEventSystemTest, TheTwoJsonPayloadsGiveTheirDefaultsForAnythingButAnObjectOfTexts)
{
    m_System->onLocationFailedEvent += ZoltTwoTextNotice::New<&EventProbe::OnTwoTexts>(Probe("failed"));
    m_System->onYouTubeImageDownload += ZoltImageNotice::New<&EventProbe::OnImage>(Probe("image"));
    // A missing key, text that isn't JSON, a root that is no object and a null payload give empty
    // texts. A key that is present with a value of another kind, here 5 or null, gives a null text
    // instead, so handlers can receive both.
    const std::pair<const char*, const char*> failed[] = {
        {R"({"location" : "preLevel" , "zoltError" : "The "ad" failed"})", "failed '' ''"},  // raw quotes: not JSON
        {R"({"location" : "preLevel" , "zoltError" : "The \"ad\" failed"})", "failed 'preLevel' 'The \"ad\" failed'"},
        {R"({"zoltError": "e"})", "failed '' 'e'"},
        {R"({"location": 5, "zoltError": null})", "failed null null"},
        {"not json", "failed '' ''"},
        {"[\"preLevel\"]", "failed '' ''"},
        {nullptr, "failed '' ''"},
    };
    for (const auto& [payload, heard] : failed)
    {
        Heard().clear();
        m_System->OnLocationFailed(EsText(payload));
        EXPECT_EQ(Heard(), Strings{heard}) << (payload ? payload : "null");
    }
    // Success counts as true when the key is missing. When it is present it must be the text
    // "true" exactly: the JSON value true and the text "TRUE" both come out as false. A videoId
    // that is a number gives null, a missing one an empty text.
    const std::pair<const char*, const char*> images[] = {
        {R"({"videoId": "v1", "srcPath": "/tmp/v1.png", "success": "true"})", "image 'v1' '/tmp/v1.png' true"},
        {R"({"videoId": "v1", "success": "false"})", "image 'v1' '' false"},
        {R"({"success": true})", "image '' '' false"},
        {R"({"success": "TRUE"})", "image '' '' false"},
        {R"({"videoId": 7})", "image null '' true"},
        {"{}", "image '' '' true"},
        {"", "image '' '' true"},
    };
    for (const auto& [payload, heard] : images)
    {
        Heard().clear();
        ClearLog();
        m_System->OnYouTubeImageDownload(EsText(payload));
        EXPECT_EQ(Heard(), Strings{heard}) << payload;
        // The payload is logged as received, also when it can't be parsed. Rows here must not be
        // null, because the text is appended to a std::string.
        EXPECT_EQ(Messages(), Strings{std::string("ZoltEventSystem::OnYouTubeImageDownload ") + payload});
    }
}

TEST_F(ZoltEventSystemTest, TheLocationDebugLinesAppearOnlyInDebugMode)
{
    // Makes the same four calls and returns the lines they logged, so the two runs differ in the
    // debug flag alone.
    const auto run = [&] {
        ClearLog();
        m_System->OnLocationLoaded(EsText("MoreApps"));
        m_System->OnConfigurationLoaded();
        m_System->OnShown(EsText("MoreApps"));
        m_System->OnClosed(EsText("MoreApps"));
        return Messages();
    };
    EXPECT_TRUE(run().empty());
    ZOLTMgr::Instance()->set_DebugMode(true);
    // The configuration line has no location to name but keeps the space at its end, and the
    // comparison is exact.
    EXPECT_EQ(run(), (Strings{"ZoltEventSystem : RuvovLocationMgrDelegate::OnLocationLoaded MoreApps",
                              "ZoltEventSystem : RuvovLocationMgrDelegate::OnConfigurationLoaded ",
                              "ZoltEventSystem : RuvovLocationMgrDelegate::OnShown MoreApps",
                              "ZoltEventSystem : RuvovLocationMgrDelegate::OnClosed MoreApps"}));
}

TEST_F(ZoltEventSystemTest, ARewardedResultIsRaisedOnceOnTheLaterOfCloseAndDecision)
{
    m_System->onRewardedAdWillShowEvent += ZoltNotice::New<&EventProbe::OnNotice>(Probe("will show"));
    m_System->onRewardedAdDidClosedWithResultEvent += ZoltBoolNotice::New<&EventProbe::OnBool>(Probe("result"));
    struct Case
    {
        Strings messages;
        Strings heard;
    };
    // The result needs both a close and a decision, in either order, and is raised when the second
    // of them arrives. In the fourth row the later decision replaces the earlier one, so the close
    // reports true. In the last row a new show drops the decision made before it, so the close has
    // nothing to report.
    const Case cases[] = {
        {{"OnRewardedAdWillShow", "OnRewardedAdShouldReward", "OnRewardedAdDidClose"}, {"will show", "result true"}},
        {{"OnRewardedAdDidClose", "OnRewardedAdShouldNotReward"}, {"result false"}},
        {{"OnRewardedAdDidClose"}, {}},
        {{"OnRewardedAdShouldNotReward", "OnRewardedAdShouldReward", "OnRewardedAdDidClose"}, {"result true"}},
        {{"OnRewardedAdShouldReward", "OnRewardedAdWillShow", "OnRewardedAdDidClose"}, {"will show"}},
    };
    for (const Case& c : cases)
    {
        Heard().clear();
        for (const std::string& message : c.messages)
            m_System->gameObject()->SendMessage(EsText(message.c_str()));
        EXPECT_EQ(Heard(), c.heard) << c.messages.front();
        // Back to idle for the next case.
        m_System->rwClosed = m_System->rwGotResult = m_System->rewardedResult = m_System->rwDidShow = false;
    }
    // A close alone waits for the decision that follows.
    Heard().clear();
    // Checked between the two calls as well, to show that the event comes with the decision and
    // not with the close.
    m_System->OnRewardedAdDidClose();
    EXPECT_TRUE(Heard().empty());
    m_System->OnRewardedAdShouldReward();
    EXPECT_EQ(Heard(), Strings{"result true"});
}

TEST_F(ZoltEventSystemTest, PlugInMessagesReachTheMethodsByNameWithOrWithoutTheirText)
{
    m_System->onConfigurationReady += ZoltNotice::New<&EventProbe::OnNotice>(Probe("configuration ready"));
    m_System->onStartAnimationEndedEvent += ZoltNotice::New<&EventProbe::OnNotice>(Probe("animation ended"));
    m_System->onLocationLoadedEvent += ZoltTextNotice::New<&EventProbe::OnText>(Probe("loaded"));
    ClearLog();
    // Method and text pairs as a plug-in sends them. OnLocationLoaded uses its text, while methods
    // such as OnConfigurationReady are reached although a text is sent along.
    const char* messages[][2] = {{"OnConfigurationReady", ""},  {"OnZOLTReady", ""},        {"onStartAnimationEnded", ""},
                                 {"onBannerShown", ""},         {"onBannerFailed", ""},     {"onBannerHidden", ""},
                                 {"OnRewardedAdIsReady", ""},   {"OnYouTubeLoad", ""},      {"OnLocationLoaded", "MoreApps"},
                                 {"OnShownFailed", "MoreApps"}, {"didFinishLaunchingWithOptions", ""}};
    // This puts the messages in a queue and calls nothing yet. They run when the queue is
    // delivered below, in the order they were sent.
    for (const auto& [method, text] : messages)
        SendMessageToGameObject("ZoltEventSystem", method, text);
    EXPECT_TRUE(Heard().empty()) << "delivered with the frame's messages";
    DeliverQueuedMessages(GetPluginMessageQueue());
    EXPECT_EQ(Heard(), (Strings{"configuration ready", "animation ended", "loaded 'MoreApps'"}));
    // Most of the messages log nothing. OnShownFailed has no receiver, which costs a log line and
    // doesn't stop the message after it. OnLocationLoaded stays silent because debug mode is off.
    EXPECT_EQ(Messages(), (Strings{"ZoltEventSystem: Banners failed !!", "ZoltEventSystem::OnYouTubeLoad",
                                   "SendMessage: object ZoltEventSystem does not have receiver for function OnShownFailed!",
                                   "NATIVE CALL didFinishLaunchingWithOptions"}));
}

// Adds builders for the objects a shown screen blocks. A canvas is made without a group, so a test
// can tell a group it added itself from one added by the block.
class ZoltTouchBlockTest : public ZoltEventSystemTest
{
protected:
    Ref<DivivUvozev::Camera> MakeCamera(const char* name, int32_t mask)
    {
        Ref<DivivUvozev::GameObject> object = DivivUvozev::GameObject::New(EsText(name));
        Ref<DivivUvozev::Camera> camera = object->AddComponent<DivivUvozev::Camera>();
        camera->set_eventMask(mask);
        return camera;
    }
    Ref<DivivUvozev::Canvas> MakeCanvas(const char* name)
    {
        return DivivUvozev::GameObject::New(EsText(name))->AddComponent<DivivUvozev::Canvas>();
    }
    // Looks the group up anew on each call, so it answers null once the group is gone.
    static Ref<DivivUvozev::CanvasGroup> GroupOf(const Ref<DivivUvozev::Canvas>& canvas)
    {
        return canvas->GetComponent<DivivUvozev::CanvasGroup>();
    }
};

TEST_F(ZoltTouchBlockTest, AShownScreenBlocksCamerasAndCanvasesAndItsCloseRestoresThem)
{
    Ref<DivivUvozev::Camera> first = MakeCamera("First", 5);
    // A mask that is 0 already. Together with the first camera's 5 it shows that each camera gets
    // its own value back, not a common one.
    Ref<DivivUvozev::Camera> second = MakeCamera("Second", 0);
    Ref<DivivUvozev::Canvas> bare = MakeCanvas("Bare");
    Ref<DivivUvozev::Canvas> grouped = MakeCanvas("Grouped");
    grouped->gameObject()->AddComponent<DivivUvozev::CanvasGroup>();
    Ref<DivivUvozev::Canvas> off = MakeCanvas("Off");
    // Switched off before the screen is shown. The block must remember this, or the close would
    // switch it on.
    off->gameObject()->AddComponent<DivivUvozev::CanvasGroup>()->set_interactable(false);
    m_System->onShownEvent += ZoltTextNotice::New<&EventProbe::OnText>(Probe("shown"));
    m_System->onClosedEvent += ZoltTextNotice::New<&EventProbe::OnText>(Probe("closed"));

    m_System->gameObject()->SendMessage(EsText("OnShown"), EsText("interstitial"));
    EXPECT_EQ(first->eventMask(), 0);
    EXPECT_EQ(second->eventMask(), 0);
    // A canvas without a group is given one, since that is what carries the interactable flag.
    // Asserted because the next line uses it.
    ASSERT_NE(GroupOf(bare).Get(), nullptr);
    EXPECT_FALSE(GroupOf(bare)->interactable());
    EXPECT_FALSE(GroupOf(grouped)->interactable());
    EXPECT_FALSE(GroupOf(off)->interactable());

    m_System->gameObject()->SendMessage(EsText("OnClosed"), EsText("interstitial"));
    EXPECT_EQ(first->eventMask(), 5);
    EXPECT_EQ(second->eventMask(), 0);
    EXPECT_TRUE(GroupOf(grouped)->interactable());
    EXPECT_FALSE(GroupOf(off)->interactable()) << "a group off before the block stays off";
    // The added group is looked for after a frame has passed, not straight after the close.
    m_Player.StepFrames(1);
    EXPECT_EQ(GroupOf(bare).Get(), nullptr) << "the added group is destroyed";
    EXPECT_EQ(Heard(), (Strings{"shown 'interstitial'", "closed 'interstitial'"}));
}

TEST_F(ZoltTouchBlockTest, TwoShowsBeforeOneCloseGiveEachCameraItsMaskFromBeforeTheFirst)
{
    Ref<DivivUvozev::Camera> camera = MakeCamera("Camera", 5);
    Ref<DivivUvozev::Camera> gone = MakeCamera("Gone", 3);
    Ref<DivivUvozev::Canvas> canvas = MakeCanvas("Canvas");
    m_System->OnShown(EsText("sessionStart"));
    // At the second show the camera's mask is already 0. If it were stored again, the close would
    // restore 0; the expected 5 proves that the first stored value is kept.
    m_System->OnShown(EsText("sessionStart"));
    // A camera and a canvas disappear while blocked, so the close meets entries whose objects no
    // longer exist.
    DivivUvozev::Object::DestroyImmediate(gone->gameObject());
    DivivUvozev::Object::DestroyImmediate(canvas->gameObject());
    ClearLog();
    m_System->OnClosed(EsText("sessionStart"));
    EXPECT_EQ(camera->eventMask(), 5);
    EXPECT_TRUE(Messages().empty()) << "destroyed ones are skipped silently";
    // The close empties both records, whether or not their objects still exist, so nothing old is
    // carried into the next show.
    EXPECT_TRUE(m_System->_cameraEventMasks.empty());
    EXPECT_TRUE(m_System->_addedCanvasGroupsComponenets.empty());

    // A close without a show changes nothing.
    camera->set_eventMask(9);
    m_System->OnClosed(EsText("sessionStart"));
    EXPECT_EQ(camera->eventMask(), 9);
}
} // namespace
