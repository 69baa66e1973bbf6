// The game's SDK wrapper over the SDK's script side and its recording native
// fakes, in the player on a small built bundle: set-up (twice) and
// readiness, the session counter, the interstitial gap and network rule,
// the location flags, rewarded videos, the shelf and the level data's Info.
#include "Game/Screens/InternetVerifier.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Game/Services/ZOLTWrapper.h"
#include "ScriptAPI/Audio/AudioListener.h"
#include "ScriptAPI/Core/Time.h"
#include "Sdk/Scripts/Testing/SdkTestClasses.h"
#include "Sdk/Scripts/ZoltEventSystem.h"

namespace
{
using namespace Brenvik::Plugins::ZOLT;
using Strings = std::vector<std::string>;
using SdkTests::EventProbe;
using SdkTests::Heard;

// Turns a literal into a script string for the wrapper and event calls below.
Ref<System::String> WText(const char* text) { return System::String::New(text); }

// Creates the wrapper but leaves Init to each test, because the moment of set-up is itself under
// test. The probe records what it hears in the list returned by Heard().
class ZOLTWrapperTest : public ServicesPlayerTest
{
protected:
    void SetUp() override
    {
        ServicesPlayerTest::SetUp();
        m_Wrapper = ZOLTWrapper::Instance();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
        // wrapper.
        ASSERT_NE(m_Wrapper.Get(), nullptr);
        m_Probe = MakeRef<EventProbe>();
        m_Probe->name = "ready";
        // Subscribed before any Init, so a ready notice raised during set-up is heard too.
        ZOLTWrapper::zoltReadyEvent += ZOLTWrapper::Notice::New<&EventProbe::OnNotice>(m_Probe);
        // The status is a static that one test turns off; setting it here keeps the tests
        // independent of their order.
        InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::ON;
        ClearLog();
    }
    void TearDown() override
    {
        // The references are dropped before the base ends the player that the objects belong to.
        m_Wrapper = nullptr;
        m_Probe = nullptr;
        ServicesPlayerTest::TearDown();
    }
    size_t Count(const std::string& line) const
    {
        size_t count = 0;
        for (const std::string& message : Messages())
            count += message == line;
        return count;
    }
    static Ref<ZoltEventSystem> Events() { return ZoltEventSystem::Instance(); }

