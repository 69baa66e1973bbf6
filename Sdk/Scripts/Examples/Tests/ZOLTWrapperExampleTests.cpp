// The SDK's example wrapper over the recording native side, in the player
// on a small bundle: its start, the music event around a location, the
// one-shot rewarded subscription, the ready event heard once, and a release
// build's silent handlers.
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Settings/BuildSettings.h"
#include "ScriptAPI/Core/GameObject.h"
#include "Sdk/Scripts/Examples/DemoAppShelf.h"
#include "Sdk/Scripts/Examples/SdkExamplesImage.h"
#include "Sdk/Scripts/Examples/ZOLTWrapperExample.h"
#include "Sdk/Scripts/SdkScriptsImage.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Sdk/Scripts/Testing/SdkTestClasses.h"
#include "Sdk/Scripts/ZoltEventSystem.h"

namespace
{
using namespace Brenvik::Plugins::ZOLT;
using Strings = std::vector<std::string>;
using SdkTests::EventProbe;
using SdkTests::Heard;

// Fixture that puts the examples' assembly into the player and offers a wrapper, a music probe and
// a log counter. Heard() and the build settings outlive a single test object, so the fixture
// clears the first and a test that changes the second puts it back.
class ZOLTWrapperExampleTest : public SdkPlayerTest
{
protected:
    void SetUp() override
    {
        SdkPlayerTest::SetUp();
        InstallBuildData();
        Examples::RegisterSdkExamplesImage(SdkScriptsImage());
        MonoManager& mono = GetMonoManager();
        // The image is registered and its assembly named before AwakeFromLoad, so the manager's
        // load already finds both.
        mono.GetAssemblyNames().push_back("Brenvik.Plugins.ZOLT.Examples.dll");
        mono.AwakeFromLoad(kDefaultAwakeFromLoad);
        Heard().clear();
        m_Music = MakeRef<EventProbe>();
        m_Music->name = "music";
    }
    void TearDown() override
    {
        m_Music = nullptr;
        SdkPlayerTest::TearDown();
    }
    // The wrapper made on its own object, its music event heard.
    Ref<ZOLTWrapperExample> Wrapper()
    {
        // AddComponent runs the wrapper's Awake, which subscribes and calls the native set-up. Any
        // native answer that should affect the start must therefore be set before Wrapper() is
        // called, and the probe, added afterwards, hears only later music events.
        Ref<ZOLTWrapperExample> wrapper =
            DivivUvozev::GameObject::New(System::String::New("Examples"))->AddComponent<ZOLTWrapperExample>();
        wrapper->playMusicEvent += ZoltBoolNotice::New<&EventProbe::OnBool>(m_Music);
        return wrapper;
    }
    // Counts log lines equal to the whole text, not lines that contain it; each comparison adds 0
    // or 1.
    size_t Count(const std::string& line) const
    {
        size_t count = 0;
        for (const std::string& message : Messages())
            count += message == line;
        return count;
    }
    static Ref<ZoltEventSystem> Events() { return ZoltEventSystem::Instance(); }

