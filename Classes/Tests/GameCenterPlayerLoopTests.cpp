// The Game Center service in the player loop: a small bundle whose script
// signs in and, once signed in, reports a score. The service answers on a
// worker thread; each answer reaches the script through the result queue,
// the two in consecutive frames.
#include "Classes/PlayerMain.h"
#include "Classes/PlayerRun.h"
#include "Platform/Application/GameCenterService.h"
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Services/GameCenterPlatform.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
namespace GC = DivivUvozev::SocialPlatforms::GameCenter;

// SocialProbe asks for a sign-in and, from that answer, for a score report, logging each answer
// with the frame count held here. PlayBundle resets the count, CountSocialFrames updates it while
// the player runs and SocialProbeLine reads it. The test then parses the number back out of the
// first line and expects the second to be one higher.
int gSocialProbeFrames = 0;

// The test reads this format by position: "socialprobe: " takes 13 characters and "socialprobe:
// frame " takes 19, so a change of wording here moves both offsets.
void SocialProbeLine(const std::string& line)
{
    LogPrintf("socialprobe: frame %d: %s\n", gSocialProbeFrames, line.c_str());
}

class SocialProbe : public DivivUvozev::MonoBehaviour
{
public:
    void Start()
    {
        m_Platform = MakeRef<GC::GameCenterPlatform>();
        // The action is given a Ref to this behaviour, and the platform stays in a member because
        // OnSignedIn uses it again.
        m_Platform->Authenticate(m_Platform->localUser(),
                                 System::Action<bool>::New<&SocialProbe::OnSignedIn>(Ref<SocialProbe>(this)));
    }
    void OnSignedIn(bool ok)
    {
        SocialProbeLine(std::string("signed in ") + (ok ? "true" : "false"));
        // Requested from inside the first answer, so the score's answer cannot be queued before
        // the sign-in has been delivered.
        m_Platform->ReportScore(42, System::String::New("board"),
                                System::Action<bool>::New<&SocialProbe::OnScored>(Ref<SocialProbe>(this)));
    }
    void OnScored(bool ok)
    {
        // The thread is part of the logged text, so an answer delivered straight from the worker
        // would read "elsewhere" and fail the comparison.
        SocialProbeLine(std::string("scored ") + (ok ? "true" : "false") +
                        (Thread::CurrentThreadIsMainThread() ? " on the main thread" : " elsewhere"));
    }

private:
    Ref<GC::GameCenterPlatform> m_Platform;
};

// The image name must match the assembly listed in SetUp, and the class name the scene's
// "SocialTests.SocialProbe".
void RegisterSocialProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("SocialTests.dll");
    ScriptRuntime::ClassBuilder<SocialProbe>(image)
        .Name("SocialTests", "SocialProbe")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&SocialProbe::Start>("Start")
        .Method<&SocialProbe::OnSignedIn>("OnSignedIn")
        .Method<&SocialProbe::OnScored>("OnScored");
}

void CountSocialFrames(int shownFrames) { gSocialProbeFrames = shownFrames; }

class GameCenterPlayerLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        DivivUvozev::AddEngineImageRegistration(&RegisterSocialProbeImage);
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, R"([
            {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]},
            {"class": "GameObject", "name": "SocialProbe",
             "components": [{"class": "MonoBehaviour", "script": "SocialTests.SocialProbe"}]}])", {"SocialTests.dll"});
        BuildPlayerBundle(content, m_Folder / "Bundle");
    }
    void TearDown() override
    {
        // Keeps the service configured by one test from reaching the next.
        StopPlatformServices();
    }

    std::vector<std::string> PlayBundle(int frames)
    {
        // The count is global and would otherwise carry over from an earlier run in the same
        // process.
        gSocialProbeFrames = 0;
        const std::string logPath = m_Folder / "run.log";
        // The status is kept in m_Status and the lines are returned even after a failed run, so
        // callers check the status first.
        m_Status = RunPlayer({"player", "--data", m_Folder / "Bundle", "--frames", std::to_string(frames), "--log", logPath, "-batchmode"}, &CountSocialFrames);
        return LogLinesStartingWith(logPath, {"socialprobe: "});
    }

    TempFolder m_Folder;
    int m_Status = -1;
};
} // namespace

TEST_F(GameCenterPlayerLoopTest, SignInAndAScoreReportAnswerInConsecutiveFrames)
{
    // Stopping first makes the next call start a fresh service. It is set up before PlayBundle
    // because the script signs in from Start, during the run.
    StopPlatformServices();
    GameCenterService& service = GetGameCenterService();  // the player's, started here
    service.available = true;
    service.localPlayer = {"Mira", "G:100", false, {}};
    service.answerOn = GameCenterAnswerThread::Worker;
    const std::vector<std::string> lines = PlayBundle(6);
    ASSERT_EQ(m_Status, 0);
    // Guards the indexing of both lines below.
    ASSERT_EQ(lines.size(), 2u);
    // The search starts at 13, past the prefix's own colon. In "socialprobe: frame 2: signed in
    // true" it finds the colon after the 2 and leaves ": signed in true".
    EXPECT_EQ(lines[0].substr(lines[0].find(": ", 13)), ": signed in true");
    EXPECT_EQ(lines[1].substr(lines[1].find(": ", 13)), ": scored true on the main thread");
    // Parsing starts at the frame number and stops at its colon. Only the gap is fixed, not the
    // frame itself: a sign-in at 2 requires the score at 3.
    const int signedIn = std::stoi(lines[0].substr(19));
    EXPECT_EQ(lines[1], "socialprobe: frame " + std::to_string(signedIn + 1) + ": scored true on the main thread");
}
