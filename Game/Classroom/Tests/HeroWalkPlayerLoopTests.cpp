// The hero's walk as a player meets it: the player's own loop on a small
// classroom bundle with the game's hero, way points, path graph and touch
// manager, driven by a recorded touch file. The finger comes down on the
// geek, the seeker answers in the next frame, the hero walks along the way
// points until his trigger meets the geek and copying starts; the finger
// comes up and he walks home.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Classroom/Testing/ClassroomPlayerLoopTest.h"
#include "Game/Classroom/Testing/ClassroomRoomContent.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Classroom/ChairSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/ScoreSc.h"
#include "Game/Classroom/Table.h"
#include "Game/Classroom/TouchManagementSc.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Pathfinding/PathSeeker.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Physics/CharacterController.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;

// The room without a hero: the first call for him makes him from the game's
// prefab. A 768 by 1024 screen over the 1536 by 2048 room, two world units a
// point.
const std::string kWalkClassroomPrefab = ClassroomRoomPrefab({
    .afterBuilder = R"({"class": "GameObject", "name": "LooseChair", "tag": "Chair", "components": [
      {"class": "Transform", "fields": {"m_LocalPosition": {"x": 1400, "y": 100, "z": 0}}},
      {"class": "MonoBehaviour", "script": "ChairSc", "fields": {"ChairInClass": 5}}]})"});

// The hero at table 2, the geek at table 5 below him, table 8 empty below
// the geek: chunks of a second, a bar too long to fill in the test.
const char* kWalkLevelData = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>level1</string></array>
<key>level1</key><dict>
  <key>levelClassType</key><string>Kit</string>
  <key>levelTimer</key><real>100</real>
  <key>ProgressBar</key><dict><key>1</key><dict><key>fullCheatProg</key><integer>1000</integer></dict></dict>
  <key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>
  <key>Mates</key><dict><key>geek</key><dict><key>chunks</key><integer>20</integer>
    <key>copyDuration</key><real>1</real><key>fullMateCheatingBar</key><integer>10</integer></dict></dict>
  <key>Tables</key><dict>
    <key>2</key><dict><key>mateType</key><string>player</string></dict>
    <key>5</key><dict><key>mateType</key><string>geek</string></dict>
    <key>8</key><dict></dict>
  </dict></dict>
</dict></plist>
)";

// What one frame showed.
struct WalkFrame
{
    int frame = 0;
    float time = 0;
    Vector3 hero{};
    bool moving = false;
    bool returning = false;
    int pending = 0;
    bool copying = false;
    std::string lastMate;
    float multiplier = 0;
};

struct WalkScript
{
    std::vector<WalkFrame> frames;
    Vector3 seat{};
    Vector3 geek{};
    float initialMultiplier = 0;
    bool madeFromPrefab = false;
    // Called in each frame of play after the frame is read, when set.
    void (*inPlay)(int frame, Brenvik::Player& hero) = nullptr;
    // The stored choice of hero the first frame writes; none when -1.
    int characterType = -1;
};
WalkScript gWalk;

void WatchWalk(int shownFrames)
{
    if (shownFrames == 0)
    {
        ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("currentLevel"), 0);
        if (gWalk.characterType != -1)
            ZQUPlayerPrefsWrapperSc::SetValue(System::String::New("PlayerModel.characterType"), gWalk.characterType);
        // The way points stand before the builder seats the hero among them.
        for (const char* prefab : {"Prefabs/Classroom2/ClassroomWalking", "Prefabs/Classroom2/ProgBarFrame",
                                   "Prefabs/Classroom2/CopyBarToBar", "Classroom"})
            DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(System::String::New(prefab)));
        return;
    }
    Ref<GameController> controller = GameController::GetInstance();
    Ref<GameObject> heroObject = GameObject::FindWithTag(System::String::New("Player"));
    if (controller == nullptr || heroObject == nullptr)
        return;
    Ref<Brenvik::Player> hero = heroObject->GetComponent<Brenvik::Player>();
    // The player presses GO on the countdown.
    if (controller->GetGameState() == GameController::GameStateEnum::countdown)
        controller->PopUpGoButtonPressed();
    if (controller->GetGameState() != GameController::GameStateEnum::playing)
        return;
    Ref<ScoreSc> score = GameObject::FindWithTag(System::String::New("Score"))->GetComponent<ScoreSc>();
    Ref<GameObject> geek = SceneBuilderSc::GetInstance()->_mates[5];
    if (gWalk.frames.empty())
    {
        gWalk.seat = hero->initialPos;
        gWalk.geek = geek->transform()->position();
        gWalk.initialMultiplier = score->_initialAnswerMultiplier;
        gWalk.madeFromPrefab = KitText::Of(heroObject->name()) == "Player(Clone)";
    }
    WalkFrame seen;
    seen.frame = shownFrames;
    seen.time = DivivUvozev::Time::time();
    seen.hero = heroObject->transform()->position();
    seen.moving = hero->_isMoving;
    seen.returning = hero->_returning;
    seen.pending = heroObject->GetComponent<PathSeeker>()->pendingCount();
    seen.copying = geek != nullptr && geek->GetComponent<Mate>()->IsInCopySession();
    seen.lastMate = Mate::_lastMateClicked == nullptr ? "none" : KitText::Of(Mate::_lastMateClicked->name());
    seen.multiplier = score->_currentAnswerMultiplier;
    gWalk.frames.push_back(seen);
    if (gWalk.inPlay != nullptr)
        gWalk.inPlay(shownFrames, *hero);
}

class HeroWalkPlayerLoop : public ClassroomPlayerLoopTest
{
protected:
    void SetUp() override
    {
        // Made with each engine start: a player run's runtime is made anew.
        DivivUvozev::AddEngineImageRegistration([](ScriptRuntime::Image&) { ScriptRuntime::CreateImage("HeroWalkTests.dll"); });
        ClassroomPlayerLoopTest::SetUp();
        UseTouchView();
        gWalk = {};
        BuildClassroom({.image = "HeroWalkTests.dll", .room = kWalkClassroomPrefab, .levelData = kWalkLevelData});
    }
    void TearDown() override
    {
        ClassroomPlayerLoopTest::TearDown();
        gWalk = {};
    }
    // Plays the touches (recorded-input lines) for that many frames.
    void Run(int frames, const std::string& touches) { PlayFrames(frames, touches, &WatchWalk); }
};