    Ref<ZOLTWrapper> m_Wrapper;
    Ref<EventProbe> m_Probe;
};

TEST_F(ZOLTWrapperTest, ReadinessComesFromTheLaterOfSetUpAndTheReadyEvent)
{
    // Ready after set-up.
    m_Wrapper->Init();
    // Set-up alone is not readiness; the event has to follow.
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(m_Wrapper->IsReady());
    Events()->OnZOLTReady();
    EXPECT_EQ(Heard(), Strings{"ready"});
    EXPECT_TRUE(m_Wrapper->IsReady());
    // The engine's Start sets up again: the manager answers at once, the ready event is raised again.
    Heard().clear();
    // This frame runs Start and with it the second set-up.
    StepFrames(1);
    EXPECT_EQ(Heard(), Strings{"ready"});
    size_t configured = 0;
    for (const std::string& call : ZoltNativeFake().calls)
        configured += call == "zoltSetConfigParams(300,3600)";
    // One configuration call for each of the two set-ups.
    EXPECT_EQ(configured, 2u);
    EXPECT_EQ(Count("=== ZOLTWrapper: isZoltSetupDone"), 2u);
    // Stays at 1 although two notices were heard: the second came out of the set-up itself and not
    // from a new event.
    EXPECT_EQ(Count("=== ZOLTWrapper: OnZoltReadyEventFired"), 1u);
}

TEST_F(ZOLTWrapperTest, AReadyEventBeforeSetUpIsRaisedAtTheEndOfSetUp)
{
    Events()->OnZOLTReady();
    // The early event is remembered but not passed on, since set-up has not happened yet.
    EXPECT_TRUE(Heard().empty());
    m_Wrapper->Init();
    EXPECT_EQ(Heard(), Strings{"ready"});
}

TEST_F(ZOLTWrapperTest, NewSessionsAndRestartsCountAndPlainResumesDoNot)
{
    m_Wrapper->Init();
    EXPECT_EQ(ZOLTWrapper::SessionNumber(), 1) << "the start itself counted as a new session";
    using State = AppLifeCycleResumeState;
    // The numbers are running totals, starting from the 1 that Init left: a plain resume keeps 1,
    // a restart makes 2, a new session makes 3, and no state keeps 3.
    const std::pair<State, int32_t> resumes[] = {
        {State::ALCRS_RESUME, 1}, {State::ALCRS_RESTART_APP, 2}, {State::ALCRS_NEW_SESSION, 3}, {State::ALCRS_NONE, 3}};
    for (const auto& [state, sessions] : resumes)
    {
        m_Wrapper->HandleonResumeEvent(state);
        EXPECT_EQ(ZOLTWrapper::SessionNumber(), sessions) << AppLifeCycleResumeStateName(state);
    }
    // The wrapper hears the manager's resume event, which carries the start's state only.
    ZoltNativeFake().resumeAnswer = 2;
    Events()->applicationDidBecomeActive();
    EXPECT_EQ(ZOLTWrapper::SessionNumber(), 3);
}

TEST_F(ZOLTWrapperTest, BeforeSetUpTheWrapperRefusesWithOneErrorLine)
{
    // Expects a false result and exactly one log line. The log is cleared first, so each refusal
    // is judged by itself.
    const auto refusal = [&](const std::function<bool()>& call, const char* line) {
        ClearLog();
        EXPECT_FALSE(call()) << line;
        EXPECT_EQ(Messages(), Strings{line});
    };
    refusal([] { return ZOLTWrapper::ShowInterstitial(WText("sessionStart")); },
            "=== ZOLTWrapper: the services SDK is not set up");
    refusal([] { return ZOLTWrapper::CanShowInterstital(WText("sessionStart")); },
            "=== ZOLTWrapper: the services SDK is not set up");
    refusal([&] { return m_Wrapper->ShowRewardedAd(); }, "=== ZOLTWrapper: RewardedAds service wasn't initialized !!");
    // The null result is turned into false so that the same helper can check it.
    refusal([] { return ZOLTWrapper::GetGLDInfo().Get() != nullptr; }, "GLD service is NULL!");
    ClearLog();
    // The two shelf calls refuse without a log line, unlike the four above.
    EXPECT_FALSE(ZOLTWrapper::ShowAppShelf());
    EXPECT_FALSE(ZOLTWrapper::IsAppShelfLocationReady(WText("moreApps")));
    EXPECT_TRUE(Messages().empty());
    // Covers the whole test: none of the refused calls may have reached the native side.
    EXPECT_TRUE(ZoltNativeFake().calls.empty());
}

TEST_F(ZOLTWrapperTest, InterstitialsKeepTheirGapOnTheGameClockBeforeTheNetworkRule)
{
    // As at boot: Init, then the engine's Start a frame later (a fresh keeper each time).
    m_Wrapper->Init();
    // The second set-up replaces the keeper, so the gap measured below belongs to the one that
    // stays in use.
    StepFrames(1);
    // A value that is neither silent nor full, so the later check can tell a restored volume from
    // a default one.
    DivivUvozev::AudioListener::set_volume(0.8f);
    ClearLog();
    EXPECT_TRUE(ZOLTWrapper::ShowInterstitial(WText("sessionStart"))) << "right after set-up";
    // The open flag and the muting follow from the show call itself, before the native side
    // reports the location as shown.
    EXPECT_TRUE(ZOLTWrapper::IsInterstitialOpen);
    EXPECT_EQ(DivivUvozev::AudioListener::volume(), 0);
    Events()->OnShown(WText("sessionStart"));
    // The gap is counted from the shown event, so the time is read right after it, with no frame
    // between.
    const float shownAt = DivivUvozev::Time::time();
    EXPECT_TRUE(ZOLTWrapper::ShowingChartBoost);
    Events()->OnClosed(WText("sessionStart"));
    EXPECT_FALSE(ZOLTWrapper::ShowingChartBoost);
    EXPECT_FALSE(ZOLTWrapper::IsInterstitialOpen);
    // Closing brings back the volume from before the show, not a fixed one.
    EXPECT_FLOAT_EQ(DivivUvozev::AudioListener::volume(), 0.8f);

    ClearLog();
    EXPECT_FALSE(ZOLTWrapper::ShowInterstitial(WText("interstitial")));
    EXPECT_EQ(Count("=== ZOLTWrapper: not enough time between interstitials!"), 1u);
    // Game time runs on to just short of 60 s after the shown event, then past it.
    while (DivivUvozev::Time::time() - shownAt + 0.25f < 60.0f)
        m_Player.StepFrames(1, 0.25);
    // The loop stops when one more step of 0.25 s would reach 60, so between 59.75 and 60 s have
    // passed here. The single step that follows crosses the limit.
    EXPECT_FALSE(ZOLTWrapper::CanShowInterstital(WText("interstitial"))) << DivivUvozev::Time::time() - shownAt;
    m_Player.StepFrames(1, 0.25);
    EXPECT_TRUE(ZOLTWrapper::CanShowInterstital(WText("interstitial"))) << DivivUvozev::Time::time() - shownAt;

    // The gap passes, the network does not.
    InternetVerifier::connectionStatus = InternetVerifier::ConnectionStatus::OFF;
    ClearLog();
    EXPECT_FALSE(ZOLTWrapper::ShowInterstitial(WText("interstitial")));
    const Strings lines = Messages();
    // The order of the lines shows the order of the rules: the gap is looked at first, then the
    // network, and last comes the refusal.
    ASSERT_EQ(lines.size(), 3u);
    // Only the start is compared, because the elapsed time follows it.
    EXPECT_EQ(lines[0].rfind("time since last interstitial: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "=== ZOLTWrapper: not internet -> no ads.");
    EXPECT_EQ(lines[2], "=== ZOLTWrapper: CanShowInterstital returned false");
}

TEST_F(ZOLTWrapperTest, ALocationThatIsNotReadyChangesNoFlagAndPausesNothing)
{
    m_Wrapper->Init();
    Events()->OnLocationLoaded(WText("interstitial"));
    EXPECT_TRUE(ZOLTWrapper::isLocationInterstitialReady);
    DivivUvozev::AudioListener::set_volume(0.5f);
    // The answers for not ready and not configured. In both cases the wrapper must leave the ready
    // flag and the volume alone, so that a later attempt is still possible.
    for (int32_t answer : {1, 2})
    {
        ZoltNativeFake().locationShowAnswer = answer;
        EXPECT_FALSE(ZOLTWrapper::ShowInterstitial(WText("interstitial"))) << answer;
        EXPECT_TRUE(ZOLTWrapper::isLocationInterstitialReady);
        EXPECT_FLOAT_EQ(DivivUvozev::AudioListener::volume(), 0.5f);
    }
    ZoltNativeFake().locationShowAnswer = 0;
    EXPECT_TRUE(ZOLTWrapper::ShowInterstitial(WText("interstitial")));
    // Only a show that succeeds uses up the loaded location.
    EXPECT_FALSE(ZOLTWrapper::isLocationInterstitialReady);
}

TEST_F(ZOLTWrapperTest, LocationEventsSetAndClearTheirFlagsAndEveryFailureIsReported)
{
    // A second probe with its own name; it writes to the same Heard() list as the ready probe,
    // which stays silent here because no ready event is raised.
    Ref<EventProbe> failed = MakeRef<EventProbe>();
    failed->name = "failed";
    ZOLTWrapper::onInterstitialFailedEvent += ZOLTWrapper::Notice::New<&EventProbe::OnNotice>(failed);
    m_Wrapper->Init();
    Events()->OnLocationLoaded(WText("moreApps"));
    EXPECT_TRUE(ZOLTWrapper::IsMoreAppsReady);
    // In the build's first scene a session start that loads is shown at once, clearing its flag.
    ZoltNativeFake().calls.clear();
    Events()->OnLocationLoaded(WText("sessionStart"));
    // Guards the call to back() below, which needs at least one element.
    ASSERT_FALSE(ZoltNativeFake().calls.empty());
    EXPECT_EQ(ZoltNativeFake().calls.back(), "zoltLocationMgrShow(sessionStart)");
    EXPECT_TRUE(ZOLTWrapper::IsInterstitialOpen);
    EXPECT_FALSE(ZOLTWrapper::isSessionStartReady);
    // Closes the interstitial that the load has just opened, before the failures are reported.
    Events()->OnClosed(WText("sessionStart"));
    Events()->OnLocationFailed(WText(R"({"location" : "moreApps" , "zoltError" : "No fill"})"));
    Events()->OnLocationFailed(WText(R"({"location" : "sessionStart" , "zoltError" : "Timeout"})"));
    // A text that cannot be parsed names no location and so changes no flag, yet it still raises
    // the failure notice.
    Events()->OnLocationFailed(WText("not json"));
    EXPECT_FALSE(ZOLTWrapper::IsMoreAppsReady);
    EXPECT_FALSE(ZOLTWrapper::isSessionStartReady);
    EXPECT_TRUE(ZOLTWrapper::isSessionStartFailed);
    // One notice for each of the three failures, the unreadable one included.
    EXPECT_EQ(Heard(), (Strings{"failed", "failed", "failed"}));
    EXPECT_EQ(Count("=== ZOLTWrapper: OnLocation sessionStart failed with error: Timeout"), 1u);
}

TEST_F(ZOLTWrapperTest, ARewardedVideoThatDoesNotStartUndoesItsPauseAtOnce)
{
    m_Wrapper->Init();
    DivivUvozev::AudioListener::set_volume(0.7f);
    ClearLog();
    EXPECT_FALSE(m_Wrapper->ShowRewardedAd());
    // The first line reports the state before the attempt. With no video ready the wrapper stops
    // there, before it pauses anything.
    EXPECT_EQ(Messages(), (Strings{"1. Is Rewarded Ad playing before show : False", "=== ZOLTWrapper: RewardedAd not ready !!"}));
    ZoltNativeFake().rewardedReadyAnswer = 1;
    // Here a video is ready but does not start, so the pause already made has to be undone within
    // the same call.
    EXPECT_FALSE(m_Wrapper->ShowRewardedAd()) << "the native show answers false";
    EXPECT_FALSE(ZOLTWrapper::AdPlaying);
    EXPECT_FLOAT_EQ(DivivUvozev::AudioListener::volume(), 0.7f);

    Ref<EventProbe> result = MakeRef<EventProbe>();
    result->name = "result";
    ZOLTWrapper::onRewardedAdDidCloseWithResult += ZOLTWrapper::ResultNotice::New<&EventProbe::OnBool>(result);
    ZoltNativeFake().rewardedShowAnswer = 1;
    EXPECT_TRUE(m_Wrapper->ShowRewardedAd());
    EXPECT_TRUE(ZOLTWrapper::AdPlaying);
    EXPECT_EQ(DivivUvozev::AudioListener::volume(), 0);
    // The reward is reported before the close. The wrapper keeps it and raises one notice on
    // closing, with true as the result.
    Events()->OnRewardedAdShouldReward();
    Events()->OnRewardedAdDidClose();
    EXPECT_FALSE(ZOLTWrapper::AdPlaying);
    EXPECT_FLOAT_EQ(DivivUvozev::AudioListener::volume(), 0.7f);
    EXPECT_EQ(Heard(), Strings{"result true"});
}

TEST_F(ZOLTWrapperTest, TheLevelDataInfoIsAFreshCopyEachCall)
{
    m_Wrapper->Init();
    Ref<PropertyListDictionary> info = ZOLTWrapper::GetGLDInfo();
    ASSERT_NE(info.Get(), nullptr);
    EXPECT_TRUE(info->ContainsKey(WText("levelNames")));
    // Changes the first copy only; if the wrapper handed out its own dictionary, the next call
    // would lack the key as well.
    info->Remove(WText("levelNames"));
    Ref<PropertyListDictionary> again = ZOLTWrapper::GetGLDInfo();
    // The first copy is still held here, so its address cannot have been reused and the comparison
    // means two separate objects.
    EXPECT_NE(again.Get(), info.Get());
    EXPECT_TRUE(again->ContainsKey(WText("levelNames")));
}
} // namespace
