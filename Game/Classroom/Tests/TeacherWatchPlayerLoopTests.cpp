// The teacher's look as a player meets it: the player's own loop on a small
// classroom bundle with the game's hero, way points, geek and plain teacher
// (beam, trigger cone and warning mark), driven by a recorded touch file
// that walks the hero to the geek and holds him there copying. A test
// teacher plans looks at given times of play and runs them as a classroom
// teacher does: warn, open, hold for the look's length, close. The beam's
// trigger reports run down its grace time and then ask the teacher to
// catch the hero, which fails the level.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Classes/PlayerRun.h"
#include "Game/Classroom/Testing/ClassroomPlayerLoopTest.h"
#include "Game/Classroom/Testing/ClassroomRoomContent.h"
#include "Game/Kit/Testing/CapturedPlayerRun.h"
#include "Game/Classroom/ExclamationMarkSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Classroom/Testing/ClassroomSeatsContent.h"
#include "Game/Kit/Testing/KitBundles.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Physics2D/Physics2D.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
using DivivUvozev::GameObject;
using State = GameController::GameStateEnum;

Ref<System::String> WatchText(const char* text) { return System::String::New(text); }

// What one frame of play showed.
struct WatchFrame
{
    float time = 0;
    State state = State::playing;
    bool beamShown = false;
    bool beamColliderOn = false;
    float grace = 0;
    float beamWidth = 0;
    bool markShown = false;
    bool caught = false;
    bool heroCopying = false;
    bool heroStopped = false;
    int32_t activeBeams = 0;
};

struct WatchScript
{
    // Seconds of play at which the teacher plans a look.
    std::vector<float> looks;
    // The hero is made invisible when play starts.
    bool ghost = false;
    bool pressedGo = false;
    int plannedLooks = 0;
    int failedPlans = 0;
    int delegateCalls = 0;
    std::vector<float> opened;  // times the beam was told to open
    std::vector<float> closed;  // and to close
    std::vector<WatchFrame> frames;
};
WatchScript gWatch;

// The test's teacher behaviour, put on the plain teacher as play begins:
// at each time of gWatch.looks it plans a look at the geek's table and
// runs it.
class WatchingTeacher : public DivivUvozev::MonoBehaviour
{
public:
    Ref<Teacher> _teacher;
    Ref<TeacherViewSc> _beam;
    Ref<ExclamationMarkSc> _mark;
    float _playFrom = -1;
    size_t _nextLook = 0;

    void Start()
    {
        _teacher = GetComponent<Teacher>();
        _beam = GetComponentInChildren<TeacherViewSc>();
        _mark = GetComponentInChildren<ExclamationMarkSc>();
        _teacher->RegisterTeacherLookingDelegate(
            Teacher::TeacherLookingDelegate::New<&WatchingTeacher::Heard>(Ref<WatchingTeacher>(this)));
    }
    void Heard() { ++gWatch.delegateCalls; }
    void Update()
    {
        if (!GameController::GetInstance()->IsPlaying())
            return;
        const float now = DivivUvozev::Time::time();
        if (_playFrom < 0)
            _playFrom = now;
        if (_nextLook >= gWatch.looks.size() || now - _playFrom < gWatch.looks[_nextLook])
            return;
        ++_nextLook;
        if (!_beam->CreateNewBeamState(5, false))
        {
            ++gWatch.failedPlans;
            return;
        }
        ++gWatch.plannedLooks;
        _teacher->InvokeTeacherLookingDelegates();
        _beam->StartExclamationMark(_mark);
        StartCoroutine(Look());
    }
    Ref<System::Collections::IEnumerator> Look()
    {
        co_yield DivivUvozev::WaitForSeconds::New(_beam->GetCurrentWarningDelay());
        gWatch.opened.push_back(DivivUvozev::Time::time());
        _beam->StartTeacherView(false);
        co_yield DivivUvozev::WaitForSeconds::New(_beam->GetTotalLookingDuration());
        gWatch.closed.push_back(DivivUvozev::Time::time());
        _beam->StopTeacherView(false);
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<WatchingTeacher>& b)
    {
        b.Name("TeacherWatchTests", "WatchingTeacher")
            .Base<DivivUvozev::MonoBehaviour>()
            .Method<&WatchingTeacher::Start>("Start")
            .Method<&WatchingTeacher::Update>("Update")
            .Method<&WatchingTeacher::Heard>("Heard")
            .Method<&WatchingTeacher::Look>("Look");
    }
};

