// The remote log recorder in the player on a small bundle with the shipped
// recorder prefab: each event line lands in the file of the day the recorder
// was set up, goes to the log script as a three-field form and to the log;
// a level name without a number, a missing level controller, a missing
// address and a failing script each end as the player would see them.
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/Ruvov/Testing/LoopbackHTTPServer.h"
#include "Game/Classroom/GameController.h"
#include "Game/Kit/Testing/KitDownloads.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Kit/Testing/KitResources.h"
#include "Game/Services/MyAnalyticsSc.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/TimeSinceStartup.h"
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Generic.h"
#include "Platform/ScriptRuntime/Testing/HostZone.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Input/SystemInfo.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using Strings = std::vector<std::string>;
using System::String;

// The level names are class-wide; a test sets them as a level load would.
struct AnalyticsLevel : GameController
{
    // Works through the static members inherited from GameController, so no controller object is
    // needed and the name is in place before one is created.
    static void Set(const std::string& name)
    {
        auto names = MakeRef<System::Collections::Generic::List<Ref<System::Object>>>();
        names->Add(System::String::New(name));
        SetLevelManagement(names);
        // The list holds one name, so index 0 makes it the current level: after Set("level12") the
        // recorder reports level 12.
        s_CurrentLevel = 0;
    }
};

