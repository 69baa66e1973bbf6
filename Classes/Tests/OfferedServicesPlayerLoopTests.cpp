// Services offered to game code, in the player loop: a small bundle whose
// script schedules a local notification and checks a promotion code with
// the cloud-function stand-in pointed at a loopback server; when the
// answer has come back it cancels every notification. The log shows the
// host's notification centre after each step and the code's answer.
#include "Classes/PlayerMain.h"
#include "Classes/PlayerRun.h"
#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Game/Data/LocalNotificationService.h"
#include "Game/Data/PromoCodesManager.h"
#include "Game/GameImage.h"
#include "Platform/Application/LocalNotificationCenter.h"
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
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/Time.h"
#include "Tools/BundleBuilder/BundleBuilder.h"
#include "Tools/BundleBuilder/Testing/BuildPlayerBundle.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Handed from the test to the script through a global, because the player creates the script
// itself. It must be set before RunPlayer.
std::string gOfferedPromoAddress;

void OfferedLine(const std::string& line)
{
    // The frame number helps when reading a failed log. The test searches only for the text after
    // it, because the answer's frame depends on timing.
    LogPrintf("offered: frame %d: %s\n", DivivUvozev::Time::frameCount(), line.c_str());
}

// Describes the host's notification list as text. The body is optional and is quoted only when
// present, so the scheduled one reads: 1 scheduled, badge 1 "Class starts".
std::string CentreState()
{
    std::string state = std::to_string(ScheduledLocalNotifications().size()) + " scheduled";
    for (const LocalNotificationRecord& n : ScheduledLocalNotifications())
        state += ", badge " + std::to_string(n.applicationIconBadgeNumber) + (n.alertBody ? " \"" + *n.alertBody + "\"" : "");
    return state;
}

// Start schedules the notification and sends the check, and Update waits for the answer and then
// cancels. A full run therefore logs three lines: the centre, the code's answer and the centre
// again.
class OfferedServicesProbe : public DivivUvozev::MonoBehaviour
{
public:
    void Start()
    {
        using namespace BrenvikSocialServices;
        auto notification = MakeRef<BrenvikLocalNotification>();
        notification->set_Body(System::String::New("Class starts"));
        notification->set_BadgeNumber(1);
        // An hour ahead, so it is still waiting when the run of 60 frames ends.
        notification->set_FireDate(System::DateTime::Now().AddSeconds(3600));
        BrenvikLocalNotificationService::GetImplementation()->ScheduleNotification(notification);
        OfferedLine(CentreState());
        // Has to be set before VerifyCode, so that the request goes to the loopback server.
        Parse::ParseCloud::serverAddress = gOfferedPromoAddress;
        m_Check = PromoCodesManager::VerifyCode(System::String::New("SPRING"));
    }
    void Update()
    {
        // Returns while the answer is still on its way, and also once it has been handled and the
        // task dropped.
        if (!m_Check.Get() || !m_Check->IsCompleted())
            return;
        // A faulted task has no answer to read, so the fault is checked before Result.
        OfferedLine("promo " + (m_Check->IsFaulted() ? std::string("failed") : m_Check->Result()->ToUTF8()));
        // Dropping the task makes the steps here run once; later frames return at the top.
        m_Check = nullptr;
        // One record remains in the centre afterwards, with badge -1 and no body. The third logged
        // line shows it.
        BrenvikSocialServices::BrenvikLocalNotificationService::GetImplementation()->UnscheduleAll();
        OfferedLine(CentreState());
    }
    Ref<BrenvikSocialServices::PromoCodesManager::TextTask> m_Check;
};

void RegisterOfferedServicesProbeImage(ScriptRuntime::Image&)
{
    // The image and class names must match the assembly list and the script name in SetUp's
    // content.
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("OfferedServicesTests.dll");
    ScriptRuntime::ClassBuilder<OfferedServicesProbe>(image)
        .Name("OfferedServicesTests", "OfferedServicesProbe")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&OfferedServicesProbe::Start>("Start")
        .Method<&OfferedServicesProbe::Update>("Update");
}

class OfferedServicesPlayerLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The home path belongs to the whole process, so the old one is kept for TearDown.
        m_KeptHome = GetApplicationHomePath();
        SetApplicationHomePath(m_Home.Path());  // the run's preferences and notifications stay in the test's folder
        DivivUvozev::AddEngineImageRegistration(&RegisterOfferedServicesProbeImage);
        const std::string content = m_Folder / "Content";
        WriteTestContent(content, R"([
            {"class": "GameObject", "name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]},
            {"class": "GameObject", "name": "Probe",
             "components": [{"class": "MonoBehaviour", "script": "OfferedServicesTests.OfferedServicesProbe"}]}])", {"Game.dll", "OfferedServicesTests.dll"});
        // The content lists Game.dll, so the builder also gets the function that registers the
        // game's images.
        BuildPlayerBundle(content, m_Folder / "Bundle", &RegisterGameImages);
    }
    void TearDown() override
    {
        // Cancelled while the home path still points at the test's folder, so that the user's own
        // is not touched.
        CancelAllLocalNotifications();
        SetApplicationHomePath(m_KeptHome);
        gOfferedPromoAddress.clear();
    }

    TempFolder m_Folder;
    TempFolder m_Home;
    std::string m_KeptHome;
};
} // namespace

TEST_F(OfferedServicesPlayerLoopTest, ANotificationIsScheduledAPromoCheckAnsweredAndTheCancelClearsTheBadge)
{
    LoopbackHTTPServer server;
    server.Respond({200, "OK", {}, R"({"result":"valid"})"});
    // The client adds the function's name to this address, which makes the target
    // "/functions/verifyCode".
    gOfferedPromoAddress = server.URL("/functions/");
    const std::string logPath = m_Folder / "run.log";
    const int status =
        RunPlayer({"player", "--data", m_Folder / "Bundle", "--frames", "60", "--log", logPath, "-batchmode"});
    ASSERT_EQ(status, 0);
    const std::vector<std::string> lines = LogLinesStartingWith(logPath, {"offered: "});
    // Stops here if the answer did not arrive within the 60 frames, before the lines are indexed.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(": 1 scheduled, badge 1 \"Class starts\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(": promo valid"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(": 1 scheduled, badge -1"), std::string::npos) << lines[2] << ": only the badge-clearing one";
    // One request shows that the code was checked once and not asked for again while Update was
    // waiting.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].target, "/functions/verifyCode");
    EXPECT_EQ(server.Requests()[0].body, R"({"code":"SPRING"})");
    // Only the script's own notification logs a date, although the centre held another record
    // after the cancel.
    EXPECT_EQ(LogLinesStartingWith(logPath, {"Schedule Date: "}).size(), 1u);
}