    Ref<EventProbe> m_Music;
};

TEST_F(ZOLTWrapperExampleTest, WakingStartsTheSdkAndSubscribesToTheEventSystem)
{
    Ref<ZOLTWrapperExample> wrapper = Wrapper();
    EXPECT_TRUE(wrapper->ZoltAlreadyStarted());
    const std::string name = wrapper->gameObject()->name()->ToUTF8();
    EXPECT_EQ(Count(name + " RegisterListners"), 1u);
    EXPECT_EQ(Count("ZOLTWrpper started !"), 1u);
    EXPECT_EQ(Count("_sm.Setup failed to start !!!"), 0u);
    bool setUp = false;
    // rfind with position 0 can match only at the start, so this asks whether a call begins with
    // "zoltSetup(", whatever its arguments are.
    for (const std::string& call : ZoltNativeFake().calls)
        setUp |= call.rfind("zoltSetup(", 0) == 0;
    EXPECT_TRUE(setUp);
}

TEST_F(ZOLTWrapperExampleTest, AFailingSetUpLogsItsErrorOnceAndStillCountsAsStarted)
{
    // The native set-up refuses, so the manager answers false.
    ZoltNativeFake().setupAnswer = 0;
    Ref<ZOLTWrapperExample> wrapper = Wrapper();
    EXPECT_TRUE(wrapper->ZoltAlreadyStarted());
    EXPECT_EQ(Count("_sm.Setup failed to start !!!"), 1u);
}

TEST_F(ZOLTWrapperExampleTest, ALocationThatDoesNotShowStopsAndResumesTheMusicAtOnce)
{
    Ref<ZOLTWrapperExample> wrapper = Wrapper();
    const std::pair<int32_t, Strings> answers[] = {
        {0, {"music false"}},                  // shown: the music stays off until it closes
        {1, {"music false", "music true"}},    // not ready
        {2, {"music false", "music true"}},    // not configured
    };
    for (const auto& [answer, heard] : answers)
    {
        // Cleared on each pass, so a row is compared with its own notices only: answer 1 must give
        // false then true, not the false left by answer 0.
        Heard().clear();
        ZoltNativeFake().locationShowAnswer = answer;
        wrapper->ShowLocation(System::String::New("interstitial"));
        EXPECT_EQ(Heard(), heard) << answer;
    }
    Heard().clear();
    Events()->OnClosed(System::String::New("interstitial"));
    EXPECT_EQ(Heard(), Strings{"music true"});
}

TEST_F(ZOLTWrapperExampleTest, TheRewardedSubscriptionIsOneShotAndDroppedWhenTheVideoDoesNotShow)
{
    Ref<ZOLTWrapperExample> wrapper = Wrapper();
    ZoltNativeFake().rewardedReadyAnswer = 1;
    // The reward message goes first and the close second, since the result reaches the handlers
    // with the close.
    auto closeWithReward = [] {
        Events()->gameObject()->SendMessage(System::String::New("OnRewardedAdShouldReward"));
        Events()->gameObject()->SendMessage(System::String::New("OnRewardedAdDidClose"));
    };
    ZoltNativeFake().rewardedShowAnswer = 0;
    wrapper->ShowRewardedAd();
    EXPECT_EQ(Count("RewardedAd failed to show !"), 1u);
    // The refused show took its subscription back, so this close must not print the reward line.
    closeWithReward();
    EXPECT_EQ(Count("Rewarded !"), 0u);

    ZoltNativeFake().rewardedShowAnswer = 1;
    wrapper->ShowRewardedAd();
    closeWithReward();
    // A second close without a new show finds the one-shot handler already gone, which keeps the
    // count below at 1.
    closeWithReward();
    EXPECT_EQ(Count("Rewarded !"), 1u);
    // Each close also passed through the wrapper's own handler.
    EXPECT_EQ(Count("DemoRewardedAds::adDidClose !"), 3u);

    ZoltNativeFake().rewardedReadyAnswer = 0;
    wrapper->ShowRewardedAd();
    EXPECT_EQ(Count("RewardedAd not ready !"), 1u);
}

TEST_F(ZOLTWrapperExampleTest, OnlyTheFirstReadyEventIsHandled)
{
    Ref<ZOLTWrapperExample> wrapper = Wrapper();
    Events()->OnZOLTReady();
    // The handler unsubscribed during the first event, so this one leaves the log count at 1.
    Events()->OnZOLTReady();
    EXPECT_TRUE(wrapper->zoltReady);
    EXPECT_EQ(Count("zoltReady !"), 1u);
}

TEST_F(ZOLTWrapperExampleTest, AReleaseBuildsHandlersChangeTheirFieldsButWriteNothing)
{
    TryGetBuildSettings()->isDebugBuild = false;
    Ref<ZOLTWrapperExample> wrapper = Wrapper();
    // Awake logs without the debug check that the event handlers use, so its lines are cleared
    // before the silence is measured.
    ClearLog();
    Events()->OnZOLTReady();
    Events()->OnLocationLoaded(System::String::New("moreApps"));
    // The repeated load checks that a name is stored once: two events, one entry.
    Events()->OnLocationLoaded(System::String::New("moreApps"));
    Events()->OnRewardedAdIsReady();
    EXPECT_TRUE(wrapper->zoltReady);
    EXPECT_EQ(wrapper->_loadedLocations, Strings{"moreApps"});
    EXPECT_EQ(wrapper->_rewardedAdStatus, "Ready");
    // The streamed front() is evaluated only when the expectation fails, that is when there is a
    // message to show; an empty log never reaches it.
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    // The checks above are EXPECT, not ASSERT, so a failed one still lets the test arrive here and
    // restore the setting.
    TryGetBuildSettings()->isDebugBuild = true;
}

TEST_F(ZOLTWrapperExampleTest, DestroyedAfterTheEventSystemItRemovesNothingAndLogsTheRemoval)
{
    Ref<ZOLTWrapperExample> wrapper = Wrapper();
    // Read now because the object is destroyed before the log line with its name is counted.
    const std::string name = wrapper->gameObject()->name()->ToUTF8();
    // With the event system gone first, the wrapper's OnDestroy has to get through its whole
    // unsubscribe list without it.
    DivivUvozev::Object::DestroyImmediate(Events()->gameObject());
    DivivUvozev::Object::DestroyImmediate(wrapper->gameObject());
    EXPECT_EQ(Count(name + " UnregisterListners"), 1u);
}
} // namespace

namespace
{
// The shelf example's shared audio source is a static of the examples' image:
// the SDK image's reset forgets it, so no later run plays on a source of an
// earlier one.
TEST_F(ZOLTWrapperExampleTest, TheSdkResetForgetsTheShelfExamplesSharedSource)
{
    Ref<DemoAppShelf> shelf =
        DivivUvozev::GameObject::New(System::String::New("Shelf"))->AddComponent<DemoAppShelf>();
    // ASSERT ends the test here on failure, because the null check after the reset would prove
    // nothing if the source had never been set.
    ASSERT_NE(DemoAppShelf::_as, nullptr) << "Awake adds the shared source";
    ResetSdkScriptsStatics();
    EXPECT_EQ(DemoAppShelf::_as, nullptr);
}
} // namespace