// A file that does not exist reads as an empty string, the same as an empty file. Tests that must
// tell the two apart ask the file system.
std::string ReadAll(const std::string& path)
{
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// The form's field from an url-encoded body, decoded.
std::string FormField(const std::string& body, const std::string& name)
{
    // Splits the body at each '&' and returns the first pair that carries the wanted name.
    std::istringstream in(body);
    for (std::string pair; std::getline(in, pair, '&');)
    {
        // The name is matched with its '=' and from the start of the pair, so asking for "line"
        // does not stop at "filename=...".
        if (pair.rfind(name + "=", 0) != 0)
            continue;
        std::string value;
        for (size_t i = name.size() + 1; i < pair.size(); ++i)
        {
            // An escape is '%' and two hex digits: "%41" is read as 0x41 and gives 'A'. The index
            // moves on by two here and by one in the loop. A '%' too near the end is kept as it
            // is, and '+' becomes a space.
            if (pair[i] == '%' && i + 2 < pair.size())
            {
                value += static_cast<char>(std::stoi(pair.substr(i + 1, 2), nullptr, 16));
                i += 2;
            }
            else
                value += pair[i] == '+' ? ' ' : pair[i];
        }
        return value;
    }
    // Differs from the empty string, which is what a field that is present without a value gives.
    return "(missing)";
}

// Runs the shipped recorder prefab against a loopback log script and a calendar set just before
// midnight. A test sets the level name, adds the controller, creates the recorder and then sends
// events, in that order, because the recorder relies on the first two.
class MyAnalyticsTest : public KitPlayerTest
{
protected:
    // The local configuration names the log script unless a test clears it.
    virtual bool WithScriptAddress() const { return true; }

    bool WriteBundle(const std::string& folder) override
    {
        // copy_file does not create folders, so the target folder has to exist first.
        std::filesystem::create_directories(m_Content.Path() + "/Resources/Prefabs");
        std::filesystem::copy_file(RUVOV_CONTENT_DIR "/Resources/Prefabs/MyAnalytics.json",
                                   m_Content.Path() + "/Resources/Prefabs/MyAnalytics.json");
        // The address comes from the running loopback server, so posts stay on this machine.
        // Without an address the configuration is an empty object, which leaves the key out
        // altogether.
        const std::string config = WithScriptAddress()
                                       ? R"({"myAnalyticsScriptUrl": ")" + m_Server.URL("/log.php") + R"("})"
                                       : std::string("{}");
        return BuildTextResourceBundle(m_Content.Path(), folder, {{"ios/config.json", config}}, "", {"MyAnalytics"});
    }
    void SetUp() override
    {
        // Saved before anything else, so that TearDown can put back the profile even when a test
        // has changed the device name.
        m_SavedProfile = GetDeviceProfile();
        KitPlayerTest::SetUp();
        InstallKitDownloads();
        // The handler reads m_Answer at the time of each request, so a test changes the reply by
        // setting its fields before the first event.
        m_Server.SetHandler([this](const LoopbackHTTPServer::Request&) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            return m_Answer;
        });
        // 23:59:50 local time on 3 July 2015.
        ScriptRuntime::SetCalendarClock(
            System::DateTime::New(2015, 7, 3, 23, 59, 50, System::DateTimeKind::Utc).Ticks(), &GetTimeSinceStartup);
    }
    void TearDown() override
    {
        // The clock and the profile are not part of the player and would otherwise carry over into
        // the next test.
        ScriptRuntime::ClearCalendarClock();
        SetDeviceProfile(m_SavedProfile);
        KitPlayerTest::TearDown();
    }

    // The level controller, tagged as the recorder looks for it.
    static void AddLevelController()
    {
        Ref<DivivUvozev::GameObject> owner = DivivUvozev::GameObject::New(String::New("GameController"));
        // The recorder finds the controller by this tag; the object's name alone would not do.
        owner->set_tag(String::New("GameController"));
        owner->AddComponent<GameController>();
    }
    // The shipped recorder, started by the next frame.
    Ref<MyAnalyticsSc> AddRecorder()
    {
        DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(String::New("Prefabs/MyAnalytics")));
        // The recorder's start runs in this frame, so it must not be skipped before the first
        // event is sent.
        StepFrames(1);
        return MyAnalyticsSc::GetInstance();
    }
    // The file is named after the day alone, with no extension, in the analytics folder under the
    // persistent data path.
    static std::string LogFile(const std::string& day)
    {
        return DivivUvozev::Application::persistentDataPath()->ToUTF8() + "/analytics/" + day;
    }
    static void Event(MyAnalyticsSc& recorder, const char* object, const char* action, const char* value,
                      const char* text)
    {
        recorder.AddEvent(String::New(object), String::New(action), String::New(value), String::New(text));
    }
    // Splits a log line at its commas and keeps empty values, since the position of a value is
    // what identifies it. An empty line gives no fields.
    static Strings Fields(const std::string& line)
    {
        Strings fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ',');)
            fields.push_back(field);
        // getline yields nothing after a final comma: "a,b," gives only "a" and "b". The third,
        // empty value is added here, without which an event with an empty text would count 12
        // values and not 13.
        if (!line.empty() && line.back() == ',')
            fields.emplace_back();
        return fields;
    }

    TempFolder m_Content;
    std::mutex m_Mutex;
    LoopbackHTTPServer::Response m_Answer;
    LoopbackHTTPServer m_Server; // stops before the answer its handler reads goes
    DeviceProfile m_SavedProfile;
    // Makes local time equal to UTC, so the clock set in SetUp gives the same day on any machine.
    HostZone m_Zone{"UTC0"};
};

