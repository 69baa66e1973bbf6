// The life-cycle facade: its gate on the native SDK's start, the phone's
// bridge calls, and the editor's resume rule and readiness message.
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Sdk/Scripts/RuvovEditorZoltAppLifeCycleManager.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Sdk/Scripts/Testing/SdkTestClasses.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltAppLifeCycleManager.h"

namespace
{
using namespace Brenvik::Plugins::ZOLT;
using Strings = std::vector<std::string>;
using State = AppLifeCycleResumeState;

// The base set-up runs first and the build data goes in after it. The clock is cleared in TearDown
// even for tests that leave it alone, so a time set by hand can't leak into a later test.
class ZoltAppLifeCycleTest : public SdkPlayerTest
{
protected:
    void SetUp() override
    {
        SdkPlayerTest::SetUp();
        InstallBuildData();
    }
    void TearDown() override
    {
        ClearManualTimeSinceStartup();
        SdkPlayerTest::TearDown();
    }
};

TEST_F(ZoltAppLifeCycleTest, NothingReachesTheNativeSdkBeforeItHasStarted)
{
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    Ref<ZoltAppLifeCycleManager> lifeCycle = MakeRef<ZoltAppLifeCycleManager>(manager);
    // With the manager made but Setup not yet run, the facade answers by itself: no state, back
    // press not handled. Neither a native call nor a log line may come out of these five calls.
    EXPECT_EQ(lifeCycle->OnResume(), State::ALCRS_NONE);
    EXPECT_FALSE(lifeCycle->OnBackPressed());
    lifeCycle->OnPaused();
    lifeCycle->SetConfigParams(300, 3600);
    lifeCycle->ApplicationWillResignActive();
    EXPECT_TRUE(ZoltNativeFake().calls.empty());
    EXPECT_TRUE(Messages().empty());

    ASSERT_TRUE(manager->Setup(System::String::New("{}"), nullptr));
    // Setup makes native calls of its own. They are dropped here because the list below is
    // compared as a whole.
    ZoltNativeFake().calls.clear();
    // The fake's number becomes the returned state: 1 comes back as ALCRS_RESUME.
    ZoltNativeFake().resumeAnswer = 1;
    EXPECT_EQ(lifeCycle->OnResume(), State::ALCRS_RESUME);
    lifeCycle->SetConfigParams(300, 3600);
    lifeCycle->ApplicationWillResignActive();
    lifeCycle->AppIsReady();
    // Still false after the start, and the list below has no entry for it, so a back press makes
    // no native call on this platform.
    EXPECT_FALSE(lifeCycle->OnBackPressed());
    EXPECT_EQ(ZoltNativeFake().calls,
              (Strings{"zoltAlmOnResume()", "zoltSetConfigParams(300,3600)", "zoltAlmApplicationWillResignActive()",
                       "zoltAlmAppIsReady()"}));
    // The manager's forwarders reach the same facade.
    manager->AppIsReady();
    EXPECT_EQ(ZoltNativeFake().calls.back(), "zoltAlmAppIsReady()");
}

TEST_F(ZoltAppLifeCycleTest, ANullManagerOrAnUnsupportedPlatformRefusesTheFacade)
{
    EXPECT_THROW(MakeRef<ZoltAppLifeCycleManager>(nullptr), ScriptRuntime::ScriptException);
    SetPlatform(11);
    try
    {
        // The manager is null again, yet the message is about the platform: the platform check
        // comes before the null check.
        MakeRef<ZoltAppLifeCycleManager>(nullptr);
        ADD_FAILURE() << "made";
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        EXPECT_EQ(e.GetException()->Message()->ToUTF8(), "Platform not supported for ZoltAppLifeCycleManager.");
    }
}

TEST_F(ZoltAppLifeCycleTest, TheEditorCountsAResumeByTheRealTimeSpentPaused)
{
    SetPlatform(0);
    SetManualTimeSinceStartup(100);
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    struct Step
    {
        bool pause;        // pause first
        double seconds;    // then this long away
        State expected;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    // Up to 359 s is a plain resume, 360 to 2999 s a new session, and 3000 s restarts the app. An
    // object's first resume is stricter: 10 s, or a pause of 1 s, already gives a restart where a
    // later one gives ALCRS_RESUME.
    const Case cases[] = {
        {"first resume, soon", {{false, 10, State::ALCRS_RESTART_APP}}},
        {"first resume after 400 s", {{false, 400, State::ALCRS_NEW_SESSION}}},
        {"a pause of 3000 s", {{true, 3000, State::ALCRS_RESTART_APP}}},
        {"later short pauses",
         {{true, 1, State::ALCRS_RESTART_APP}, {true, 10, State::ALCRS_RESUME}, {true, 359, State::ALCRS_RESUME},
          {true, 360, State::ALCRS_NEW_SESSION}, {true, 2999, State::ALCRS_NEW_SESSION}}},
    };
    for (const Case& c : cases)
    {
        // A new object per case, since the first resume is judged differently from later ones. The
        // clock isn't set back between cases and simply runs on.
        Ref<RuvovEditorZoltAppLifeCycleManager> editor =
            MakeRef<RuvovEditorZoltAppLifeCycleManager>(manager->GetImplementation().Object());
        for (const Step& step : c.steps)
        {
            if (step.pause)
                editor->OnPaused();
            AdvanceManualTimeSinceStartup(step.seconds);
            EXPECT_EQ(editor->OnResume(), step.expected) << c.name << ", " << step.seconds << " s";
        }
    }
}

TEST_F(ZoltAppLifeCycleTest, TheEditorTellsTheStartupListenerOnceTheGameIsReady)
{
    SetPlatform(0);
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    ASSERT_TRUE(manager->Setup(System::String::New("{}"), nullptr));
    // The listener is looked up by this exact name after Setup, so the spelling must match the
    // object's.
    Ref<DivivUvozev::GameObject> listener = DivivUvozev::GameObject::Find(System::String::New("ZoltStartupListnerService"));
    ASSERT_NE(listener.Get(), nullptr);
    listener->AddComponent<SdkTests::ReadyProbe>();
    SdkTests::Heard().clear();
    manager->AppIsReady();
    EXPECT_EQ(SdkTests::Heard(), Strings{"ready "});
}
} // namespace