// The room without a hero (the game's prefab makes him) and without a
// teacher (the level data names the game's plain one). A 768 by 1024 screen
// over the 1536 by 2048 room.
const std::string kWatchClassroomPrefab = ClassroomRoomPrefab({});

// The hero at table 2, the geek at table 5 below him. The beam's grace is
// 0.8 s; a "long" look sweeps slightly for 2.4 s after opening, a "short"
// one rests at the geek's table for 0.4 s. Only the weights of `look`
// choose.
std::string WatchLevelData(const char* look)
{
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>levelNames</key><array><string>level1</string></array>
<key>level1</key><dict>
  <key>levelClassType</key><string>Kit</string>
  <key>levelTimer</key><real>100</real>
  <key>ProgressBar</key><dict><key>1</key><dict><key>fullCheatProg</key><integer>1000</integer></dict></dict>
  <key>Teacher</key><dict><key>teacherName</key><string>PlainTeacher</string></dict>
  <key>TeacherView</key><dict>
    <key>beamBlissSeconds</key><real>0.8</real>
    <key>beamTypes</key><dict>
      <key>long</key><dict><key>mode</key><string>5</string><key>warningDelay</key><real>0.5</real>
        <key>warningNumber</key><integer>1</integer><key>beamSpanTime</key><real>0.2</real>
        <key>rotationStartDelay</key><real>0.2</real><key>rotationNumber</key><integer>4</integer>
        <key>rotationEndDelay</key><real>0.2</real><key>rotationTime</key><real>0.3</real>
        <key>rotationRangeAngle</key><integer>4</integer>
        <key>beamXscale</key><real>1</real><key>beamYscale</key><real>1</real></dict>
      <key>short</key><dict><key>mode</key><string>5</string><key>warningDelay</key><real>0.5</real>
        <key>warningNumber</key><integer>1</integer><key>beamSpanTime</key><real>0.2</real>
        <key>rotationStartDelay</key><real>0.2</real><key>rotationNumber</key><integer>0</integer>
        <key>beamXscale</key><real>1</real><key>beamYscale</key><real>1</real></dict>
    </dict>
    <key>triggers</key><dict><key>nextTime</key><dict><key>)") +
           look + R"(</key><integer>1</integer></dict></dict>
  </dict>
  <key>Mates</key><dict><key>geek</key><dict><key>chunks</key><integer>20</integer>
    <key>copyDuration</key><real>1</real><key>fullMateCheatingBar</key><integer>10</integer></dict></dict>
  <key>Tables</key><dict>
    <key>2</key><dict><key>mateType</key><string>player</string></dict>
    <key>5</key><dict><key>mateType</key><string>geek</string></dict>
  </dict></dict>
</dict></plist>
)";
}

