// The social services' start-up and the main-thread queue, in the player's
// frames: the queue's order and delays on game time, its batch rule for a
// failing action, queueing after it was disabled, the cap of background
// actions; the device identifier, the start-up's end on and off line, the
// offline switch.
#include <chrono>
#include <map>
#include <thread>
#include "Game/Data/BrenvikSocial.h"
#include "Game/Data/FB.h"
#include "Game/Data/Loom.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/Testing/SocialTest.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Screens/InternetVerifier.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/PlayerPrefs.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Input/SystemInfo.h"

namespace
{
using BrenvikSocialServices::BrenvikSocial;
using BrenvikSocialServices::Loom;
using DataTests::SocialRecorder;
using Events = std::vector<std::string>;

class SocialServicesTest : public SocialTest
{
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
    }
    // An action that adds its name to the shared log when it runs, so log->Events() gives the
    // order in which things ran.
    Ref<SocialRecorder::Action> Noting(const std::string& name) { return SocialRecorder::Named(name, log)->OnNote(); }
    void Queue(const std::string& name, float delay) { Loom::QueueOnMainThread(Noting(name), delay); }
};
} // namespace

TEST_F(SocialServicesTest, TheQueueRunsImmediateActionsFirstThenDueDelayedOnesInQueueingOrder)
{
    ASSERT_NE(Loom::Current(), nullptr);
    // No frame is stepped between this reading and the queueing below, so the delays can be
    // measured from queuedAt.
    const float queuedAt = DivivUvozev::Time::time();
    EXPECT_NE(DivivUvozev::GameObject::Find(System::String::New("Loom")), nullptr);
    Queue("late", 1.0f);
    // A delay below zero makes the action delayed and due at once, not immediate: it is queued
    // before "first" yet runs after "second".
    Queue("negative", -1.0f);
    Queue("first", 0);
    Loom::QueueOnMainThread(Noting("second"));
    Ref<SocialRecorder::Action> twice = Noting("twice");
    // The same action object is queued twice: both entries are kept and both run.
    Loom::QueueOnMainThread(twice, 0.5f);
    Loom::QueueOnMainThread(twice, 0.5f);
    EXPECT_TRUE(log->Events().empty()) << "nothing runs before the queue's Update";
    StepFrames(1);
    EXPECT_EQ(log->Events(), (Events{"first", "second", "negative"}));
    // Delays count game time from the queueing: step 0.1 s frames and note
    // the frame time at which each delayed action first ran.
    std::map<std::string, float> ranAt;
    // 30 frames of 0.1 s cover 3 s, well past the longest delay. The log is cumulative, so the
    // loop meets old events again; emplace keeps the first time noted for each name.
    for (int frame = 0; frame < 30; ++frame)
    {
        m_Player.StepFrames(1, 0.1);
        for (const std::string& event : log->Events())
            ranAt.emplace(event, DivivUvozev::Time::time());
    }
    EXPECT_EQ(log->Events(), (Events{"first", "second", "negative", "twice", "twice", "late"}));
    EXPECT_GE(ranAt["twice"], queuedAt + 0.5f);
    // An action may be late by up to one frame of 0.1 s; the further 0.05 s leaves room for
    // rounding.
    EXPECT_LT(ranAt["twice"], queuedAt + 0.5f + 0.15f);
    EXPECT_GE(ranAt["late"], queuedAt + 1.0f);
    EXPECT_LT(ranAt["late"], queuedAt + 1.0f + 0.15f);
}

TEST_F(SocialServicesTest, AFailingActionDropsTheRestOfItsBatchAndDelayedItemsWaitAFrame)
{
    Ref<Loom> queue = Loom::Current();
    Loom::QueueOnMainThread(Noting("a"));
    Loom::QueueOnMainThread(SocialRecorder::Named("raises", log)->OnRaise());
    Loom::QueueOnMainThread(Noting("dropped"));
    // Due at once, but the failure ends this frame's run before the delayed actions are reached.
    // In the next frame "next" runs first and "delayed" after it, while "dropped" is gone.
    Queue("delayed", -1.0f);
    ClearLog();
    StepFrames(1);
    EXPECT_EQ(log->Events(), (Events{"a", "raises"}));
    EXPECT_EQ(LinesHolding({"queued action failed"}).size(), 1u) << "the engine reports the error";
    Loom::QueueOnMainThread(Noting("next"));
    StepFrames(1);
    EXPECT_EQ(log->Events(), (Events{"a", "raises", "next", "delayed"}));
}

