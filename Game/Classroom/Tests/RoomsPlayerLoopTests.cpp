// The walking teacher's room and the third room as a player meets them:
// each room's one-room bundle (build/BundleWalkingClass,
// build/BundleClassroom3) with one of its level-data variants
// (Content/Fixtures/WalkingClassLevels, Classroom3Levels) as its streaming
// Info.plist, played in the player's own loop with a recorded touch file, on
// the 384 x 512 screen unless a test needs another size (the touch files,
// recorded on the 1536 x 2048 screen, scaled to it).
// A frame hook only reads what the room shows: the level's state, the
// teacher and her beam, the principal, the hero and where the things the
// player touches stand on the screen.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Classroom/Testing/BundleRunScope.h"
#include "Game/Classroom/Testing/ScaledTouches.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/PrincipalHandler.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Kit/Testing/HeardMix.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Screens/InternetVerifier.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/UserDefaults.h"
#include "Platform/AudioKit/HostAudioDrivers.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Screen.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"

// Named, since the test batches join the test files into one unit.
namespace room_tests
{
namespace fs = std::filesystem;
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;
using LevelState = GameController::GameStateEnum;
using FailType = GameController::GameFailType;

struct Room
{
    const char* scene;
    const char* bundle;
    const char* levels;          // the folder of its level-data variants under Content/Fixtures
    const char* teacher;         // the teacher prefab its levels name
    const char* copyByTheDoor;   // the touch file that has the hero copy at the table by the principal's door
    const char* track;           // the room's music while its level plays
    Vector3 lookingFrom;         // where the teacher stands while she looks
    std::optional<Vector3> walksFrom; // where the walking teacher stands between looks
};
const Room kWalkingRoom{"TeacherWalkingClass", RUVOV_WALKING_CLASS_BUNDLE, "WalkingClassLevels", "Classroom2Teacher",
                        "CopyAtTable6", "classroom2", {768, 1440, 160}, Vector3{768, 1640, 160}};
const Room kThirdRoom{"Classroom3", RUVOV_CLASSROOM3_BUNDLE, "Classroom3Levels", "Classroom3Teacher", "CopyAtTable4", "classroom3",
                      {752, 1440, 160}, std::nullopt};

// The screen the touch files were recorded on, and the quarter of it the
// rooms are played on: the game's 3:4 with a sixteenth of the pixels to draw.
constexpr int kRecordedWidth = 1536;
constexpr int kPlayedWidth = 384, kPlayedHeight = 512;

// Frames to each variant's end, its popup shown.
constexpr int kBustedFrames = 760;
constexpr int kWinFrames = 1300;
constexpr int kPrincipalFrames = 900;
// Quieter than any second of a track, louder than the mixer's silence.
constexpr float kMusicFloor = 0.02f;

// What one shown frame of the room showed.
struct RoomFrame
{
    float time = 0;
    float realTime = 0;              // seconds since start-up, the clock of the mix
    std::string music;               // the track the music manager plays, "" when none
    size_t logBytes = 0;             // how much of the log the run had written by the frame's end
    std::string scene;
    LevelState state = LevelState::countdown;
    FailType fail = FailType::busted;
    std::string failText;
    bool heroCopying = false;
    bool teacherInLook = false;      // her look cycle is between its warning and the beam's close
    bool teacherBeamOpen = false;
    bool teacherCaught = false;
    bool teacherReading = false;     // her animator plays "readingAnim"
    Vector3 teacherAt{};
    std::string teacherName;
    int principalState = -1;         // -1: no principal in the room
    bool principalBeamOpen = false;
    bool principalCaught = false;
    int tables = 0;
    std::vector<std::string> offScreen; // what the player touches or watches that falls outside the screen
};
std::map<int, RoomFrame> gRoomFrames;

// Objects that must stand on the screen, by tag.
const char* const kOnScreenTags[] = {"Table", "PlayerTable", "Mate", "Teacher", "Player"};

void CheckOnScreen(RoomFrame& seen)
{
    Ref<DivivUvozev::Camera> camera = DivivUvozev::Camera::main();
    if (camera == nullptr)
        return;
    const float width = static_cast<float>(DivivUvozev::Screen::width());
    const float height = static_cast<float>(DivivUvozev::Screen::height());
    for (const char* tag : kOnScreenTags)
        for (const Ref<GameObject>& thing : GameObject::FindGameObjectsWithTag(System::String::New(tag)))
        {
            const Vector3 at = camera->WorldToScreenPoint(thing->transform()->position());
            if (at.x < 0 || at.x > width || at.y < 0 || at.y > height)
                seen.offScreen.push_back(KitText::Of(thing->name()));
        }
}

void WatchRoom(int shownFrames)
{
    Ref<GameController> controller = GameController::GetInstance();
    if (!controller.Get())
        return;
    RoomFrame seen;
    seen.time = DivivUvozev::Time::time();
    seen.realTime = DivivUvozev::Time::realtimeSinceStartup();
    if (Ref<ZQUBgMusicMng> music = DivivUvozev::Object::FindObjectOfType<ZQUBgMusicMng>();
        music.Get() && music->IsPlaying() && music->_audioMain.Get() && music->_audioMain->clip().Get())
        seen.music = KitText::Of(music->_audioMain->clip()->name());
    seen.scene = KitText::Of(DivivUvozev::Application::loadedLevelName());
    seen.state = controller->GetGameState();
    seen.fail = controller->GetGameFailType();
    seen.failText = KitText::Of(controller->failedScreenText);
    if (Ref<Brenvik::Player> hero = Brenvik::Player::GetInstance(); hero.Get())
        seen.heroCopying = hero->IsCheating();
    if (Ref<Teacher> teacher = Teacher::GetInstance(); teacher.Get())
    {
        seen.teacherName = KitText::Of(teacher->name());
        seen.teacherInLook = teacher->_inLookingSession;
        seen.teacherCaught = teacher->_joryCaught;
        seen.teacherAt = teacher->transform()->position();
        if (teacher->_animator != nullptr)
            seen.teacherReading =
                teacher->_animator->GetCurrentAnimatorStateInfo(0).IsName(System::String::New("readingAnim"));
        if (Ref<TeacherViewSc> beam = TeacherViewSc::GetInstance(); beam.Get())
            seen.teacherBeamOpen = beam->IsInBeamSession();
    }
    if (Ref<PrincipalHandler> handler = DivivUvozev::Object::FindObjectOfType<PrincipalHandler>(); handler.Get())
        {
            seen.principalState = static_cast<int>(handler->_principalStatus);
            seen.principalBeamOpen = handler->_beam != nullptr && handler->_beam->IsInBeamSession();
            seen.principalCaught = handler->_joryCaught;
        }
    seen.tables = static_cast<int>(GameObject::FindGameObjectsWithTag(System::String::New("Table")).Length());
    CheckOnScreen(seen);
    seen.logBytes = LogBytesWritten();
    gRoomFrames[shownFrames] = seen;
}

// The texts the builder, the teachers, the beam and the engine write when a
// room is missing something it needs.
const char* const kBuildFaults[] = {
    " beam type is NULL !!", " no attached table script to ", " no attached mate script to ",
    " mates IDictionary empty !", " no mateType with name ", "MateType: ", "Error Reading teacher view parameters",
    "No script with name ", "couldn't be loaded", "State could not be found", "Teacher exclamation mark in null !!!",
    "Principal bad state!", "Exception", "An exception escaped", "The referenced script"};

class RoomPlayerLoop : public testing::TestWithParam<Room>
{
protected:
    void SetUp() override { UseScreen(kPlayedWidth, kPlayedHeight); }
    void UseScreen(int width, int height)
    {
        m_Scope.UseScreen(width, height);
        m_Width = width;
        m_Height = height;
    }
    // A fresh home and a fresh copy of the room's bundle with the variant's
    // Info.plist, or the text given.
    void UseLevel(const std::string& variant, const std::optional<std::string>& text = std::nullopt)
    {
        const std::string run = std::to_string(++m_RunCount);
        m_Home = m_Runs.Path() + "/home" + run;
        fs::create_directories(m_Home);
        std::ofstream(m_Home + "/device.json")
            << "{\"screenWidth\": " << m_Width << ", \"screenHeight\": " << m_Height << "}\n";
        SetApplicationHomePath(m_Home);
        ::PlayerPrefs::DeleteAll();
        m_BundlePath = m_Runs.Path() + "/bundle" + run;
        fs::copy(GetParam().bundle, m_BundlePath, fs::copy_options::recursive);
        const std::string info = m_BundlePath + "/Data/Raw/Info.plist";
        if (text)
            std::ofstream(info, std::ios::trunc) << *text;
        else
            fs::copy_file(FixturePath(variant), info, fs::copy_options::overwrite_existing);
        SetApplicationBundlePath(m_BundlePath);
        gRoomFrames.clear();
    }
    static std::string FixturePath(const std::string& variant)
    {
        return std::string(RUVOV_CONTENT_DIR "/Fixtures/") + GetParam().levels + "/" + variant + ".plist";
    }
    static std::string LevelText(const std::string& variant)
    {
        std::ifstream in(FixturePath(variant));
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The packaged touch file of that name with its touches' points scaled
    // from the screen it was recorded on to the one in use.
    std::string TouchesOnScreen(const std::string& touchFile) const
    {
        return PackagedTouchesScaled(touchFile, double(m_Width) / kRecordedWidth);
    }
    // Plays `frames` frames with the packaged touch file of that name ("" for
    // none); with writeFrames every frame goes to the home's "frames" folder.
    void Run(int frames, const std::string& touchFile, bool writeFrames = false)
    {
        std::string path;
        if (!touchFile.empty())
        {
            path = m_Runs.Path() + "/touches" + std::to_string(m_RunCount) + ".txt";
            std::ofstream(path) << TouchesOnScreen(touchFile);
        }
        if (!m_MixPath.empty())
        {
            AudioKit::HostAudioDriver driver;
            driver.wavPath = m_MixPath;
            AudioKit::SetHostAudioDrivers({driver});
        }
        m_Status = RunPlayerEngineCapturingConsole(m_BundlePath, frames, path, m_Out, &WatchRoom, AppControllerClassName,
                                                   writeFrames ? m_Home + "/frames" : std::string());
        AudioKit::SetHostAudioDrivers({});
    }
    // The next run's mix goes to a WAV file in its home, with the music switch as given.
    void HearNextRun(bool musicOn)
    {
        m_MixPath = m_Home + "/mix.wav";
        UserDefaults::Standard().SetInteger("BgMusicMute", musicOn ? 0 : 1);
        UserDefaults::Standard().Synchronize();
    }
    // What the last run's mix let a player hear.
    const HeardMix& Mix()
    {
        if (m_Mix.rate == 0)
            m_Mix = HeardMix::Read(m_MixPath);
        return m_Mix;
    }
    // The frame that wrote the first line of the log holding `text`, -1 when none did.
    int FrameOfLog(const std::string& text) const
    {
        const size_t at = m_Out.find(text);
        for (const auto& [frame, seen] : gRoomFrames)
            if (at != std::string::npos && seen.logBytes > at)
                return frame;
        return -1;
    }
    // The length of the frame before `frame`, and the time at which the mix
    // hears what that frame did: the frame runs from the time the frame before
    // showed, and the mix is written a frame ahead of the clock the frames show.
    static float FrameSeconds(int frame) { return gRoomFrames.at(frame).realTime - gRoomFrames.at(frame - 1).realTime; }
    static float HeardAt(int frame) { return gRoomFrames.at(frame - 1).realTime - FrameSeconds(frame); }
    static std::vector<std::string> StatesInTurn()
    {
        std::vector<std::string> states;
        for (const auto& [frame, seen] : gRoomFrames)
            if (states.empty() || states.back() != GameController::GameStateName(seen.state))
                states.push_back(GameController::GameStateName(seen.state));
        return states;
    }
    template <class Test> static int FirstFrame(Test test)
    {
        for (const auto& [frame, seen] : gRoomFrames)
            if (test(seen))
                return frame;
        return -1;
    }
    static const RoomFrame& Last() { return gRoomFrames.rbegin()->second; }
    bool Logged(const std::string& text) const { return m_Out.find(text) != std::string::npos; }
    // Up to the level's end: what the level end itself writes is not the room's.
    void ExpectNoBuildFault() const
    {
        const std::string played = m_Out.substr(0, m_Out.find("Levels_End_Status_Part_1"));
        for (const char* fault : kBuildFaults)
            EXPECT_EQ(played.find(fault), std::string::npos) << "'" << fault << "'\n" << played;
    }

    TempFolder m_Runs;
    std::string m_Home, m_BundlePath;
    int m_RunCount = 0;
    int m_Width = kPlayedWidth, m_Height = kPlayedHeight;
    BundleRunScope m_Scope{kPlayedWidth, kPlayedHeight};
    std::string m_Out;
    int m_Status = -1;
    std::string m_MixPath;
    HeardMix m_Mix;
};

std::string RoomName(const testing::TestParamInfo<Room>& info) { return info.param.scene; }
void PrintTo(const Room& room, std::ostream* out) { *out << room.scene; }

bool Near(const Vector3& a, const Vector3& b) { return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1; }

TEST_P(RoomPlayerLoop, TheRoomBuildsAndItsTeachersLookCatchesTheCopyingHeroAndEachStepIsHeardOnItsFrame)
{
    UseLevel("Busted");
    HearNextRun(false);
    Run(kBustedFrames, "Busted");
    ASSERT_EQ(m_Status, 0) << m_Out;
    ExpectNoBuildFault();
    ASSERT_FALSE(gRoomFrames.empty());
    EXPECT_EQ(Last().scene, GetParam().scene);
    EXPECT_EQ(Last().teacherName, GetParam().teacher);
    EXPECT_TRUE(Logged(std::string(GetParam().teacher) + " selected teacher view ")) << m_Out;
    EXPECT_EQ(StatesInTurn(), (std::vector<std::string>{"countdown", "playing", "notPlaying", "failed"}));
    const int opened = FirstFrame([](const RoomFrame& f) { return f.teacherBeamOpen; });
    const int caught = FirstFrame([](const RoomFrame& f) { return f.state == LevelState::notPlaying; });
    ASSERT_GT(opened, 0);
    ASSERT_GT(caught, opened) << "the beam opened before the catch";
    EXPECT_TRUE(gRoomFrames[caught - 1].heroCopying);
    EXPECT_TRUE(gRoomFrames[caught].teacherCaught);
    EXPECT_TRUE(Near(gRoomFrames[caught].teacherAt, GetParam().lookingFrom))
        << "she looks from her spot: " << gRoomFrames[caught].teacherAt.x << ", " << gRoomFrames[caught].teacherAt.y;
    EXPECT_EQ(Last().fail, FailType::busted);
    EXPECT_EQ(Last().failText, "BUSTED!");
    EXPECT_TRUE(Logged("Failed_Busted")) << m_Out;

    // Heard with the music off, so that each effect stands alone. The
    // count-in's three steps sound a tenth of a second after the log's "Start
    // Counting" and a second apart, each step's wait lagging by up to a frame.
    const HeardMix& mix = Mix();
    ASSERT_GT(mix.rate, 0);
    const int counting = FrameOfLog("Start Counting");
    ASSERT_GE(counting, 1);
    const float frame = FrameSeconds(counting);
    for (int step = 0; step < 3; ++step)
    {
        SCOPED_TRACE(step);
        const float due = HeardAt(counting) + 0.1f + float(step);
        EXPECT_LT(mix.Rms(due - 0.3f, due - frame), 0.001f) << "quiet before the step";
        const float onset = mix.Onset(due - 0.3f, due + 0.3f);
        EXPECT_GE(onset, due - frame);
        EXPECT_LE(onset, due + float(step + 2) * frame);
    }
    // The beam's hum starts loud on the frame that shows the beam open.
    const float beam = HeardAt(opened);
    EXPECT_NEAR(mix.Onset(beam - 3 * frame, beam + 0.2f, 0.1f), beam, frame);
    // The busted popup's jingle starts with the level's "Failed_Busted", after a quiet second.
    const int failed = FrameOfLog("Failed_Busted");
    ASSERT_GT(failed, 1);
    const float lost = HeardAt(failed);
    EXPECT_LT(mix.Rms(lost - 1.0f, lost - frame), 0.001f) << "quiet before the popup";
    EXPECT_NEAR(mix.Onset(lost - frame, lost + 0.3f), lost, frame);
}

// The teacher looks at table 1 while the hero copies at table 5: the look
// passes him by, the bar fills and the level completes.
TEST_P(RoomPlayerLoop, TheHeroCopiesPastALookElsewhereAndWinsToTheRoomsOwnMusic)
{
    UseLevel("Win");
    HearNextRun(true);
    Run(kWinFrames, "Win");
    ASSERT_EQ(m_Status, 0) << m_Out;
    ExpectNoBuildFault();
    EXPECT_EQ(StatesInTurn(), (std::vector<std::string>{"countdown", "playing", "notPlaying", "completed"}));
    const int opened = FirstFrame([](const RoomFrame& f) { return f.teacherBeamOpen && f.heroCopying; });
    EXPECT_GT(opened, 0) << "the teacher looked while the hero copied";
    for (const auto& [frame, seen] : gRoomFrames)
        ASSERT_FALSE(seen.teacherCaught) << "frame " << frame;
    EXPECT_TRUE(Logged("Level_Pass_A+")) << m_Out;

    // The room's own track plays under every second of its level.
    float from = -1, to = -1;
    for (const auto& [frame, seen] : gRoomFrames)
        if (seen.state == LevelState::playing)
        {
            EXPECT_EQ(seen.music, GetParam().track) << "frame " << frame;
            from = from < 0 ? seen.realTime : from;
            to = seen.realTime;
        }
    ASSERT_GT(to - from, 2.0f) << "the level played for less than two seconds";
    for (float t = from; t + 1.0f <= to; t += 1.0f)
        EXPECT_GT(Mix().Rms(t, t + 1.0f), kMusicFloor) << "the second from " << t << " s";
}

// Between looks the walking teacher stands at the board; she walks to her
// looking spot as she looks and back once the look is over. The third
// room's teacher stands at her desk throughout and reads between looks.
TEST_P(RoomPlayerLoop, TheTeacherWalksOrReadsBetweenLooksAsHerRoomHasHer)
{
    UseLevel("Win");
    Run(kWinFrames, "Win");
    ASSERT_EQ(m_Status, 0) << m_Out;
    const int looked = FirstFrame([](const RoomFrame& f) { return f.teacherBeamOpen; });
    ASSERT_GT(looked, 0);
    const auto afterLook = std::find_if(gRoomFrames.find(looked), gRoomFrames.end(),
                                        [](const auto& entry) { return !entry.second.teacherInLook; });
    ASSERT_NE(afterLook, gRoomFrames.end());
    const int closed = afterLook->first;
    ASSERT_GT(closed, looked);
    const Vector3 between = GetParam().walksFrom.value_or(GetParam().lookingFrom);
    EXPECT_TRUE(Near(gRoomFrames[looked - 1].teacherAt, between));
    // Well into the look, and once her walk back (a second) is over; the next
    // look comes a second at the soonest.
    EXPECT_TRUE(Near(gRoomFrames[looked + 45].teacherAt, GetParam().lookingFrom));
    const auto settled = std::find_if(gRoomFrames.begin(), gRoomFrames.end(), [closed](const auto& entry) {
        return entry.first > closed && entry.second.time > gRoomFrames[closed].time + 1.1f;
    });
    ASSERT_NE(settled, gRoomFrames.end());
    EXPECT_TRUE(Near(settled->second.teacherAt, between))
        << settled->second.teacherAt.x << ", " << settled->second.teacherAt.y;
    // The walking teacher sends each animator request once, with its warning
    // line, and turns back after each look; the third room's teacher plays hers directly.
    std::vector<std::string> requests;
    for (size_t at = m_Out.find("TEACHER CHECKING STUFF: "); at != std::string::npos;
         at = m_Out.find("TEACHER CHECKING STUFF: ", at + 1))
    {
        const size_t from = at + std::string("TEACHER CHECKING STUFF: ").size();
        requests.push_back(m_Out.substr(from, m_Out.find('\n', from) - from));
    }
    if (GetParam().walksFrom)
    {
        ASSERT_GE(requests.size(), 3u) << m_Out;
        const std::vector<std::string> look = {"Idle", "lookingAnim", "backToIdle"};
        EXPECT_EQ(std::vector<std::string>(requests.begin(), requests.begin() + 3), look);
        for (size_t i = 1; i < requests.size(); ++i)
            EXPECT_NE(requests[i], requests[i - 1]) << "a repeated request is not sent again";
    }
    else
        EXPECT_TRUE(requests.empty());
    if (GetParam().walksFrom)
    {
        // On her way she passes between the two spots.
        bool walking = false;
        for (const auto& [frame, seen] : gRoomFrames)
            walking |= seen.teacherAt.y < GetParam().walksFrom->y - 20 && seen.teacherAt.y > GetParam().lookingFrom.y + 20;
        EXPECT_TRUE(walking);
    }
    else
        EXPECT_GT(FirstFrame([](const RoomFrame& f) { return f.teacherReading; }), 0) << "she reads between looks";
}

// The teacher does not look; the principal comes out of his door and his
// beam finds the hero copying at the table by the door.
TEST_P(RoomPlayerLoop, ThePrincipalsLookCatchesTheCopyingHero)
{
    UseLevel("Principal");
    Run(kPrincipalFrames, GetParam().copyByTheDoor);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ExpectNoBuildFault();
    const int out = FirstFrame([](const RoomFrame& f) { return f.principalState >= 0; });
    ASSERT_GE(out, 0) << "the principal is in the room";
    const int caught = FirstFrame([](const RoomFrame& f) { return f.state == LevelState::notPlaying; });
    ASSERT_GT(caught, 0) << m_Out;
    EXPECT_TRUE(gRoomFrames[caught].principalCaught);
    EXPECT_FALSE(gRoomFrames[caught].teacherCaught);
    EXPECT_TRUE(gRoomFrames[caught - 1].principalBeamOpen);
    for (const auto& [frame, seen] : gRoomFrames)
        ASSERT_FALSE(seen.teacherBeamOpen) << "frame " << frame;
    EXPECT_EQ(Last().state, LevelState::failed);
    EXPECT_EQ(Last().failText, "BUSTED!");
}

// Level data the room cannot serve: each case logs its fault and the level
// still comes to its end (the class empty, or its clock run out) instead of
// running on for ever.
TEST_P(RoomPlayerLoop, LevelDataTheRoomCannotServeStillEndsTheLevel)
{
    struct Case
    {
        const char* what;
        std::string from, to; // replaced in the room's busted level
        const char* logged;
        const char* end;
    };
    const std::string teacher = GetParam().teacher;
    const Case cases[] = {
        // The build stops at the teacher: no class is seated.
        {"a teacher the bundle lacks", "<string>" + teacher + "</string>", "<string>GymTeacher</string>",
         "The prefab you want to instantiate is null.", "Failed_EmptyClass"},
        // The scene switch is refused; the level is built in this room.
        {"a class type without a scene", "<string>" + std::string(GetParam().scene) + "</string>",
         "<string>Classroom9</string>", "Level 'Classroom9' (-1) couldn't be loaded", "Failed_TimeOut"},
        // The room has no spot for table 12: its classmate is not seated.
        {"a table number outside 1 to 9", "<key>5</key>", "<key>12</key>", "", "Failed_EmptyClass"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string level = LevelText("Busted");
        const size_t at = level.find(c.from);
        ASSERT_NE(at, std::string::npos);
        level.replace(at, c.from.size(), c.to);
        // A short clock and no touches: nothing else can end the level.
        const std::string timer = "<real>60.0</real>";
        level.replace(level.find(timer), timer.size(), "<real>2.0</real>");
        UseLevel("", level);
        Run(560, "");
        ASSERT_EQ(m_Status, 0) << m_Out;
        EXPECT_TRUE(Logged(c.logged)) << m_Out;
        EXPECT_TRUE(Logged(std::string("Levels_End_Status_Part_1(1,") + c.end)) << m_Out;
        ASSERT_FALSE(gRoomFrames.empty());
        EXPECT_NE(Last().state, LevelState::playing);
        EXPECT_EQ(Last().scene, GetParam().scene);
    }
}

// The room on the game's screen sizes: 3:4 at a quarter and at full size and
// two 9:16 phones; everything the player touches or watches stays on screen.
TEST_P(RoomPlayerLoop, EverythingThePlayerTouchesStaysOnScreenAtEachSize)
{
    const std::pair<int, int> sizes[] = {{384, 512}, {1536, 2048}, {360, 640}, {1080, 1920}};
    for (const auto& [width, height] : sizes)
    {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        UseScreen(width, height);
        UseLevel("Busted");
        Run(300, "");
        ASSERT_EQ(m_Status, 0) << m_Out;
        ASSERT_FALSE(gRoomFrames.empty());
        const RoomFrame& seen = Last();
        EXPECT_EQ(seen.state, LevelState::playing);
        EXPECT_GT(seen.tables, 0);
        EXPECT_TRUE(seen.offScreen.empty()) << seen.offScreen.front();
    }
}

// The sounds the room's teacher, the principal and the props play by path.
TEST_P(RoomPlayerLoop, TheSoundsPlayedByPathAreInTheBundle)
{
    UseLevel("Busted");
    std::vector<std::string> missing;
    int checks = 0;
    m_Status = RunPlayerEngineCapturingConsole(m_BundlePath, 5, {}, m_Out, [&](int) {
        if (checks++ > 0)
            return;
        for (const char* path : {"Audio/SmokeSounds/poof", "Audio/SmokeSounds/alienIn", "Audio/SmokeSounds/alienOut",
                                 "Audio/Teachers/whistle"})
            if (DivivUvozev::Resources::Load<DivivUvozev::AudioClip>(System::String::New(path)) == nullptr)
                missing.push_back(path);
    });
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_GT(checks, 0);
    EXPECT_TRUE(missing.empty()) << missing.front();
}

// The looks as a player sees them on the 384 x 512 screen, against the
// frames reviewed for the room: the teacher's, at her spot with the beam open
// over the class and the hero copying at table 5; the principal's, in his
// door with his beam down the side of the room over the hero copying there.
TEST_P(RoomPlayerLoop, TheLooksMatchTheReviewedFrames)
{
    struct Case
    {
        const char* level;
        const char* touches;
        bool principal;
        const char* reference;
    };
    const Case cases[] = {{"Busted", "Busted", false, "_look"},
                          {"Principal", GetParam().copyByTheDoor, true, "_principal"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        UseLevel(c.level);
        Run(kBustedFrames, c.touches, true);
        ASSERT_EQ(m_Status, 0) << m_Out;
        const int opened = FirstFrame(
            [&c](const RoomFrame& f) { return c.principal ? f.principalBeamOpen : f.teacherBeamOpen; });
        ASSERT_GT(opened, 0);
        // A third of a second on: the beam has opened to its size.
        PlayerFrame shown;
        ASSERT_TRUE(ReadPlayerFrameBottomFirst(PlayerFramePath(m_Home, opened + 20), shown));
        EXPECT_TRUE(MatchesReferenceImage(RUVOV_ROOM_FRAME_REFERENCES, RUVOV_ROOM_FRAME_OUTPUT,
                                          std::string(GetParam().scene) + c.reference, shown.rgba, shown.width,
                                          shown.height, {8, 0.01}));
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomPlayerLoop, testing::Values(kWalkingRoom, kThirdRoom), RoomName);
} // namespace room_tests