void WatchTheLook(int shownFrames)
{
    if (shownFrames == 0)
    {
        ZQUPlayerPrefsWrapperSc::SetValue(WatchText("currentLevel"), 0);
        for (const char* prefab : {"Prefabs/Classroom2/ClassroomWalking", "Prefabs/Classroom2/ProgBarFrame",
                                   "Prefabs/Classroom2/CopyBarToBar", "Classroom"})
            DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(WatchText(prefab)));
        return;
    }
    Ref<GameController> controller = GameController::GetInstance();
    Ref<GameObject> heroObject = GameObject::FindWithTag(WatchText("Player"));
    Ref<TeacherViewSc> beam = TeacherViewSc::GetInstance();
    if (controller == nullptr || heroObject == nullptr || beam == nullptr)
        return;
    if (Ref<Teacher> teacher = Teacher::GetInstance(); teacher->GetComponent<WatchingTeacher>() == nullptr)
        teacher->gameObject()->AddComponent<WatchingTeacher>();
    // The player presses GO on the countdown, once.
    if (controller->GetGameState() == State::countdown && !gWatch.pressedGo)
    {
        controller->PopUpGoButtonPressed();
        gWatch.pressedGo = true;
    }
    Ref<Brenvik::Player> hero = heroObject->GetComponent<Brenvik::Player>();
    if (gWatch.frames.empty() && controller->GetGameState() != State::playing)
        return;
    if (gWatch.frames.empty())
        hero->_invisible = gWatch.ghost;
    WatchFrame seen;
    seen.time = DivivUvozev::Time::time();
    seen.state = controller->GetGameState();
    seen.beamShown = beam->IsInBeamSession();
    seen.beamColliderOn = beam->collider2D() != nullptr && beam->collider2D()->enabled();
    seen.grace = beam->_beamBlissTime;
    seen.beamWidth = beam->transform()->localScale().x;
    Ref<ExclamationMarkSc> mark = beam->transform()->parent()->GetComponentInChildren<ExclamationMarkSc>();
    seen.markShown = mark != nullptr && mark->renderer()->enabled();
    seen.caught = Teacher::GetInstance()->_joryCaught;
    seen.heroCopying = hero->IsCheating();
    seen.heroStopped = hero->_playerStopped;
    seen.activeBeams = TeacherViewSc::_activeBeams;
    gWatch.frames.push_back(seen);
}

// The geek's head is screen point (390, 664) from the top: a finger held
// there from frame 40 walks the hero to the geek and keeps him copying.
constexpr const char* kHoldOnTheGeek = "touch 40 0 began 390 664\n";

class TeacherWatchPlayerLoop : public ClassroomPlayerLoopTest
{
protected:
    void SetUp() override
    {
        // Made with each engine start: a player run's runtime is made anew.
        DivivUvozev::AddEngineImageRegistration([](ScriptRuntime::Image&) {
            ScriptRuntime::RegisterClass<WatchingTeacher>(ScriptRuntime::CreateImage("TeacherWatchTests.dll"));
        });
        ClassroomPlayerLoopTest::SetUp();
        UseTouchView();
        gWatch = {};
    }
    void TearDown() override
    {
        ClassroomPlayerLoopTest::TearDown();
        gWatch = {};
    }
    void Build(const char* look)
    {
        BuildClassroom({.image = "TeacherWatchTests.dll",
                        .room = kWatchClassroomPrefab,
                        .levelData = WatchLevelData(look),
                        .teacher = RoomTeacher::kNone});
    }
    void Run(int frames, const std::string& touches) { PlayFrames(frames, touches, &WatchTheLook); }
};

// The first frame from `from` on for which `holds` is true; frames.size() when none.
template <class F>
size_t FirstWatchFrame(size_t from, F holds)
{
    while (from < gWatch.frames.size() && !holds(gWatch.frames[from]))
        ++from;
    return from;
}