// The first frame at or after `from` for which `holds` is true; frames.size() when none.
template <class F>
size_t FirstFrame(const std::vector<WalkFrame>& frames, size_t from, F holds)
{
    while (from < frames.size() && !holds(frames[from]))
        ++from;
    return from;
}

std::string At(const Vector3& v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The geek's head at (780, 720) is screen point (390, 664) from the top.
TEST_F(HeroWalkPlayerLoop, ARecordedTouchOnTheGeekWalksTheHeroThereCopyingStartsAndTheReleaseBringsHimHome)
{
    Run(330, "touch 40 0 began 390 664\ntouch 200 0 ended 390 664\n");
    ASSERT_EQ(m_Status, 0) << m_Out;
    const std::vector<WalkFrame>& frames = gWalk.frames;
    ASSERT_FALSE(frames.empty()) << m_Out;
    EXPECT_TRUE(gWalk.madeFromPrefab) << "no hero in the room: the game's prefab made him";
    EXPECT_EQ(Count("OnSeekerPathComplete error"), 0u) << m_Out;

    // The touch reaches the geek; the seeker holds the request for one frame.
    const size_t touched = FirstFrame(frames, 0, [](const WalkFrame& f) { return f.lastMate == "geek"; });
    ASSERT_LT(touched, frames.size()) << m_Out;
    EXPECT_EQ(frames[touched].pending, 1);
    EXPECT_FALSE(frames[touched].moving);
    ASSERT_LT(touched + 1, frames.size());
    EXPECT_EQ(frames[touched + 1].pending, 0) << "answered in the next frame";
    EXPECT_TRUE(frames[touched + 1].moving);

    // He walks at 300 / 0.9 units a second, whatever the segment.
    const size_t arrived = FirstFrame(frames, touched + 1, [](const WalkFrame& f) { return !f.moving; });
    ASSERT_LT(arrived, frames.size()) << m_Out;
    ASSERT_GT(arrived, touched + 12) << "a walk of many frames";
    for (size_t i = touched + 3; i + 1 < arrived; ++i)
    {
        const float speed = DivivUvozev::Vector3::Distance(frames[i + 1].hero, frames[i].hero) /
                            (frames[i + 1].time - frames[i].time);
        // A frame that turns a corner moves less than a straight one.
        EXPECT_LE(speed, 300.0f / 0.9f + 1.0f) << i;
    }
    const float straight = DivivUvozev::Vector3::Distance(frames[touched + 3].hero, frames[touched + 4].hero) /
                           (frames[touched + 4].time - frames[touched + 3].time);
    EXPECT_NEAR(straight, 300.0f / 0.9f, 2.0f);

    // Contact with the geek ends the walk short of the path's end, over the geek.
    const Vector3 stop = frames[arrived].hero;
    EXPECT_GT(stop.y, gWalk.geek.y + 20 + 1) << At(stop) << " not at the path's end";
    EXPECT_LT(stop.y, gWalk.geek.y + 65 + 20 + 10) << At(stop) << " touching the geek's box";
    EXPECT_NEAR(stop.x, gWalk.geek.x, 60.0f) << At(stop);
    // Copying starts on contact, once he stands.
    const size_t copying = FirstFrame(frames, touched, [](const WalkFrame& f) { return f.copying; });
    ASSERT_LT(copying, frames.size()) << m_Out;
    EXPECT_GE(copying, arrived - 1);
    EXPECT_LE(copying, arrived + 3);
    for (size_t i = arrived; i < arrived + 20 && i < frames.size(); ++i)
        EXPECT_TRUE(DivivUvozev::Vector3::Distance(frames[i].hero, stop) < 0.01f) << "he stands while copying " << i;

    // The release sends him home; the walk ends within 1 of the seat and the
    // answer multiplier, raised by the copying, goes back to its start.
    const size_t home = FirstFrame(frames, arrived, [](const WalkFrame& f) { return f.returning; });
    ASSERT_LT(home, frames.size()) << m_Out;
    EXPECT_GT(frames[home - 1].multiplier, gWalk.initialMultiplier) << "the copied chunk raised it";
    const size_t seated = FirstFrame(frames, home, [](const WalkFrame& f) { return !f.returning && !f.moving; });
    ASSERT_LT(seated, frames.size()) << m_Out;
    EXPECT_LT(DivivUvozev::Vector3::Distance(frames[seated].hero, gWalk.seat), 1.0f) << At(frames[seated].hero);
    EXPECT_EQ(frames[seated].multiplier, gWalk.initialMultiplier);
    EXPECT_FALSE(frames.back().copying);
    // Seated, the untouched frames of non-sticky play ask for nothing more.
    for (size_t i = seated; i < frames.size(); ++i)
    {
        EXPECT_FALSE(frames[i].moving || frames[i].returning || frames[i].pending > 0) << i;
        EXPECT_EQ(frames[i].hero.y, gWalk.seat.y) << i;
    }
    ASSERT_LT(seated + 10, frames.size()) << "frames seen after he sat";
}
} // namespace

