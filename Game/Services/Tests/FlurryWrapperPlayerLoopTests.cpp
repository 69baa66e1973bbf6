// The analytics session as a player meets it: the player's own loop on a
// small bundle whose first scene holds the SDK wrapper and the analytics
// catalogue, with scenes named as the game's. Between frames a stand-in
// loads scenes, reports a failed level, and sends the application to the
// background and back on the player's settable calendar; the log shows
// what the catalogue sent and whether the composed catalogue's session
// started again.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/AppShell.h"
#include "Classes/PlayerRun.h"
#include "Classes/ShellHost.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Classroom/GameController.h"
#include "Game/Data/ZQUFaceBookService.h"
#include "Game/Kit/ZQUNetworkCheck.h"
#include "Game/Screens/IntroController.h"
#include "Game/Services/DeltaDNA/SDK.h"
#include "Game/Services/FlurryWrapper.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/TimeSinceStartup.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"

namespace
{
using Strings = std::vector<std::string>;

std::map<int, std::function<void()>> gFlurryActions;

void FlurryStandIn(int shownFrames)
{
    if (shownFrames == 0)
        ZQUNetworkCheck::SetUrlToCheck(System::String::New("http://127.0.0.1:1/"));
    if (auto it = gFlurryActions.find(shownFrames); it != gFlurryActions.end())
        it->second();
}

void FlurryProbeLine(const std::string& text) { DivivUvozev::Debug::Log(System::String::New("flurryprobe: " + text)); }

// The level index lives with the level controller.
struct LevelIndex : GameController
{
    static void Set(int32_t index) { s_CurrentLevel = index; }
};

// The calendar moves on by `seconds` at once.
void MoveCalendar(double seconds)
{
    ScriptRuntime::SetCalendarClock(ScriptRuntime::CalendarUtcTicks() +
                                        static_cast<int64_t>(seconds * System::DateTime::kTicksPerSecond),
                                    &GetTimeSinceStartup);
}

// The application goes to the background, stays `seconds`, and comes back.
void AwayFor(const std::string& what, double seconds)
{
    FlurryProbeLine("pause " + what);
    AppShellSetPause(GetShellHost(), true);
    MoveCalendar(seconds);
    FlurryProbeLine("resume after " + std::to_string(static_cast<int>(seconds)) + " s");
    AppShellSetPause(GetShellHost(), false);
    FlurryProbeLine(std::string("session ") + (DeltaDNA::SDK::Instance().IsInitialised() ? "on" : "off"));
}

const char* kServicesScene = R"({"objects": [
    {"class": "GameObject", "name": "Services", "components": [
      {"class": "Transform"}, {"class": "MonoBehaviour", "script": "ZOLTWrapper"},
      {"class": "MonoBehaviour", "script": "FlurryWrapper"}]}]})";
const char* kEmptyScene = R"({"objects": []})";

class FlurryWrapperPlayerLoop : public testing::Test
{
protected:
    void SetUp() override
    {
        m_PreviousBundlePath = GetApplicationBundlePath();
        SetApplicationHomePath(m_Home.Path());
        UseZoltNativeFakesInPlayerRuns();
        ::PlayerPrefs::DeleteAll();
        gFlurryActions.clear();
        std::string output;
        ASSERT_TRUE(WriteServicesBundle(m_Content.Path(), m_Bundle.Path(), kServicesScene, output,
                                        {{"Classroom3", kEmptyScene},
                                         {"MapScene", kEmptyScene},
                                         {"StoryEnd", kEmptyScene},
                                         {"storystart", kEmptyScene},
                                         {"Schoolyard", kEmptyScene}}))
            << output;
        SetApplicationBundlePath(m_Bundle.Path());
    }
    void TearDown() override
    {
        SetApplicationBundlePath(m_PreviousBundlePath);
        gFlurryActions.clear();
    }

    // The run's lines of the probe, the catalogue and the composed catalogue's start.
    Strings Run(int frames)
    {
        ZoltNativeFake().calls.clear();
        m_Status = RunPlayerEngineCapturingConsole(m_Bundle.Path(), frames, {}, m_Out, &FlurryStandIn);
        Strings lines;
        for (size_t at = 0, end; at < m_Out.size(); at = end + 1)
        {
            end = m_Out.find('\n', at);
            if (end == std::string::npos)
                end = m_Out.size();
            const std::string line = m_Out.substr(at, end - at);
            for (const char* prefix : {"flurryprobe: ", "Flurry event:", "[DDSDK] Starting"})
                if (line.rfind(prefix, 0) == 0)
                    lines.push_back(line.substr(0, line.find(". Events")));
        }
        return lines;
    }

    TempFolder m_Home;
    TempFolder m_Content;
    TempFolder m_Bundle;
    std::string m_PreviousBundlePath;
    std::string m_Out;
    int m_Status = -1;
};