TEST_F(TeacherWatchPlayerLoop, ACopyingHeroInTheOpenBeamIsCaughtOnceItsGraceIsUsedUpAndTheLevelFails)
{
    ASSERT_NO_FATAL_FAILURE(Build("long"));
    gWatch.looks = {4};
    Run(720, kHoldOnTheGeek);
    ASSERT_EQ(m_Status, 0) << m_Out;
    ASSERT_EQ(gWatch.plannedLooks, 1) << m_Out;
    EXPECT_EQ(gWatch.delegateCalls, 1);
    ASSERT_EQ(gWatch.opened.size(), 1u) << m_Out;

    // The mark warns before the beam opens.
    const size_t marked = FirstWatchFrame(0, [](const WatchFrame& f) { return f.markShown; });
    const size_t open = FirstWatchFrame(0, [](const WatchFrame& f) { return f.beamShown; });
    ASSERT_LT(open, gWatch.frames.size()) << m_Out;
    EXPECT_LT(marked, open);
    EXPECT_TRUE(gWatch.frames[open].beamColliderOn);
    EXPECT_TRUE(gWatch.frames[open].heroCopying) << "the finger holds him at the geek";
    EXPECT_EQ(gWatch.frames[open].activeBeams, 1);

    // The grace runs down from the first report of the hero inside; each of
    // his two colliders (his trigger and his solid body) reports every step,
    // so the 0.8 s of grace are used up by 0.4 s of contact, not before.
    const size_t touching = FirstWatchFrame(open, [](const WatchFrame& f) { return f.grace < 0.8f; });
    const size_t caught = FirstWatchFrame(open, [](const WatchFrame& f) { return f.caught; });
    ASSERT_LT(caught, gWatch.frames.size()) << m_Out;
    ASSERT_LT(touching, gWatch.frames.size());
    EXPECT_LT(gWatch.frames[touching].time - gWatch.frames[open].time, 0.2f) << "inside while the beam opens";
    EXPECT_NEAR(gWatch.frames[caught].time - gWatch.frames[touching].time, 0.4f, 0.04f);
    EXPECT_LE(gWatch.frames[caught].grace, 0.0f);
    EXPECT_TRUE(gWatch.frames[caught].heroStopped) << "the caught hero makes no further move";
    EXPECT_NE(gWatch.frames[caught].state, State::playing);

    // The level controller fails the level as busted 3 s later.
    const size_t failed = FirstWatchFrame(caught, [](const WatchFrame& f) { return f.state == State::failed; });
    ASSERT_LT(failed, gWatch.frames.size()) << m_Out;
    EXPECT_NEAR(gWatch.frames[failed].time - gWatch.frames[caught].time, 3.0f, 0.1f);
}

// Looks over a hero who cannot be caught: seated (not copying), copying
// but invisible, or copying under a look that closes before its grace is
// used up and then narrows over him.
struct UncaughtCase
{
    const char* name;
    const char* look;
    bool ghost;
    const char* touches;
    bool graceUsedUp;
};

TEST_F(TeacherWatchPlayerLoop, NoCatchOfASeatedOrInvisibleHeroNorByAClosingBeam)
{
    const UncaughtCase cases[] = {
        {"seated", "long", false, "", true},
        {"invisible", "long", true, kHoldOnTheGeek, true},
        {"closing before the grace is up", "short", false, kHoldOnTheGeek, false},
    };
    for (const UncaughtCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        gWatch = {};
        gWatch.looks = {4};
        gWatch.ghost = c.ghost;
        ASSERT_NO_FATAL_FAILURE(Build(c.look));
        Run(560, c.touches);
        ASSERT_EQ(m_Status, 0) << m_Out;
        ASSERT_EQ(gWatch.opened.size(), 1u) << m_Out;
        ASSERT_EQ(gWatch.closed.size(), 1u) << m_Out;
        const size_t open = FirstWatchFrame(0, [](const WatchFrame& f) { return f.beamShown; });
        ASSERT_LT(open, gWatch.frames.size()) << m_Out;
        EXPECT_EQ(gWatch.frames[open].heroCopying, c.touches[0] != '\0');
        for (const WatchFrame& f : gWatch.frames)
        {
            ASSERT_FALSE(f.caught) << f.time;
            ASSERT_EQ(f.state, State::playing) << f.time;
        }
        // The look ran its course: the beam closed, narrowed and hid.
        const WatchFrame& last = gWatch.frames.back();
        EXPECT_FALSE(last.beamShown);
        EXPECT_FALSE(last.beamColliderOn);
        EXPECT_EQ(last.activeBeams, 0);
        EXPECT_EQ(last.grace <= 0, c.graceUsedUp) << last.grace;
        const float closedAt = gWatch.closed[0];
        const size_t closing = FirstWatchFrame(open, [closedAt](const WatchFrame& f) { return f.time >= closedAt; });
        ASSERT_LT(closing, gWatch.frames.size());
        EXPECT_FALSE(gWatch.frames[closing].beamColliderOn) << "a closing beam cannot catch";
        const size_t hidden = FirstWatchFrame(closing, [](const WatchFrame& f) { return !f.beamShown; });
        EXPECT_GT(hidden, closing + 5) << "the closing beam narrows over several frames";
        for (size_t i = closing; i < hidden; ++i)
            EXPECT_EQ(gWatch.frames[i].grace, gWatch.frames[closing].grace) << "no report of a closing beam " << i;
    }
}
} // namespace