namespace
{
// Path answers handed to the hero as his seeker would, two frames into
// play; each case walks from the seat, in non-sticky play switched off so
// that no untouched frame sends him home.
struct PathCase
{
    const char* name;
    std::vector<std::vector<Vector3>> answers;  // one a frame; {} is a failed path
    float movingDuration;
    Vector3 endsAt;  // against the seat
    bool stillMoving;
    size_t errorsLogged;
};
const PathCase* gPathCase = nullptr;
// Stands for the world's origin in a case's points, which are otherwise taken from the seat.
constexpr Vector3 kWorldOrigin{0, 0, -999};

Ref<Path> Answer(const std::vector<Vector3>& points)
{
    if (points.empty())
        return Path::Failed(System::String::New("No way point within reach of the end (1, 2, 3)"));
    Ref<Path> path = MakeRef<Path>();
    path->vectorPath = System::ArrayOf<Vector3>::New(static_cast<int32_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        path->vectorPath[static_cast<int32_t>(i)] = points[i];
    return path;
}

void HandPathAnswers(int, Brenvik::Player& hero)
{
    const size_t step = gWalk.frames.size();
    if (step == 1)
        GameController::GetInstance()->nonStickyCheating = false;
    if (step < 3 || step - 3 >= gPathCase->answers.size())
        return;
    hero._movingDuration = gPathCase->movingDuration;
    std::vector<Vector3> points;
    for (const Vector3& point : gPathCase->answers[step - 3])
        points.push_back(point == kWorldOrigin ? Vector3{} : point + gWalk.seat);
    hero.OnSeekerPathComplete(Answer(points));
}

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(HeroWalkPlayerLoop, BadPathAnswersLeaveTheHeroWhereTheRulesSayAndNeverAtNaN)
{
    const Vector3 seat{};
    const Vector3 below{0, -200, 0};
    const Vector3 beside{150, -200, 0};
    const PathCase cases[] = {
        {"a failed path is logged and the hero stays", {{}}, 0.9f, seat, false, 1},
        {"a failed path leaves the running walk going", {{seat, below}, {}}, 0.9f, below, true, 1},
        {"a first point at the origin ends the walk before he moves", {{kWorldOrigin, below}}, 0.9f, seat, true, 0},
        {"a point repeated right after itself ends the walk there",
         {{{0, -250, 0}, {0, -250, 0}, below}}, 0.9f, {0, -250, 0}, true, 0},
        {"a segment of no length (from where he stands) is done at once and he walks on", {{seat, below}}, 0.9f,
         below, true, 0},
        {"a duration of 0 puts him at each end at once", {{seat, below, beside}}, 0.0f, beside, true, 0},
        {"a second answer restarts the walk from where he stands", {{seat, below}, {beside}}, 0.9f, beside, true, 0},
    };
    for (const PathCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        gPathCase = &c;
        gWalk = {};
        gWalk.inPlay = &HandPathAnswers;
        Run(120, "");
        ASSERT_EQ(m_Status, 0) << m_Out;
        ASSERT_GT(gWalk.frames.size(), 60u) << m_Out;
        for (const WalkFrame& frame : gWalk.frames)
            ASSERT_TRUE(Finite(frame.hero)) << frame.frame;
        const WalkFrame& last = gWalk.frames.back();
        EXPECT_LT(DivivUvozev::Vector3::Distance(last.hero, gWalk.seat + c.endsAt), 0.01f) << At(last.hero);
        EXPECT_EQ(last.moving, c.stillMoving);
        EXPECT_EQ(Count("OnSeekerPathComplete error True : No way point within reach of the end (1, 2, 3)"),
                  c.errorsLogged);
    }
}
} // namespace

namespace
{
// A walk asked for against the seat, with the table 200 by 100 in world scale.
struct SeatBoxCase
{
    const char* name;
    Vector3 target;  // against the seat
    bool stopped;
    bool home;       // turned into the walk home
    bool asked;      // a walk was asked for at all
};
const SeatBoxCase kSeatBoxCases[] = {
    {"inside the half-size box", {99, 49, 0}, false, true, true},
    {"inside, on the other side", {-99, -49, 7}, false, true, true},
    {"at half the width", {100, 0, 0}, false, false, true},
    {"at half the height", {0, -50, 0}, false, false, true},
    {"far off", {400, -300, 0}, false, false, true},
    {"while stopped", {400, -300, 0}, true, false, false},
};
struct SeatBoxSeen
{
    Vector3 newPos{};
    bool returning = false;
    float duration = 0;
    float stop = 0;
    int pending = 0;
};
std::vector<SeatBoxSeen> gSeatBoxSeen;

void AskWalksAgainstTheSeatBox(int, Brenvik::Player& hero)
{
    if (gWalk.frames.size() != 3)
        return;
    Ref<GameObject> box = GameObject::New(System::String::New("BoxTable"));
    box->transform()->set_localScale({200, 100, 1});
    hero.table = box;
    hero.goingDuration = 0.7f;
    hero.returningDuration = 0.5f;
    Ref<PathSeeker> seeker = hero.GetComponent<PathSeeker>();
    for (const SeatBoxCase& c : kSeatBoxCases)
    {
        hero.newPos = {};
        hero._returning = false;
        hero._stopXDistance = 0;
        hero._playerStopped = c.stopped;
        const int before = seeker->pendingCount();
        hero.MoveToPosition(hero.initialPos + c.target, 33, nullptr);
        gSeatBoxSeen.push_back({hero.newPos, hero._returning, hero._movingDuration, hero._stopXDistance,
                                seeker->pendingCount() - before});
    }
    hero._playerStopped = false;
}

TEST_F(HeroWalkPlayerLoop, ATargetWithinHalfTheTableOfTheSeatIsTheWalkHome)
{
    gSeatBoxSeen.clear();
    gWalk.inPlay = &AskWalksAgainstTheSeatBox;
    Run(20, "");
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_EQ(gSeatBoxSeen.size(), std::size(kSeatBoxCases)) << m_Out;
    for (size_t i = 0; i < gSeatBoxSeen.size(); ++i)
    {
        const SeatBoxCase& c = kSeatBoxCases[i];
        const SeatBoxSeen& seen = gSeatBoxSeen[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seen.pending, c.asked ? 1 : 0);
        if (!c.asked)
        {
            EXPECT_TRUE(seen.newPos == Vector3{}) << At(seen.newPos);
            continue;
        }
        const Vector3 wanted = c.home ? gWalk.seat : gWalk.seat + c.target;
        EXPECT_TRUE(seen.newPos == wanted) << At(seen.newPos);
        EXPECT_EQ(seen.returning, c.home);
        EXPECT_EQ(seen.duration, c.home ? 0.5f : 0.7f);
        EXPECT_EQ(seen.stop, 33.0f);
    }
}
} // namespace

namespace
{
// Touch input the way the player's finger makes it. Frames of play the
// hook acts in, the touch file's frames being the player's.
struct TouchScript
{
    int pauseFrom = -1;
    int pauseTo = -1;
    int destroyGeekAt = -1;
};
TouchScript gTouchScript;

void PlayTouchScript(int frame, Brenvik::Player&)
{
    if (frame == gTouchScript.pauseFrom)
        DivivUvozev::Time::set_timeScale(0);
    if (frame == gTouchScript.pauseTo)
        DivivUvozev::Time::set_timeScale(1);
    if (frame == gTouchScript.destroyGeekAt)
        DivivUvozev::Object::Destroy(SceneBuilderSc::GetInstance()->_mates[5]);
}

const WalkFrame* FrameAt(int frame)
{
    for (const WalkFrame& seen : gWalk.frames)
        if (seen.frame == frame)
            return &seen;
    return nullptr;
}

// Sticky play (non-sticky off): a tap is one touch-down for the classmate,
// however many mouse messages the finger also makes; a second tap sends the
// hero back. A mouse click in a frame without touches is a tap of its own.
int gMouseClickAt = -1;

void StickyWithMouse(int frame, Brenvik::Player&)
{
    if (gWalk.frames.size() == 1)
        GameController::GetInstance()->nonStickyCheating = false;
    if (frame != gMouseClickAt)
        return;
    Ref<Mate> geek = SceneBuilderSc::GetInstance()->_mates[5]->GetComponent<Mate>();
    geek->OnMouseDown();
    geek->OnMouseUp();
}

TEST_F(HeroWalkPlayerLoop, InStickyPlayATapSendsTheHeroOnceASecondTapSendsHimBackAndALoneMouseClickSendsHim)
{
    struct Case
    {
        const char* name;
        std::string touches;
        int mouseClickAt;
        size_t returnLines;  // "return to chair"
        bool copied;
        const char* lastMateAtEnd;
    };
    const Case cases[] = {
        {"one tap", "touch 30 0 began 390 664\ntouch 34 0 ended 390 664\n", -1, 0, true, "geek"},
        {"a second tap", "touch 30 0 began 390 664\ntouch 34 0 ended 390 664\n"
                         "touch 250 0 began 392 664\ntouch 254 0 ended 392 664\n", -1, 1, true, "none"},
        {"a mouse click without a touch", "", 30, 0, true, "geek"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gWalk = {};
        gWalk.inPlay = &StickyWithMouse;
        gMouseClickAt = c.mouseClickAt;
        Run(330, c.touches);
        ASSERT_EQ(m_Status, 0) << m_Out;
        ASSERT_FALSE(gWalk.frames.empty()) << m_Out;
        ASSERT_LT(gWalk.frames.front().frame, 30) << "play runs before the tap";
        EXPECT_EQ(Count("return to chair"), c.returnLines) << m_Out;
        bool copied = false, returning = false;
        for (const WalkFrame& seen : gWalk.frames)
        {
            copied |= seen.copying;
            returning |= seen.frame > 250 && seen.returning;
        }
        EXPECT_EQ(copied, c.copied);
        EXPECT_EQ(returning, c.returnLines > 0) << "sent back only by the second tap";
        EXPECT_EQ(gWalk.frames.back().lastMate, c.lastMateAtEnd);
    }
    gMouseClickAt = -1;
}

// A second tap on the geek after the release sends the hero again, but only
// when it lands on another screen point: the same point is not cast again.
TEST_F(HeroWalkPlayerLoop, TheSamePointTouchedAgainIsNotCastAgain)
{
    struct Case
    {
        const char* name;
        const char* secondTap;
        bool sentAgain;
    };
    const Case cases[] = {
        {"the same point", "touch 60 0 began 390 664\ntouch 64 0 ended 390 664\n", false},
        {"a point beside it", "touch 60 0 began 392 664\ntouch 64 0 ended 392 664\n", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        gWalk = {};
        Run(80, std::string("touch 30 0 began 390 664\ntouch 34 0 ended 390 664\n") + c.secondTap);
        ASSERT_EQ(m_Status, 0) << m_Out;
        ASSERT_NE(FrameAt(33), nullptr) << m_Out;
        EXPECT_EQ(FrameAt(33)->lastMate, "geek") << "the first tap sent him";
        ASSERT_NE(FrameAt(50), nullptr);
        EXPECT_EQ(FrameAt(50)->lastMate, "none") << "its release brought him back";
        EXPECT_LT(DivivUvozev::Vector3::Distance(FrameAt(50)->hero, gWalk.seat), 1.0f) << At(FrameAt(50)->hero);
        bool sentAgain = false;
        for (const WalkFrame& seen : gWalk.frames)
            sentAgain |= seen.frame > 60 && seen.lastMate == "geek";
        EXPECT_EQ(sentAgain, c.sentAgain);
    }
}

// A release while the game is paused is handed on in the first unpaused
// frame without touches; a released classmate that went meanwhile hears nothing.
TEST_F(HeroWalkPlayerLoop, AReleaseWaitsForThePauseToEndAndSkipsAClassmateThatWent)
{
    gTouchScript = {};
    gTouchScript.pauseFrom = 50;
    gTouchScript.pauseTo = 80;
    gWalk.inPlay = &PlayTouchScript;
    Run(100, "touch 40 0 began 390 664\ntouch 60 0 ended 390 664\n");
    ASSERT_EQ(m_Status, 0) << m_Out;
    for (int frame = 62; frame < 80; ++frame)
    {
        ASSERT_NE(FrameAt(frame), nullptr) << frame;
        EXPECT_EQ(FrameAt(frame)->lastMate, "geek") << frame;
        EXPECT_FALSE(FrameAt(frame)->returning) << frame;
    }
    ASSERT_NE(FrameAt(81), nullptr);
    EXPECT_EQ(FrameAt(81)->lastMate, "none") << "handed on when unpaused";
    EXPECT_TRUE(FrameAt(81)->returning);

    gWalk = {};
    gTouchScript = {};
    gTouchScript.destroyGeekAt = 50;
    gWalk.inPlay = &PlayTouchScript;
    Run(80, "touch 40 0 began 390 664\ntouch 60 0 ended 390 664\n");
    ASSERT_EQ(m_Status, 0) << m_Out;
    EXPECT_EQ(Count("Exception"), 0u) << m_Out;
    ASSERT_NE(FrameAt(70), nullptr);
    // Home already when his table met him on the way.
    EXPECT_TRUE(FrameAt(70)->returning || DivivUvozev::Vector3::Distance(FrameAt(70)->hero, gWalk.seat) < 0.01f)
        << "the untouched frames of non-sticky play send him home";
}
} // namespace

namespace
{
struct HeroSeatingSeen
{
    std::string heroName;
    Vector3 hero{};
    Vector3 tableTwo{};
    bool seatPointUnderWayPoints = false;
    Vector3 seatPoint{};
    Vector3 mark{};
    bool markShown = false;
    int prefabChairNumber = 0;
    bool prefabChairRegistered = true;
    bool looseChairRegistered = false;
    bool looseChairTable = false;
};
HeroSeatingSeen gHeroSeating;

void ReadHeroSeating(int, Brenvik::Player& hero)
{
    if (gWalk.frames.size() != 2)
        return;
    HeroSeatingSeen& seen = gHeroSeating;
    seen.heroName = KitText::Of(hero.gameObject()->name());
    seen.hero = hero.transform()->position();
    seen.tableTwo = Table::GetXYZPosition(2);
    Ref<GameObject> seatPoint = GameObject::Find(System::String::New("playerWP"));
    if (seatPoint != nullptr)
    {
        seen.seatPoint = seatPoint->transform()->position();
        seen.seatPointUnderWayPoints = KitText::Of(seatPoint->transform()->parent()->gameObject()->name()) == "WayPoints";
    }
    if (Ref<GameObject> mark = GameObject::FindWithTag(System::String::New("PlayerTableMark")); mark != nullptr)
    {
        seen.mark = mark->transform()->position();
        seen.markShown = mark->renderer()->enabled();
    }
    Ref<ChairSc> prefabChair = Table::GetByIdInClass(5)->transform()->GetChild(0)->GetComponent<ChairSc>();
    seen.prefabChairNumber = prefabChair != nullptr ? prefabChair->ChairInClass : -1;
    seen.prefabChairRegistered = ChairSc::GetChairInClass(seen.prefabChairNumber) == prefabChair;
    Ref<ChairSc> loose = GameObject::Find(System::String::New("LooseChair"))->GetComponent<ChairSc>();
    seen.looseChairRegistered = ChairSc::GetChairInClass(5) == loose;
    seen.looseChairTable = loose->_tableSc == Table::GetByIdInClass(5);
}

// No hero in the room: the first call for him makes him from the chosen
// hero's prefab; the builder seats him at table 2 with his way point and mark.
TEST_F(HeroWalkPlayerLoop, TheHeroIsMadeFromTheChosenPrefabAndSeatedWithHisWayPointAndMark)
{
    struct Case
    {
        int characterType;
        const char* heroName;
    };
    for (const Case& c : {Case{-1, "Player(Clone)"}, Case{0, "Player(Clone)"}, Case{1, "PlayerFemale(Clone)"}})
    {
        SCOPED_TRACE(c.heroName + std::string(" for ") + std::to_string(c.characterType));
        gWalk = {};
        gHeroSeating = {};
        gWalk.characterType = c.characterType;
        gWalk.inPlay = &ReadHeroSeating;
        Run(12, "");
        ASSERT_EQ(m_Status, 0) << m_Out;
        const HeroSeatingSeen& seen = gHeroSeating;
        EXPECT_EQ(seen.heroName, c.heroName);
        EXPECT_TRUE((seen.hero == seen.tableTwo + Vector3{0, 40, -1})) << At(seen.hero);
        EXPECT_TRUE(seen.hero == gWalk.seat) << "his seat is where he was seated";
        EXPECT_TRUE(seen.seatPointUnderWayPoints);
        EXPECT_TRUE(seen.seatPoint == seen.hero) << At(seen.seatPoint);
        EXPECT_TRUE((seen.mark == seen.tableTwo + Vector3{0, -90, 10})) << At(seen.mark);
        EXPECT_TRUE(seen.markShown);
        // A chair under a table takes the table's number; one numbered by the
        // scene alone is registered under it and finds its table by it.
        EXPECT_EQ(seen.prefabChairNumber, 5);
        EXPECT_FALSE(seen.prefabChairRegistered);
        EXPECT_TRUE(seen.looseChairRegistered);
        EXPECT_TRUE(seen.looseChairTable);
    }
}
} // namespace

namespace
{
// Walks other than the plain one, asked for two frames into play.
enum class SpecialWalk
{
    dance,
    teleportNoStop,
    teleportLanding,
    homeOutOfPlay,
};
struct SpecialSeen
{
    bool returning = false;
    int pending = 0;
    int pendingAfterSecondCall = 0;
    Vector3 targetScale{};
    bool cheating = false;
    bool movingToDance = false;
};
SpecialWalk gSpecialWalk = SpecialWalk::dance;
SpecialSeen gSpecialSeen;

void AskSpecialWalk(int, Brenvik::Player& hero)
{
    const size_t step = gWalk.frames.size();
    if (step == 1)
        GameController::GetInstance()->nonStickyCheating = false;
    if (step == 3)
    {
        const Vector3 far = hero.initialPos + Vector3{520, -850, -140};
        switch (gSpecialWalk)
        {
        case SpecialWalk::dance:
            hero.MoveToDanceLocation();
            break;
        case SpecialWalk::teleportNoStop:
            hero._teleport = true;
            hero.MoveToPosition(far, 0, nullptr);
            break;
        case SpecialWalk::teleportLanding:
            hero._teleport = true;
            hero.MoveToPosition(far, 50, nullptr);
            break;
        case SpecialWalk::homeOutOfPlay:
        {
            Ref<GameController> controller = GameController::GetInstance();
            hero.transform()->set_position(hero.initialPos + Vector3{0, -250, 0});
            controller->_gameState = GameController::GameStateEnum::failed;
            Ref<PathSeeker> seeker = hero.GetComponent<PathSeeker>();
            hero.ReturnToChair();
            gSpecialSeen.returning = hero._returning;
            gSpecialSeen.pending = seeker->pendingCount();
            controller->_gameState = GameController::GameStateEnum::playing;
            hero.ReturnToChair();
            gSpecialSeen.pendingAfterSecondCall = seeker->pendingCount();
            break;
        }
        }
    }
    gSpecialSeen.targetScale = hero._targetScale;
    gSpecialSeen.cheating = hero._cheating;
    gSpecialSeen.movingToDance = hero._MovingToDance;
}

float TopSpeed(const std::vector<WalkFrame>& frames)
{
    float top = 0;
    for (size_t i = 1; i < frames.size(); ++i)
        top = std::max(top, DivivUvozev::Vector3::Distance(frames[i].hero, frames[i - 1].hero) /
                                (frames[i].time - frames[i - 1].time));
    return top;
}

TEST_F(HeroWalkPlayerLoop, TheDanceWalkTheTeleportAndTheWalkHomeOutOfPlay)
{
    const auto run = [&](SpecialWalk walk) {
        gWalk = {};
        gSpecialSeen = {};
        gSpecialWalk = walk;
        gWalk.inPlay = &AskSpecialWalk;
        Run(150, "");
        EXPECT_EQ(m_Status, 0) << m_Out;
        EXPECT_GT(gWalk.frames.size(), 100u) << m_Out;
    };
    {
        SCOPED_TRACE("the dance walk runs five times as fast and ends within 5 of the dance spot");
        run(SpecialWalk::dance);
        EXPECT_NEAR(TopSpeed(gWalk.frames), 5 * 300.0f / 0.9f, 10.0f);
        const Vector3 spot{768, 1500, 0};
        EXPECT_LT(DivivUvozev::Vector3::Distance(gWalk.frames.back().hero, spot), 5.0f) << At(gWalk.frames.back().hero);
        EXPECT_FALSE(gWalk.frames.back().moving);
        EXPECT_FALSE(gSpecialSeen.movingToDance);
    }
    {
        SCOPED_TRACE("a teleport without a stop distance finds no landing: he stays, shrunk");
        run(SpecialWalk::teleportNoStop);
        EXPECT_TRUE(gWalk.frames.back().hero == gWalk.seat) << At(gWalk.frames.back().hero);
        EXPECT_EQ(gSpecialSeen.targetScale.x, 0.0f);
        EXPECT_FALSE(gSpecialSeen.cheating);
        EXPECT_FALSE(gWalk.frames.back().moving);
    }
    {
        SCOPED_TRACE("a teleport lands on the first path point within the stop distance, copying");
        run(SpecialWalk::teleportLanding);
        const Vector3 far = gWalk.seat + Vector3{520, -850, -140};
        const Vector3 landed = gWalk.frames.back().hero;
        EXPECT_LT(DivivUvozev::Vector3::Distance(landed, far), 50.0f) << At(landed);
        EXPECT_GT(TopSpeed(gWalk.frames), 10000.0f) << "a jump, not a walk";
        EXPECT_TRUE(gSpecialSeen.cheating);
        EXPECT_NE(gSpecialSeen.targetScale.x, 0.0f) << "he grows back";
    }
    {
        SCOPED_TRACE("out of play the walk home is only marked, and not asked for again");
        run(SpecialWalk::homeOutOfPlay);
        EXPECT_TRUE(gSpecialSeen.returning);
        EXPECT_EQ(gSpecialSeen.pending, 0);
        EXPECT_EQ(gSpecialSeen.pendingAfterSecondCall, 0);
        EXPECT_TRUE((gWalk.frames.back().hero == gWalk.seat + Vector3{0, -250, 0})) << At(gWalk.frames.back().hero);
    }
}
} // namespace

namespace
{
// The hero given a character controller (in place of his 2D physics) that walks
// him right at 300 units a second: gravity drops him onto a floor just under
// him, then he walks into a cupboard. Both bodies are only heard and logged; his walk is untouched.
struct ControllerWalkSeen
{
    float cupboardLeft = 0;
    float radius = 0;
    bool grounded = false;
    Vector3 hero{};
    bool moving = false;
    bool returning = false;
    bool collided = false;
    int pending = 0;
};
ControllerWalkSeen gControllerWalk;

Ref<GameObject> StaticBody(const char* name, Vector3 center, Vector3 size)
{
    Ref<GameObject> body = GameObject::New(System::String::New(name));
    body->transform()->set_position(center);
    body->transform()->set_localScale(size);
    body->AddComponent(System::String::New("BoxCollider"));
    return body;
}

void WalkTheHeroByHisController(int, Brenvik::Player& hero)
{
    const size_t step = gWalk.frames.size();
    ControllerWalkSeen& seen = gControllerWalk;
    Ref<DivivUvozev::CharacterController> controller = hero.GetComponent<DivivUvozev::CharacterController>();
    // Sticky play: an untouched frame does not send him home once he moved.
    if (step == 1)
        GameController::GetInstance()->nonStickyCheating = false;
    if (step == 3)
    {
        // A character controller shares its object with no 2D physics.
        DivivUvozev::Object::DestroyImmediate(hero.GetComponent<DivivUvozev::Rigidbody2D>());
        for (Ref<DivivUvozev::Collider2D> collider = hero.GetComponent<DivivUvozev::Collider2D>(); collider != nullptr;
             collider = hero.GetComponent<DivivUvozev::Collider2D>())
            DivivUvozev::Object::DestroyImmediate(collider);
        controller = hero.gameObject()->AddComponent<DivivUvozev::CharacterController>();
        if (controller == nullptr)
            return;
        const DivivUvozev::Bounds capsule = controller->bounds();
        seen.radius = capsule.extents().x;
        StaticBody("Floor", {capsule.center().x, capsule.min().y - 0.5f - 10, capsule.center().z}, {600, 20, 600});
        seen.cupboardLeft = capsule.max().x + 120;
        StaticBody("Cupboard", {seen.cupboardLeft + 20, capsule.center().y, capsule.center().z}, {40, 600, 600});
        return;
    }
    if (controller == nullptr)
        return;
    seen.grounded |= controller->SimpleMove({300, 0, 0});
    seen.hero = hero.transform()->position();
    seen.moving = hero._isMoving;
    seen.returning = hero._returning;
    seen.collided = hero._collideWithDestination;
    seen.pending = hero.GetComponent<PathSeeker>()->pendingCount();
}

TEST_F(HeroWalkPlayerLoop, BodiesTheHerosCharacterControllerMovesIntoAreLoggedAndNothingElse)
{
    gControllerWalk = {};
    gWalk.inPlay = &WalkTheHeroByHisController;
    Run(160, "");
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_GT(gWalk.frames.size(), 100u) << m_Out;
    const ControllerWalkSeen& seen = gControllerWalk;
    EXPECT_TRUE(seen.grounded) << "he fell onto the floor";
    EXPECT_GT(Count("Player(Clone)::OnCollisionEnter Floor"), 0u) << m_Out;
    EXPECT_GT(Count("Player(Clone)::OnCollisionEnter Cupboard"), 0u) << m_Out;
    // He walked up to the cupboard and no farther.
    EXPECT_GT(seen.hero.x, gWalk.seat.x + 100) << At(seen.hero);
    EXPECT_LE(seen.hero.x + seen.radius, seen.cupboardLeft + 0.5f) << At(seen.hero);
    EXPECT_GT(seen.hero.x + seen.radius, seen.cupboardLeft - 5) << At(seen.hero);
    // The hits are no walk's contacts: no walk asked for, none ended.
    EXPECT_FALSE(seen.moving);
    EXPECT_FALSE(seen.returning);
    EXPECT_FALSE(seen.collided);
    EXPECT_EQ(seen.pending, 0);
}
} // namespace

namespace
{
// Touches on a chair, by the recorded touch file: table 5's chair (its strip
// below the table top, world (740, 578)) and the empty table 8's top (world
// (768, 250) and (784, 250)), in sticky play where a second touch on the
// table the hero went to brings him home.
const char* kEmptyTableTap = "touch 30 0 began 384 899\ntouch 34 0 ended 384 899\n";
const char* kGeekChairTap = "touch 50 0 began 370 735\ntouch 56 0 ended 370 735\n";
const char* kEmptyTableTapAgain = "touch 70 0 began 392 899\ntouch 74 0 ended 392 899\n";

struct ChairFrame
{
    int frame = 0;
    std::string chair;      // the touch manager's remembered chair: its table's number, or "none"
    bool mateOrTableKept = false;
    std::string lastTable;  // Table::_lastTableClicked's number, or "none"
    Vector3 newPos{};
};
std::vector<ChairFrame> gChairFrames;

std::string TableNumber(const Ref<GameObject>& table)
{
    return table == nullptr ? "none" : std::to_string(table->GetComponent<Table>()->GetTableInstance());
}

void WatchChairTouches(int frame, Brenvik::Player& hero)
{
    if (gWalk.frames.size() == 1)
    {
        GameController::GetInstance()->nonStickyCheating = false;
        Table::_lastTableClicked = nullptr;
    }
    Ref<TouchManagementSc> touches =
        GameObject::Find(System::String::New("TouchManagement"))->GetComponent<TouchManagementSc>();
    ChairFrame seen;
    seen.frame = frame;
    seen.chair = touches->_chairSc == nullptr ? "none" : TableNumber(touches->_chairSc->_tableSc->gameObject());
    seen.mateOrTableKept = touches->_mateSc != nullptr || touches->_tableSc != nullptr;
    seen.lastTable = TableNumber(Table::_lastTableClicked);
    seen.newPos = hero.newPos;
    gChairFrames.push_back(seen);
}

const ChairFrame* ChairFrameAt(int frame)
{
    for (const ChairFrame& seen : gChairFrames)
        if (seen.frame == frame)
            return &seen;
    return nullptr;
}

// A finger on a chair sends nothing when it comes down; its release is the
// chair's table's release: here it forgets the empty table the hero went to,
// so touching that table again sends him there again instead of home.
TEST_F(HeroWalkPlayerLoop, AChairTouchedIsReleasedToItsTable)
{
    struct Case
    {
        const char* name;
        bool chairTapped;
        bool secondTapSendsHome;
    };
    for (const Case c : {Case{"a chair tapped between", true, false}, Case{"nothing between", false, true}})
    {
        SCOPED_TRACE(c.name);
        gWalk = {};
        gChairFrames.clear();
        gWalk.inPlay = &WatchChairTouches;
        Run(90, std::string(kEmptyTableTap) + (c.chairTapped ? kGeekChairTap : "") + kEmptyTableTapAgain);
        ASSERT_EQ(m_Status, 0) << m_Out;
        const ChairFrame* sent = ChairFrameAt(45);
        ASSERT_NE(sent, nullptr) << m_Out;
        EXPECT_EQ(sent->lastTable, "8") << "the first touch sent him to the empty table";
        const Vector3 emptyTable = sent->newPos;
        EXPECT_LT(emptyTable.y, gWalk.geek.y) << At(emptyTable);
        ASSERT_NE(FrameAt(45), nullptr);
        EXPECT_FALSE(FrameAt(45)->returning);
        if (c.chairTapped)
        {
            // Held on the chair: remembered, and nothing else changes.
            for (int frame = 52; frame <= 56; ++frame)
            {
                SCOPED_TRACE(frame);
                const ChairFrame* held = ChairFrameAt(frame);
                ASSERT_NE(held, nullptr);
                EXPECT_EQ(held->chair, "5");
                EXPECT_FALSE(held->mateOrTableKept);
                EXPECT_EQ(held->lastTable, "8");
                EXPECT_TRUE(held->newPos == emptyTable) << At(held->newPos);
                EXPECT_EQ(FrameAt(frame)->pending, 0);
                EXPECT_EQ(FrameAt(frame)->lastMate, "none");
                EXPECT_FALSE(FrameAt(frame)->returning);
            }
            const ChairFrame* released = ChairFrameAt(62);
            ASSERT_NE(released, nullptr);
            EXPECT_EQ(released->chair, "none");
            EXPECT_EQ(released->lastTable, "none") << "the table heard the release";
            EXPECT_FALSE(FrameAt(62)->returning) << "sticky play: the release leaves him walking";
        }
        const ChairFrame* after = ChairFrameAt(85);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(FrameAt(85)->returning, c.secondTapSendsHome);
        EXPECT_TRUE(after->newPos == (c.secondTapSendsHome ? gWalk.seat : emptyTable)) << At(after->newPos);
        EXPECT_EQ(after->lastTable, c.secondTapSendsHome ? "none" : "8");
    }
}
} // namespace

namespace
{
// A class round the hero's table 2: a geek at each other table but 7 and 9.
// In sticky play each classmate is tapped, the hero walks there and copies,
// a second tap sends him home, where his solid collider meets his own table.
const char* kClassLevelData = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>level1</string></array>
<key>level1</key><dict>
  <key>levelClassType</key><string>Kit</string>
  <key>levelTimer</key><real>100</real>
  <key>ProgressBar</key><dict><key>1</key><dict><key>fullCheatProg</key><integer>1000</integer></dict></dict>
  <key>Teacher</key><dict><key>teacherName</key><string>Reader</string></dict>
  <key>Mates</key><dict><key>geek</key><dict><key>chunks</key><integer>20</integer>
    <key>copyDuration</key><real>1</real><key>fullMateCheatingBar</key><integer>10</integer></dict></dict>
  <key>Tables</key><dict>
    <key>1</key><dict><key>mateType</key><string>geek</string></dict>
    <key>2</key><dict><key>mateType</key><string>player</string></dict>
    <key>3</key><dict><key>mateType</key><string>geek</string></dict>
    <key>4</key><dict><key>mateType</key><string>geek</string></dict>
    <key>5</key><dict><key>mateType</key><string>geek</string></dict>
    <key>6</key><dict><key>mateType</key><string>geek</string></dict>
    <key>8</key><dict><key>mateType</key><string>geek</string></dict>
  </dict></dict>
</dict></plist>
)";

struct ClassWalk
{
    std::vector<int> tables = {1, 3, 4, 5, 6, 8};
    size_t next = 0;          // the classmate being visited
    bool sent = false, arrived = false;
    int since = 0;            // frames in the current step
    std::vector<int> arrivedAt;       // tables whose classmate he copied from
    std::vector<int> seatedAfter;     // tables he came home from and sat
    std::string ownTable;             // the name of his table
};
ClassWalk gClassWalk;

void VisitTheClass(int, Brenvik::Player& hero)
{
    ClassWalk& walk = gClassWalk;
    if (gWalk.frames.size() == 1)
    {
        GameController::GetInstance()->nonStickyCheating = false;
        walk.ownTable = KitText::Of(GameObject::FindWithTag(System::String::New("PlayerTable"))->name());
    }
    if (walk.next >= walk.tables.size() || gWalk.frames.size() < 3)
        return;
    const int table = walk.tables[walk.next];
    Ref<Mate> mate = SceneBuilderSc::GetInstance()->_mates[table]->GetComponent<Mate>();
    ++walk.since;
    if (!walk.sent)
    {
        mate->TouchedDown();  // the tap, as the touch manager hands it on
        walk.sent = true;
        walk.since = 0;
        return;
    }
    if (!walk.arrived)
    {
        if (!mate->IsInCopySession() && walk.since < 400)
            return;
        if (mate->IsInCopySession())
            walk.arrivedAt.push_back(table);
        walk.arrived = true;
        walk.since = 0;
        mate->TouchedDown();  // the second tap sends him home
        return;
    }
    const bool home = !hero._isMoving && !hero._returning &&
                      DivivUvozev::Vector3::Distance(hero.transform()->position(), hero.initialPos) < 0.01f;
    if (!home && walk.since < 400)
        return;
    if (home)
        walk.seatedAfter.push_back(table);
    ++walk.next;
    walk.sent = walk.arrived = false;
    walk.since = 0;
}

class HeroClassWalkPlayerLoop : public ClassroomPlayerLoopTest
{
protected:
    void SetUp() override
    {
        DivivUvozev::AddEngineImageRegistration([](ScriptRuntime::Image&) { ScriptRuntime::CreateImage("HeroWalkTests.dll"); });
        ClassroomPlayerLoopTest::SetUp();
        UseTouchView();
        gWalk = {};
        gClassWalk = {};
        BuildClassroom({.image = "HeroWalkTests.dll", .room = kWalkClassroomPrefab, .levelData = kClassLevelData});
    }
    void TearDown() override
    {
        ClassroomPlayerLoopTest::TearDown();
        gWalk = {};
    }
};

TEST_F(HeroClassWalkPlayerLoop, HisWalksToEveryClassmateArriveAndOnTheWayHomeHisTableSitsHimDown)
{
    gWalk.inPlay = &VisitTheClass;
    PlayFrames(2400, "", &WatchWalk);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_FALSE(gClassWalk.ownTable.empty()) << m_Out;
    EXPECT_EQ(gClassWalk.next, gClassWalk.tables.size()) << "every visit ended";
    EXPECT_EQ(gClassWalk.arrivedAt, gClassWalk.tables) << "he reached and copied from each";
    EXPECT_EQ(gClassWalk.seatedAfter, gClassWalk.tables) << "and sat down at home after each";
    EXPECT_GT(Count("Player.OnCollisionEnter2D " + gClassWalk.ownTable), 0u) << m_Out;
    EXPECT_EQ(Count("Exception"), 0u) << m_Out;
}
} // namespace