TEST_F(FlurryWrapperPlayerLoop, QuittingReportsTheSceneLabelOfTheSceneTheGameIsIn)
{
    struct QuitCase
    {
        const char* scene;  // loaded at frame 2; none stays in the first scene
        const char* closed; // the label sent, none for no event
    };
    const QuitCase cases[] = {
        {nullptr, "CoverPage"}, {"Classroom3", "Level5"}, {"MapScene", "Map"}, {"StoryEnd", "Intro"},
        {"storystart", nullptr},  {"Schoolyard", nullptr},
    };
    for (const QuitCase& c : cases)
    {
        gFlurryActions.clear();
        gFlurryActions[1] = [] { LevelIndex::Set(4); };
        if (c.scene)
            gFlurryActions[2] = [scene = std::string(c.scene)] {
                DivivUvozev::Application::LoadLevel(System::String::New(scene));
            };
        const Strings lines = Run(6);
        ASSERT_EQ(m_Status, 0) << m_Out;
        // The shutdown pauses the player before it quits: each reports the scene.
        const std::string closed = std::string("Flurry event:Closed_App(Current_Scene,") + (c.closed ? c.closed : "") + ". )";
        const Strings expected = c.closed ? Strings{closed, closed} : Strings{};
        EXPECT_EQ(lines, expected) << (c.scene ? c.scene : "the first scene");
        Strings sent;
        for (const std::string& call : ZoltNativeFake().calls)
            if (call.rfind("zoltAnalyticsLogEvent(Closed_App", 0) == 0)
                sent.push_back(call);
        EXPECT_EQ(sent.size(), c.closed ? 2u : 0u) << m_Out;
    }
}

TEST_F(FlurryWrapperPlayerLoop, AFailedLevelsReportsReachTheNativeEntryInTheirOrder)
{
    gFlurryActions[2] = [] { DivivUvozev::Application::LoadLevel(System::String::New("Classroom3")); };
    gFlurryActions[4] = [] {
        LevelIndex::Set(11);
        // The level controller's failed state: the end, then the cause.
        FlurryWrapper::LevelEnd(12, false, System::String::New("D"));
        FlurryWrapper::LevelFailedBusted(12, System::String::New("C"));
    };
    Run(6);
    ASSERT_EQ(m_Status, 0) << m_Out;
    Strings sent;
    for (const std::string& call : ZoltNativeFake().calls)
        if (call.rfind("zoltAnalyticsLogEvent(", 0) == 0)
            sent.push_back(call);
    EXPECT_EQ(sent, (Strings{R"(zoltAnalyticsLogEvent(Level_General,{"Level_End_Loss" : "12"},0))",
                             R"(zoltAnalyticsLogEvent(Levels_End_Status_Part_2,{"12" : "Failed_Busted"},0))",
                             R"(zoltAnalyticsLogEvent(Fail_Part_2,{"12" : "Busted_C"},0))",
                             R"(zoltAnalyticsLogEvent(Closed_App,{"Current_Scene" : "Level12"},0))",
                             R"(zoltAnalyticsLogEvent(Closed_App,{"Current_Scene" : "Level12"},0))"}))
        << m_Out;
}

TEST_F(FlurryWrapperPlayerLoop, ThePauseRuleKeepsEndsAndRestartsTheSessionOnTheCalendar)
{
    gFlurryActions[2] = [] {
        // An interstitial is open: the pause keeps the session; 30 s later
        // a running session is left alone.
        DeltaDNA::SDK::Instance().StartSDK();
        ZOLTWrapper::IsInterstitialOpen = true;
        AwayFor("over an interstitial", 30);
        ZOLTWrapper::IsInterstitialOpen = false;
    };
    gFlurryActions[3] = [] {
        // The game's own pause ends the session and reports the scene; the
        // resume 30 s later starts it again.
        AwayFor("for the game's sake", 30);
    };
    gFlurryActions[4] = [] {
        // 90 s away starts it again even while it runs.
        DeltaDNA::SDK::Instance().StartSDK();
        ZOLTWrapper::IsInterstitialOpen = true;
        AwayFor("over an interstitial", 90);
        ZOLTWrapper::IsInterstitialOpen = false;
    };
    gFlurryActions[5] = [] {
        // During a social-network login nothing changes but the pause time
        // and the intro's page, which is shown empty, hidden and forgotten.
        ZQUFaceBookService::isLoginProcessActive = true;
        IntroController::ShowingVideo = true;
        AwayFor("during a login", 90);
        FlurryProbeLine(IntroController::ShowingVideo ? "intro page kept" : "intro page cleared");
        ZQUFaceBookService::isLoginProcessActive = false;
    };
    const Strings lines = Run(7);
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(lines, (Strings{
                         "flurryprobe: pause over an interstitial",
                         "flurryprobe: resume after 30 s",
                         "flurryprobe: session on",
                         "flurryprobe: pause for the game's sake",
                         "Flurry event:Closed_App(Current_Scene,CoverPage. )",
                         "flurryprobe: resume after 30 s",
                         "[DDSDK] Starting DDSDK",
                         "flurryprobe: session off",
                         "flurryprobe: pause over an interstitial",
                         "flurryprobe: resume after 90 s",
                         "[DDSDK] Starting DDSDK",
                         "flurryprobe: session on",
                         "flurryprobe: pause during a login",
                         "flurryprobe: resume after 90 s",
                         "flurryprobe: session on",
                         "flurryprobe: intro page cleared",
                         // The end of the run: its pause, then its quit.
                         "Flurry event:Closed_App(Current_Scene,CoverPage. )",
                         "Flurry event:Closed_App(Current_Scene,CoverPage. )",
                     }))
        << m_Out;
}
} // namespace