TEST_F(SocialServicesTest, QueueingAfterTheQueueWasDisabledRaisesAndMakesNoNewQueue)
{
    Ref<Loom> queue = Loom::Current();
    queue->gameObject()->SetActive(false);
    EXPECT_EQ(Loom::Current(), nullptr);
    EXPECT_TRUE(Raised([&] { Loom::QueueOnMainThread(Noting("x")); }).starts_with("System.NullReferenceException"));
    // The disabled queue is not counted by this search, so 0 means that no replacement was made.
    EXPECT_EQ(DivivUvozev::Object::FindObjectsOfType(DivivUvozev::TypeOf<Loom>()).Length(), 0);
}

namespace
{
// For work on real threads: it polls by the steady clock and steps no frames. It gives up after
// ten seconds, and the last read decides the result, so a value reached right at the deadline
// still counts.
bool WaitForCount(const std::atomic<int>& value, int target)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (value.load() < target && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return value.load() >= target;
}
} // namespace

TEST_F(SocialServicesTest, ANinthBackgroundActionWaitsForOneOfTheEightToEnd)
{
    Ref<SocialRecorder> blocker = MakeRef<SocialRecorder>();
    for (int i = 0; i < Loom::maxThreads; ++i)
        EXPECT_EQ(Loom::RunAsync(blocker->OnBlock()), nullptr);
    // All the slots have to be in use before the ninth action is started, or it could find a free
    // one and not wait.
    ASSERT_TRUE(WaitForCount(blocker->running, Loom::maxThreads));
    EXPECT_EQ(Loom::numThreads.load(), Loom::maxThreads);
    // RunAsync is about to block this thread, so another one has to free the slots. It is joined
    // before the next ASSERT, whose early return would otherwise destroy a joinable thread and
    // terminate the program.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        blocker->release = true;
    });
    const auto before = std::chrono::steady_clock::now();
    Loom::RunAsync(SocialRecorder::Named("swallowed", log)->OnRaise());
    const auto waited = std::chrono::steady_clock::now() - before;
    releaser.join();
    // 90 rather than 100, because the releaser may have begun its sleep before the clock was read.
    EXPECT_GE(waited, std::chrono::milliseconds(90));
    EXPECT_GE(blocker->finished.load(), 1) << "the ninth started only after one of the eight ended";
    ASSERT_TRUE(WaitForCount(blocker->finished, Loom::maxThreads));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // finished counts the eight blockers but not the ninth action, which belongs to another
    // recorder. Once numThreads is 0 the ninth has ended as well, so the log can be compared
    // below.
    while (Loom::numThreads.load() != 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Loom::numThreads.load(), 0) << "a failed background action still counts down";
    EXPECT_EQ(log->Events(), Events{"swallowed"});
}

TEST_F(SocialServicesTest, TheFirstStartUpStoresTheDeviceIdentifierAndEndsAfterTheSdkStarts)
{
    const Ref<System::String> key = System::String::New("ZQ_UID_KEY");
    EXPECT_FALSE(DivivUvozev::PlayerPrefs::HasKey(key));
    ClearLog();
    BrenvikSocial::Initialize(false, log->OnFocus(), log->OnAfterInit());
    const std::string device = DivivUvozev::SystemInfo::deviceUniqueIdentifier()->ToUTF8();
    EXPECT_EQ(DivivUvozev::PlayerPrefs::GetString(key)->ToUTF8(), device);
    EXPECT_EQ(Messages(), (Events{"Social Services initialization started...", "duid: " + device, "tasks"}));
    EXPECT_FALSE(BrenvikSocial::Initialized()) << "online, the SDK answers in a later frame";
    EXPECT_EQ(FBStandIn::Calls(), Events{"Init auth=null"});
    ASSERT_TRUE(StepUntil(m_Player, [&] { return BrenvikSocial::Initialized(); }));
    EXPECT_EQ(log->Events(), Events{"afterInit"});
    EXPECT_EQ(Messages().back(), "Social Services initialization finished.");
    FBStandIn::HideGame(false);
    EXPECT_EQ(log->Events().back(), "focus False") << "the SDK's hide notices reach the caller unchanged";

    // Started already: afterInit at once, nothing logged, no second SDK start.
    ClearLog();
    BrenvikSocial::Initialize(false, log->OnFocus(), log->OnAfterInit());
    EXPECT_EQ(log->Events().back(), "afterInit");
    EXPECT_TRUE(Messages().empty());
    // Once the services are started, afterInit runs inside the call, so a null one raises at the
    // caller. At the end of a real start-up the error does not get out, as the next test shows.
    EXPECT_TRUE(Raised([] { BrenvikSocial::Initialize(false, nullptr, nullptr); }).starts_with("System.NullReferenceException"));
    EXPECT_EQ(FBStandIn::Calls().size(), 1u);
}