TEST_F(MyAnalyticsTest, AnEventIsFiledPostedAndLoggedAsOneLineOfThirteenValues)
{
    DeviceProfile profile = m_SavedProfile;
    // The apostrophe and the tab each turn into '-' in the posted file name, giving "Jo-s-phone"
    // in the check further down.
    profile.name = "Jo's\tphone";
    SetDeviceProfile(profile);
    AnalyticsLevel::Set("level12");
    AddLevelController();
    Ref<MyAnalyticsSc> recorder = AddRecorder();
    ClearLog();

    Event(*recorder, "PauseBtn", "click", "3", "");

    const std::string device = DivivUvozev::SystemInfo::deviceUniqueIdentifier()->ToUTF8();
    const std::string line = ReadAll(LogFile("2015-07-03"));
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\n');
    // The newline is cut off first; left in place it would become the thirteenth value, which is
    // empty for this event.
    const Strings fields = Fields(line.substr(0, line.size() - 1));
    ASSERT_EQ(fields.size(), 13u) << line;
    EXPECT_EQ(fields[0], device);
    EXPECT_EQ(fields[1], "levels.xml");
    EXPECT_EQ(fields[2], "");
    // The first 17 characters are the date, the hour and the minute. The seconds are left open
    // because the clock runs on with the player.
    EXPECT_EQ(fields[3].substr(0, 17), "2015-07-03 23:59:");
    // The number in the level's name, "level12", and not its index in the list, which is 0.
    EXPECT_EQ(fields[4], "12");
    EXPECT_EQ(fields[6], "0");  // no timer in this level
    EXPECT_EQ(fields[7], "0");
    EXPECT_EQ(fields[8], "");
    EXPECT_EQ((Strings{fields[9], fields[10], fields[11], fields[12]}), (Strings{"PauseBtn", "click", "3", ""}));
    const Strings logged = Messages();
    // The log carries the same line as the file, only without the newline.
    EXPECT_NE(std::find(logged.begin(), logged.end(), line.substr(0, line.size() - 1)), logged.end());

    // The file is written within AddEvent, but the post needs frames to go out, so the player is
    // stepped until the server has a request.
    ASSERT_TRUE(StepUntil(m_Player, [&] { return !m_Server.Requests().empty(); }));
    const LoopbackHTTPServer::Request posted = m_Server.Requests()[0];
    EXPECT_EQ(posted.method, "POST");
    EXPECT_EQ(posted.target, "/log.php");
    EXPECT_EQ(FormField(posted.body, "filename"), device + "_Handheld_Jo-s-phone");
    EXPECT_EQ(FormField(posted.body, "line"), line.substr(0, line.size() - 1));
    EXPECT_EQ(FormField(posted.body, "path"), "analytics");
    EXPECT_EQ(posted.body.find("filename="), 0u) << "the three fields in their order: " << posted.body;
    // Together with the check above this fixes the order filename, line, path in the raw body,
    // which FormField cannot show.
    EXPECT_LT(posted.body.find("&line="), posted.body.find("&path="));
}

