// The sharing plug-in in the player loop: a small bundle with the game's
// "Zarezuruz" object and a receiver. The receiver shares (or posts) through
// the script side; the player then picks Mail on the share sheet, or
// cancels the compose sheet, and the receiver hears OnCompleted with Mail
// (32) or OnCancelled a frame later, through the plug-in's message.
#include "Classes/PlayerMain.h"
#include "Classes/Plugins/Sharing/SharingPluginEntryPoints.h"
#include "Classes/PlayerRun.h"
#include "Game/Data/Zarezuruz.h"
#include "Game/GameImage.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/ShareSheets.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/LogLines.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Log.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
int gShareFrames = 0;
bool gPostInstead = false;

void ShareProbeLine(const std::string& line) { LogPrintf("shareprobe: frame %d: %s\n", gShareFrames, line.c_str()); }

class ShareReceiver : public DivivUvozev::MonoBehaviour
{
public:
    void Start()
    {
        Ref<Zarezuruz> sharing = DivivUvozev::GameObject::Find(System::String::New("Zarezuruz"))->GetComponent<Zarezuruz>();
        sharing->eventReceiver = gameObject();
        if (gPostInstead)
            sharing->PostToTwitter(System::String::New("tweet, \"quoted\" \xc3\xa9"));
        else
            sharing->Share();
    }
    void OnCompleted(ZarezuruzPlatform platform) { ShareProbeLine("completed " + std::to_string(int(platform))); }
    void OnCancelled() { ShareProbeLine("cancelled"); }
};

void RegisterShareProbeImage(ScriptRuntime::Image&)
{
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("SharingTests.dll");
    ScriptRuntime::ClassBuilder<ShareReceiver>(image)
        .Name("SharingTests", "ShareReceiver")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&ShareReceiver::Start>("Start")
        .Method<&ShareReceiver::OnCompleted>("OnCompleted")
        .Method<&ShareReceiver::OnCancelled>("OnCancelled");
}

// After frame 3 the player answers the sheet on screen, between turns.
void AnswerSheetAtFrames(int frames)
{
    gShareFrames = frames;
    if (frames != 3)
        return;
    GetMainRunLoop().Post([] {
        if (const ShareSheet* sheet = PresentedShareSheet())
        {
            std::string hidden;
            for (const std::string& type : sheet->excludedActivityTypes)
                hidden += " " + type;
            ShareProbeLine("share sheet: " + sheet->items[0].source->PlaceholderItem() + " " + sheet->items[1].url + ";" + hidden);
            CompleteShareSheet(kActivityTypeMail);
        }
        else if (const ComposeSheet* compose = PresentedComposeSheet())
        {
            ShareProbeLine("compose sheet: " + compose->serviceType + " " + compose->initialText);
            FinishComposeSheet(ComposeSheet::Cancelled);
        }
        else
            ShareProbeLine("no sheet");
    });
}

class SharingPlayerLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_KeptHome = GetApplicationHomePath();
        SetApplicationHomePath(m_Home.Path());  // the run's preferences and notifications stay in the test's folder
        DivivUvozev::AddEngineImageRegistration(&RegisterShareProbeImage);
        InstallSharingPluginEntryPoints();  // before the script runtime starts
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, R"([
            {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]},
            {"class": "GameObject", "name": "Zarezuruz",
             "components": [{"class": "MonoBehaviour", "script": "Zarezuruz",
                             "fields": {"message": "Hi, \"you\"", "url": "example.org", "platformsToHide": 6}}]},
            {"class": "GameObject", "name": "Receiver",
             "components": [{"class": "MonoBehaviour", "script": "SharingTests.ShareReceiver"}]}])", {"Game.dll", "SharingTests.dll"});
        BuildPlayerBundle(content, m_Folder / "Bundle", &RegisterGameImages);
    }
    void TearDown() override
    {
        SetApplicationHomePath(m_KeptHome);
        gPostInstead = false;
    }

    std::vector<std::string> PlayBundle(int frames)
    {
        gShareFrames = 0;
        const std::string logPath = m_Folder / "run.log";
        m_Status = RunPlayer({"player", "--data", m_Folder / "Bundle", "--frames", std::to_string(frames), "--log", logPath, "-batchmode"}, &AnswerSheetAtFrames);
        m_ShareLines = LogLinesStartingWith(logPath, {"[Zarezuruz] ", "Ruvov message to ", "Zarezuruz initialized", "Internal call"});
        return LogLinesStartingWith(logPath, {"shareprobe: "});
    }

    TempFolder m_Folder;
    TempFolder m_Home;
    std::string m_KeptHome;
    int m_Status = -1;
    std::vector<std::string> m_ShareLines;
};
} // namespace

TEST_F(SharingPlayerLoopTest, AShareCompletedThroughMailReachesTheReceiverAFrameLater)
{
    const std::vector<std::string> lines = PlayBundle(7);
    ASSERT_EQ(m_Status, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "shareprobe: frame 3: share sheet: Hi, \"you\" http://example.org; "
                         "com.apple.UIKit.activity.PostToFacebook com.apple.UIKit.activity.PostToTwitter",
                         "shareprobe: frame 4: completed 32",
                     }));
    EXPECT_EQ(m_ShareLines, (std::vector<std::string>{
                                "Zarezuruz initialized",
                                "[Zarezuruz] Sharing message: Hi, \"you\" | http://example.org | ",
                                "Ruvov message to Zarezuruz: Completed (32)",
                            }));
}

TEST_F(SharingPlayerLoopTest, ACancelledPostReachesOnCancelled)
{
    gPostInstead = true;
    const std::vector<std::string> lines = PlayBundle(7);
    ASSERT_EQ(m_Status, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "shareprobe: frame 3: compose sheet: com.apple.social.twitter tweet, \"quoted\" \xc3\xa9",
                         "shareprobe: frame 4: cancelled",
                     }));
    EXPECT_EQ(m_ShareLines, (std::vector<std::string>{
                                "Zarezuruz initialized",
                                "[Zarezuruz] Sharing message: tweet, \"quoted\" \xc3\xa9 |  | ",
                                "Ruvov message to Zarezuruz: Cancelled ()",
                            }));
}