TEST_F(SocialServicesTest, AStoredIdentifierIsKeptAndAnOfflineStartUpEndsAtOnce)
{
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
    DivivUvozev::PlayerPrefs::SetString(System::String::New("ZQ_UID_KEY"), System::String::New("kept-id"));
    ClearLog();
    BrenvikSocial::Initialize(true, log->OnFocus(), log->OnAfterInit());
    // No frame has been stepped: offline, the start-up completes within Initialize.
    EXPECT_TRUE(BrenvikSocial::Initialized());
    EXPECT_EQ(log->Events(), Events{"afterInit"});
    EXPECT_EQ(BrenvikSocial::DeviceId()->ToUTF8(), "kept-id");
    EXPECT_EQ(LinesStartingWith("duid: kept-id"), 1u);
    EXPECT_TRUE(FBStandIn::Calls().empty()) << "offline, the SDK starts at the first change to online";

    // A null afterInit when the start-up ends: raised inside the continuation; the services are still initialised.
    BrenvikSocial::set_Initialized(false);
    EXPECT_EQ(Raised([&] { BrenvikSocial::Initialize(false, log->OnFocus(), nullptr); }), "");
    EXPECT_TRUE(BrenvikSocial::Initialized());

    // The change to online starts the SDK and registers with the server.
    PersistenceManager::Instance()->Init();  // offline: a new player, not registered
    ClearLog();
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::ON;
    // A notice of false starts nothing, even with the status already ON; the SDK waits for the
    // event's true.
    InternetVerifier::Instance()->OnInternetStatusChanged.Invoke(false);
    EXPECT_TRUE(FBStandIn::Calls().empty());
    ASSERT_FALSE(cm->Initialized());
    InternetVerifier::Instance()->OnInternetStatusChanged.Invoke(true);
    EXPECT_EQ(FBStandIn::Calls().size(), 2u) << "each offline start subscribed once: " << FBStandIn::Calls().size();
    ASSERT_TRUE(StepUntil(m_Player, [&] { return LinesStartingWith("ZQFacebook: FB SDK Initialized") >= 1; }));
    ASSERT_TRUE(StepUntil(m_Player, [&] { return LinesStartingWith("Registered with the server.") >= 1; }));
}

TEST_F(SocialServicesTest, TheOfflineSwitchHidesATestedConnectionAndTheCurrentUserIsThePersistenceManagers)
{
    EXPECT_TRUE(BrenvikSocial::HasInternetConnection());
    BrenvikSocial::SimulateNoInternet(true);
    EXPECT_FALSE(BrenvikSocial::HasInternetConnection());
    EXPECT_FALSE(BrenvikSocial::CheckForInternetConnection());
    BrenvikSocial::SimulateNoInternet(false);
    EXPECT_TRUE(BrenvikSocial::CheckForInternetConnection());
    // A connection still being tested counts as none.
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::TESTING;
    EXPECT_FALSE(BrenvikSocial::HasInternetConnection());

    Ref<PersistenceManager> pm = PersistenceManager::Instance();
    pm->User = MakeRef<UserWrapper>();
    // Compared by address: the two wrappers made here have equal contents, so identity alone shows
    // that the present one is returned.
    EXPECT_EQ(BrenvikSocial::CurrentUser().Get(), pm->User.Get());
    pm->User = MakeRef<UserWrapper>();
    EXPECT_EQ(BrenvikSocial::CurrentUser().Get(), pm->User.Get()) << "read anew, never cached";
    EXPECT_TRUE(BrenvikSocial::RegisteredObjects().empty());
}

TEST_F(SocialServicesTest, ASecondStartUpWhileTheFirstRunsStartsTheSdkAgainAndEachEndCallsItsOwnCaller)
{
    Ref<SocialRecorder> first = MakeRef<SocialRecorder>();
    Ref<SocialRecorder> second = MakeRef<SocialRecorder>();
    BrenvikSocial::Initialize(false, first->OnFocus(), first->OnAfterInit());
    BrenvikSocial::Initialize(false, second->OnFocus(), second->OnAfterInit());
    EXPECT_EQ(FBStandIn::Calls(), (Events{"Init auth=null", "Init auth=null"}));
    // The second start-up does not join the first; both run to their end with their own callbacks.
    // By the time the second has ended the first has too, so one wait covers both.
    ASSERT_TRUE(StepUntil(m_Player, [&] { return !second->Events().empty(); }));
    EXPECT_EQ(first->Events(), Events{"afterInit"});
    EXPECT_EQ(second->Events(), Events{"afterInit"});
    EXPECT_EQ(LinesStartingWith("Social Services initialization finished."), 2u);
}