TEST_F(MyAnalyticsTest, OneRecorderKeepsTheFileOfItsFirstDayPastMidnight)
{
    AnalyticsLevel::Set("level3");
    AddLevelController();
    Ref<MyAnalyticsSc> recorder = AddRecorder();
    Event(*recorder, "a", "before", "", "");
    // Moves the clock to 00:00:30 of the next day between two events of the same recorder.
    ScriptRuntime::SetCalendarClock(System::DateTime::New(2015, 7, 4, 0, 0, 30, System::DateTimeKind::Utc).Ticks(),
                                    &GetTimeSinceStartup);
    Event(*recorder, "a", "after", "", "");
    const std::string text = ReadAll(LogFile("2015-07-03"));
    // Both lines must be in the file of 3 July: the file is chosen at set-up, while the time is
    // taken anew for each line.
    EXPECT_NE(text.find(",a,before,,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("2015-07-04 00:00:"), std::string::npos) << "the line carries its own time: " << text;
    EXPECT_NE(text.find(",a,after,,\n"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(LogFile("2015-07-04")));
}

TEST_F(MyAnalyticsTest, EventsThatCannotBeBuiltRaiseBeforeAnythingIsWrittenOrPosted)
{
    struct FailCase
    {
        const char* level;
        bool controller;
        const char* raised;  // the exception class
    };
    // The number is what follows the five letters of "level". "lvl" is too short to cut there,
    // "level" leaves an empty text and "levelX2" leaves "X2", neither of which is a number.
    // "level4" is a good name, but there is no controller to ask.
    const FailCase cases[] = {
        {"lvl", true, "System.ArgumentOutOfRangeException"},
        {"level", true, "System.FormatException"},
        {"levelX2", true, "System.FormatException"},
        {"level4", false, "System.NullReferenceException"},
    };
    for (const FailCase& c : cases)
    {
        // Adds the level name to each failure message, since all cases share the same checks.
        SCOPED_TRACE(c.level);
        AnalyticsLevel::Set(c.level);
        if (c.controller)
            AddLevelController();
        Ref<MyAnalyticsSc> recorder = AddRecorder();
        for (int attempt = 0; attempt < 2; ++attempt)  // a failed set-up is not tried again
        {
            const std::string raised = Raised([&] { Event(*recorder, "b", "tap", "", ""); });
            // Keeps the text before the first colon, which is the exception's class, and leaves
            // its message free.
            EXPECT_EQ(raised.substr(0, raised.find(':')), c.raised) << raised;
        }
        // Gives a post that was wrongly started the frames and time to reach the server before its
        // absence is checked.
        StepPumping(m_Player, 5, 1.0 / 60.0, 20);
        // A file that exists but is empty is accepted; what matters is that no line was written.
        EXPECT_FALSE(std::filesystem::exists(LogFile("2015-07-03")) &&
                     !ReadAll(LogFile("2015-07-03")).empty());
        EXPECT_TRUE(m_Server.Requests().empty());
        // The recorder, the controller and the statics must all go before the next case. A
        // recorder left over would keep its failed set-up, and a controller left over would spoil
        // the last case, which needs none.
        DivivUvozev::Object::DestroyImmediate(recorder->gameObject());
        if (Ref<DivivUvozev::GameObject> controller = DivivUvozev::GameObject::FindWithTag(String::New("GameController"));
            controller.Get())
            DivivUvozev::Object::DestroyImmediate(controller);
        MyAnalyticsSc::ResetStatics();
    }
}

TEST_F(MyAnalyticsTest, AFailedPostIsLoggedAndTheLineKeptButNotSentAgain)
{
    // Set before the first event, because the handler copies the answer when the request arrives.
    m_Answer.status = 500;
    m_Answer.reason = "Internal Server Error";
    m_Answer.body = "down";
    AnalyticsLevel::Set("level7");
    AddLevelController();
    Ref<MyAnalyticsSc> recorder = AddRecorder();
    ClearLog();
    Event(*recorder, "c", "end", "1", "x");
    ASSERT_TRUE(StepUntil(m_Player, [&] { return !m_Server.Requests().empty(); }));
    // Waits for the failed reply to be taken in, then steps 30 more frames so that a second
    // attempt would have time to show.
    StepUntilQuiet(m_Player);
    StepPumping(m_Player, 30, 1.0 / 60.0, 5);
    EXPECT_EQ(m_Server.Requests().size(), 1u);
    const Strings logged = Messages();
    // Any log line with the status code will do; the wording around it is not fixed.
    EXPECT_NE(std::find_if(logged.begin(), logged.end(),
                           [](const std::string& m) { return m.find("500") != std::string::npos; }),
              logged.end());
    // The line is written whatever becomes of the post, so a server error loses nothing on the
    // device.
    EXPECT_NE(ReadAll(LogFile("2015-07-03")).find(",c,end,1,x\n"), std::string::npos);
}

class MyAnalyticsWithoutAddressTest : public MyAnalyticsTest
{
protected:
    // Makes WriteBundle write a configuration without the script's address.
    bool WithScriptAddress() const override { return false; }
};

TEST_F(MyAnalyticsWithoutAddressTest, WithoutTheScriptAddressTheLineIsKeptAndNothingPosted)
{
    AnalyticsLevel::Set("level9");
    AddLevelController();
    Ref<MyAnalyticsSc> recorder = AddRecorder();
    ClearLog();
    Event(*recorder, "d", "tap", "", "");
    StepPumping(m_Player, 5, 1.0 / 60.0, 20);
    EXPECT_TRUE(m_Server.Requests().empty());
    const Strings logged = Messages();
    // Exactly one notice for one event, counted by the whole line.
    EXPECT_EQ(std::count(logged.begin(), logged.end(),
                         "MyAnalyticsSc: \"myAnalyticsScriptUrl\" is not set; the line is not posted"),
              1);
    EXPECT_NE(ReadAll(LogFile("2015-07-03")).find(",d,tap,,\n"), std::string::npos);
}
} // namespace
