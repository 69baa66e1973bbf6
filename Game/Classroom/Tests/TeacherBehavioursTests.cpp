// The teachers who look, the principal and the smoke puff in the player on
// the game's own prefabs (teachers with their beam, warning mark, pupils and
// clips; the principal with his door; the smoke with its clip), stepped
// frame by frame: the weighted look lists and the record pick, the first
// look's timing, a demanded look, the reading teacher's beam driven by her
// clip events through the relay, the principal's appearances, and the
// smoke's life across a level load. The level controller holds the state.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Game/Classroom/Classroom1TeacherSc.h"
#include "Game/Classroom/Classroom3TeacherSc.h"
#include "Game/Classroom/ClipEventRelay.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/PrincipalAnimator.h"
#include "Game/Classroom/PrincipalDoorKeeper.h"
#include "Game/Classroom/PrincipalHandler.h"
#include "Game/Classroom/ReadingTeacherSc.h"
#include "Game/Classroom/SmokeSc.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Classroom/thrownPapaerSc.h"
#include "Game/Classroom/Testing/ClassroomPlayerTest.h"
#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Random.h"
#include "Sdk/Scripts/PropertyListReader.h"

namespace
{
using Brenvik::Plugins::ZOLT::PropertyListDictionary;
using Brenvik::Plugins::ZOLT::PropertyListReader;
using DivivUvozev::GameObject;
using State = GameController::GameStateEnum;

// Length of a stepped frame in seconds. Changes are noticed at frame ends, so the time tolerances
// below are given in multiples of it.
constexpr double kFrame = 0.05;

Ref<System::String> BehaviourText(const char* text) { return System::String::New(text); }

// Wraps bare plist keys in a whole document, so a test writes just the keys it cares about. An
// empty body gives an empty dictionary, which leaves the reader of the section on its defaults.
Ref<PropertyListDictionary> Section(const std::string& body)
{
    return DivivUvozev::As<PropertyListDictionary>(PropertyListReader::Parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>"));
}

// Builds one named beam type. All its timings are fixed except the warning delay, which makes that
// delay the mark by which a test recognises the type in use.
std::string BeamType(const std::string& name, float warningDelay)
{
    return "<key>" + name + "</key><dict><key>mode</key><string>2</string><key>warningDelay</key><real>" +
           std::to_string(warningDelay) +
           "</real><key>warningNumber</key><integer>1</integer><key>beamSpanTime</key><real>0.3</real>"
           "<key>rotationStartDelay</key><real>0.2</real><key>rotationNumber</key><integer>1</integer>"
           "<key>rotationEndDelay</key><real>0.2</real><key>rotationTime</key><real>0.3</real>"
           "<key>rotationRangeAngle</key><integer>30</integer></dict>";
}

// A calm type for planned looks and an angry one, told apart by their warnings.
constexpr float kCalmWarning = 0.5f;
constexpr float kAngryWarning = 0.25f;
// Each trigger lists a single type, so the choice is certain: a look from the nextTime trigger
// warns for 0.5 s, one from the angry trigger for 0.25 s.
std::string BeamSettings()
{
    return "<key>beamTypes</key><dict>" + BeamType("calm", kCalmWarning) + BeamType("angry", kAngryWarning) +
           "</dict><key>triggers</key><dict><key>nextTime</key><dict><key>calm</key><integer>1</integer></dict>"
           "<key>angry</key><dict><key>angry</key><integer>1</integer></dict></dict>";
}

class TeacherBehavioursTest : public ClassroomPlayerTest
{
protected:
    void SetUp() override
    {
        ClassroomPlayerTest::SetUp();
        m_Controller = MakeControllerInPlay();
    }
    // The check on a missing prefab does not stop the test; null is returned, and MakeTeacher
    // passes it on as its own null for the test to assert on.
    Ref<GameObject> Place(const char* prefab, DivivUvozev::Vector3 at = {700, 1500, 0})
    {
        Ref<GameObject> made = DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(
            DivivUvozev::Resources::Load(BehaviourText(prefab)), at, DivivUvozev::Quaternion::identity()));
        EXPECT_NE(made, nullptr) << prefab;
        return made;
    }
    // A teacher from its prefab, named as the level builder names it, her beam set up.
    template <class T>
    Ref<T> MakeTeacher(const char* prefab, const char* name)
    {
        Ref<GameObject> teacher = Place(prefab);
        if (teacher == nullptr)
            return nullptr;
        // The name is more than a label: the reading teacher accepts demanded looks only while her
        // object is called "Teacher".
        teacher->set_name(BehaviourText(name));
        m_Beam = teacher->GetComponentInChildren<TeacherViewSc>();
        EXPECT_NE(m_Beam, nullptr);
        // The beam types are read in before any frame is stepped, so they are there when the first
        // look picks one.
        m_Beam->UpdateFromXml(Section(BeamSettings()));
        return teacher->GetComponent<T>();
    }
    // Steps whole frames and calls `seen` after each, so a change is dated at the end of the frame
    // it happened in. The small allowance keeps rounding in the summed time from adding a frame:
    // Step(0.1) takes two frames, at t = 0 and 0.05.
    void Step(double seconds, const std::function<void()>& seen = [] {})
    {
        for (double t = 0; t < seconds - 1e-9; t += kFrame)
        {
            m_Player.StepFrames(1, kFrame);
            seen();
        }
    }
    // Searches every message gathered so far for a part of its text, so a match tells that
    // something was logged, not when.
    bool Logged(const std::string& text) const
    {
        const std::vector<std::string> messages = Messages();
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(text) != std::string::npos; });
    }

    Ref<GameController> m_Controller;
    // The beam of the teacher made last. MakeTeacher replaces it; a test that builds a teacher by
    // hand has to set it itself.
    Ref<TeacherViewSc> m_Beam;
};

// --- the look list and the pick ---

TEST_F(TeacherBehavioursTest, TheLookListHoldsOneRecordPerWeightUnitInClassOrder)
{
    struct ListCase
    {
        int32_t a, b, c, d;
        int count;
    };
    // Weights 5, 20, 25, 50 fill indices 0 to 4 with A, 5 to 24 with B, 25 to 49 with C and 50 to
    // 99 with D. In the last case -2 and 0 add no record, leaving 3 + 1 = 4.
    const ListCase cases[] = {{5, 20, 25, 50, 100}, {0, 0, 0, 0, 0}, {3, -2, 0, 1, 4}};
    for (const ListCase& c : cases)
    {
        SCOPED_TRACE(c.count);
        m_Controller->lookingAPercentage = c.a;
        m_Controller->lookingBPercentage = c.b;
        m_Controller->lookingCPercentage = c.c;
        m_Controller->lookingDPercentage = c.d;
        m_Controller->_gameState = State::countdown;  // no look starts
        Ref<Classroom1TeacherSc> teacher = MakeTeacher<Classroom1TeacherSc>("Prefabs/Teachers/Classroom1Teacher", "T1");
        ASSERT_NE(teacher, nullptr);
        // The lists are read after the teacher's first frame.
        StepFrames(1);
        auto& list = *teacher->_teacherLookingStateStr;
        ASSERT_EQ(list.Count(), c.count);
        // Despite its name this holds the last index, not the number of records: 99 for 100
        // records and -1 for none. It is the upper end of the range a pick draws from.
        EXPECT_FLOAT_EQ(teacher->_teacherLookingStatesCount, static_cast<float>(c.count - 1));
        // Each class's records carry its rest bounds, A's first and D's last.
        const float bounds[4][2] = {{1, 2}, {2, 4}, {4, 8}, {8, 15}};
        // The inner loop runs zero times for a weight of 0 or less, so `at` moves on just for
        // records that exist.
        const int32_t weights[4] = {c.a, c.b, c.c, c.d};
        int at = 0;
        for (int k = 0; k < 4; ++k)
            for (int32_t n = 0; n < weights[k]; ++n, ++at)
            {
                EXPECT_EQ(KitText::Of(list[at]->_animName), "lookingAnim");
                EXPECT_FLOAT_EQ(list[at]->_minRandom, bounds[k][0]) << at;
                EXPECT_FLOAT_EQ(list[at]->_maxRandom, bounds[k][1]) << at;
                EXPECT_FALSE(list[at]->_looking);
            }
        // The first classroom has no idle actions.
        EXPECT_EQ(teacher->_teacherStateStr->Count(), 0);
        // Destroy takes effect at the end of a frame, so one is stepped before the next case makes
        // its teacher.
        DivivUvozev::Object::Destroy(teacher->gameObject());
        StepFrames(1);
    }
}

TEST_F(TeacherBehavioursTest, TheActionListsFollowTheLevelsPercentages)
{
    // The percentages serve as plain record counts, not as shares of a hundred: 4 + 2 + 3 gives
    // nine records, in the order reading, coughing, book.
    m_Controller->readingPercentage = 4;
    m_Controller->coughingPercentage = 2;
    m_Controller->bookPercentage = 3;
    m_Controller->_gameState = State::countdown;
    Ref<ReadingTeacherSc> reading = MakeTeacher<ReadingTeacherSc>("Prefabs/Teachers/Teacher", "Teacher");
    ASSERT_NE(reading, nullptr);
    StepFrames(1);
    std::vector<std::string> names;
    // Name and length are joined into one text, so a single comparison checks the order, the
    // number and the content of the records.
    for (const Ref<TeacherAnimationState>& state : *reading->_teacherStateStr)
        names.push_back(KitText::Of(state->_animName) + "/" + KitText::Of(state->_animDuration));
    EXPECT_EQ(names, (std::vector<std::string>{"reading/3", "reading/3", "reading/3", "reading/3", "coughing/3",
                                               "coughing/3", "book start/2", "book start/2", "book start/2"}));
    // This test sets no look weights; the 100 records come from the weights the controller already
    // has.
    EXPECT_EQ(reading->_teacherLookingStateStr->Count(), 100);
    EXPECT_EQ(KitText::Of((*reading->_teacherLookingStateStr)[99]->_animName), "looking");
}

TEST_F(TeacherBehavioursTest, TheRecordPickRoundsTheDrawnRealHalvesAwayFromZero)
{
    struct PickCase
    {
        float drawn;
        int32_t index;
    };
    // The cases at .5 tell this rounding from rounding halves to even, which would turn 0.5 into 0
    // and 2.5 into 2; here they give 1 and 3.
    const PickCase cases[] = {{0, 0}, {0.49f, 0}, {0.5f, 1}, {1.5f, 2}, {2.5f, 3}, {98.49f, 98}, {98.5f, 99}, {99, 99}};
    for (const PickCase& c : cases)
        EXPECT_EQ(ScheduledTeacher::PickIndex(c.drawn), c.index) << c.drawn;
    // Over many draws every index of 0 … 99 comes up and none outside; the
    // ends, reached by half a unit each, come up about half as often.
    ScheduledTeacher::StateList list;
    // The records start out alike; the loop below writes each one's index into its duration, so
    // that a picked record tells where it stood.
    ScheduledTeacher::AppendStates(list, 100, "x", 0, 0, 0);
    for (int i = 0; i < 100; ++i)
        list[i]->_animDuration = static_cast<float>(i);
    std::vector<int> seen(100, 0);
    // A fixed seed gives the same draws in each run, so the counts below cannot fail by chance
    // from one run to the next.
    DivivUvozev::Random::set_seed(3);
    for (int draw = 0; draw < 40000; ++draw)
        ++seen[static_cast<size_t>(ScheduledTeacher::PickState(list, 99)->_animDuration)];
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n > 0; }));
    // 40000 draws over a range 99 units wide make about 404 per whole unit. Index 0 is reached
    // from 0 up to 0.5 and index 99 from 98.5 to 99, so each gets about 202. The tolerances are a
    // little over four standard deviations.
    EXPECT_NEAR(seen[0], 200, 60);
    EXPECT_NEAR(seen[99], 200, 60);
    EXPECT_NEAR(seen[50], 400, 90);
    // An empty list fails at its pick.
    ScheduledTeacher::StateList empty;
    // -1 is the last index an empty list yields, as in the weightless case above.
    EXPECT_ANY_THROW(ScheduledTeacher::PickState(empty, -1));
}

// --- the classroom look cycle ---

TEST_F(TeacherBehavioursTest, TheFirstLookComesFourSecondsAfterPlayBeganPlusTheFirstRest)
{
    // The countdown is set before the teacher is made, so she has to wait for play and does not
    // begin her cycle at once.
    m_Controller->_gameState = State::countdown;
    m_Controller->notLookingFirstInterval = 3;
    Ref<Classroom1TeacherSc> teacher = MakeTeacher<Classroom1TeacherSc>("Prefabs/Teachers/Classroom1Teacher", "T1");
    ASSERT_NE(teacher, nullptr);
    // 3.3 s falls between two polls 2 s apart. With polls at 2 and 4 s, play is met about 0.7 s
    // after it began, and the warning comes near 0.7 + 4 + 3 = 7.7 s.
    Step(3.3);  // the countdown
    m_Controller->_gameState = State::playing;
    const float playFrom = DivivUvozev::Time::time();
    // -1 marks a moment not seen yet; the conditions below use it to keep the first occurrence of
    // each.
    float warnedAt = -1, openedAt = -1, closedAt = -1;
    // The latest warning is due at 9 s; half a second of warning and a second of look end it at
    // about 10.5 s, inside these 12.
    Step(12, [&] {
        const float now = DivivUvozev::Time::time();
        if (warnedAt < 0 && teacher->_inLookingSession)
            warnedAt = now;
        if (openedAt < 0 && m_Beam->IsInBeamSession())
            openedAt = now;
        // The session already runs during the warning, so its end is looked for only after the
        // beam has been seen open.
        if (openedAt >= 0 && closedAt < 0 && !teacher->_inLookingSession)
            closedAt = now;
    });
    ASSERT_GE(warnedAt, 0);
    // Play is met at a 2-s poll, then 4 s and the first rest pass.
    EXPECT_GE(warnedAt - playFrom, 4 + 3 - 1e-3);
    EXPECT_LE(warnedAt - playFrom, 2 + 4 + 3 + kFrame + 1e-3);
    // The beam opens after the calm warning and stays for the look's length (1 s).
    EXPECT_NEAR(openedAt - warnedAt, kCalmWarning, kFrame + 1e-3);
    // Opening and closing are each dated at a frame end, so two frames of error are allowed.
    EXPECT_NEAR(closedAt - openedAt, 1.0, 2 * kFrame + 1e-3);
    EXPECT_FALSE(teacher->_firstTimeStartLookingCoro);
}

TEST_F(TeacherBehavioursTest, ADemandedLookStartsAtOnceAsAnAngryLookAndKeepsTheFirstRestForLater)
{
    // A first rest of 30 s outlasts the whole test, so any look seen here was demanded.
    m_Controller->notLookingFirstInterval = 30;
    Ref<Classroom1TeacherSc> teacher = MakeTeacher<Classroom1TeacherSc>("Prefabs/Teachers/Classroom1Teacher", "T1");
    ASSERT_NE(teacher, nullptr);
    Step(1);
    ASSERT_FALSE(teacher->_inLookingSession);  // resting before the first look
    // The demand works within the call itself: the session is checked before another frame is
    // stepped.
    teacher->TeacherShouldLook(5);
    EXPECT_TRUE(teacher->_inLookingSession);
    EXPECT_FLOAT_EQ(m_Beam->GetCurrentWarningDelay(), kAngryWarning);
    // The demanded look breaks into the first rest without using it up, so the flag for it stays
    // set.
    EXPECT_TRUE(teacher->_firstTimeStartLookingCoro);
    // The same table again while the demand stands changes nothing.
    const float warnedAt = teacher->debugTime;
    Step(0.1);
    teacher->TeacherShouldLook(5);
    // debugTime is set anew when a look starts, so an unchanged value shows that the repeated
    // demand did not restart the look.
    EXPECT_FLOAT_EQ(teacher->debugTime, warnedAt);
    // The look runs and closes; the next cycle takes the first rest.
    bool opened = false;
    Step(2, [&] { opened = opened || m_Beam->IsInBeamSession(); });
    EXPECT_TRUE(opened);
    EXPECT_FALSE(teacher->_inLookingSession);
    // With the look over, -1 says that no demand stands, and a demand for any table, the same one
    // included, counts as new.
    EXPECT_EQ(teacher->_lookAtPos, -1);
    // Fewer than 30 s have passed in all, so the flag falls when the cycle takes up the first
    // rest, not when that rest ends.
    Step(16);
    EXPECT_FALSE(teacher->_firstTimeStartLookingCoro);
    // Touching her demands a look at table 8.
    teacher->OnMouseDown();
    EXPECT_EQ(teacher->_lookAtPos, 8);
}

TEST_F(TeacherBehavioursTest, WithoutRestWeightsOrWarningMarkTheTeacherGoesOnQuietly)
{
    // Four zero weights leave the look list empty, and a pick from an empty list throws. The
    // teacher must get by without looking and without breaking the frame.
    m_Controller->lookingAPercentage = m_Controller->lookingBPercentage = 0;
    m_Controller->lookingCPercentage = m_Controller->lookingDPercentage = 0;
    m_Controller->notLookingFirstInterval = 0;
    Ref<Classroom1TeacherSc> teacher = MakeTeacher<Classroom1TeacherSc>("Prefabs/Teachers/Classroom1Teacher", "T1");
    ASSERT_NE(teacher, nullptr);
    Step(5);
    EXPECT_FALSE(teacher->_inLookingSession);
    EXPECT_FALSE(m_Beam->IsInBeamSession());

    // The third classroom without its mark logs each look and still looks.
    m_Controller->lookingAPercentage = 5;
    // The first classroom's prefab is reused for a third classroom teacher: the mark and the old
    // script are removed, the beam is set up, and the new script is added last, so that it starts
    // on an object already without its mark.
    Ref<GameObject> other = Place("Prefabs/Teachers/Classroom1Teacher", {200, 1500, 0});
    DivivUvozev::Object::Destroy(teacher->gameObject());
    // Immediate destruction matters here: with Destroy the mark would still be found until the end
    // of the frame.
    DivivUvozev::Object::DestroyImmediate(other->transform()->FindChild(BehaviourText("exclamation mark"))->gameObject());
    DivivUvozev::Object::DestroyImmediate(other->GetComponent<Classroom1TeacherSc>());
    // m_Beam still refers to the first teacher's beam, which goes with her, so it is pointed at
    // the new one before the settings are read in.
    m_Beam = other->GetComponentInChildren<TeacherViewSc>();
    m_Beam->UpdateFromXml(Section(BeamSettings()));
    other->AddComponent<Classroom3TeacherSc>();
    bool opened = false;
    Step(2, [&] { opened = opened || m_Beam->IsInBeamSession(); });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Logged("Teacher exclamation mark in null !!!"));
}

// --- the reading teacher's clip events ---

TEST_F(TeacherBehavioursTest, TheReadingTeachersBeamOpensAndClosesOnHerClipEvents)
{
    // With a first rest of 60 s no planned look can open the beam while the demanded ones are
    // watched.
    m_Controller->notLookingFirstInterval = 60;
    Ref<ReadingTeacherSc> teacher = MakeTeacher<ReadingTeacherSc>("Prefabs/Teachers/Teacher", "Teacher");
    ASSERT_NE(teacher, nullptr);
    Step(0.5);
    teacher->TeacherShouldLook(5);
    const float demandedAt = DivivUvozev::Time::time();
    float openedAt = -1, closedAt = -1;
    // Opening at about 1.1 s and closing 3 s later fit well within these 6 s.
    Step(6, [&] {
        const bool open = m_Beam->IsInBeamSession();
        if (openedAt < 0 && open)
            openedAt = DivivUvozev::Time::time();
        if (openedAt >= 0 && closedAt < 0 && !open)
            closedAt = DivivUvozev::Time::time();
    });
    // "looking" starts after 1.1 s at the glass; "leaveglass" follows 3 s later.
    ASSERT_GE(openedAt, 0);
    EXPECT_NEAR(openedAt - demandedAt, 1.1 + 0.05, 3 * kFrame);
    ASSERT_GE(closedAt, 0);
    EXPECT_NEAR(closedAt - openedAt, 3.0, 4 * kFrame);
    // The closing clip event also clears the looking state, which other scripts read through the
    // teacher.
    EXPECT_FALSE(teacher->_looking);

    // Without the relay the clips reach nobody and the beam stays shut.
    DivivUvozev::Object::DestroyImmediate(teacher->GetComponent<ClipEventRelay>());
    // These seconds let the first look finish; a demand made during a look would be refused and
    // prove nothing about the relay.
    Step(2);
    teacher->TeacherShouldLook(3);
    bool opened = false;
    // The same 6 s were enough for the beam to open and close above, so a beam still shut at the
    // end means that the events were lost.
    Step(6, [&] { opened = opened || m_Beam->IsInBeamSession(); });
    EXPECT_FALSE(opened);
}

TEST_F(TeacherBehavioursTest, TheReadingTeacherTakesDemandsOnlyWhenNamedTeacherAndNotDuringALook)
{
    m_Controller->notLookingFirstInterval = 60;
    // Same prefab and script as before, but another object name: the first demand must be ignored
    // for the name alone.
    Ref<ReadingTeacherSc> teacher = MakeTeacher<ReadingTeacherSc>("Prefabs/Teachers/Teacher", "ReadingTeacher");
    ASSERT_NE(teacher, nullptr);
    Step(0.2);
    teacher->TeacherShouldLook(5);
    EXPECT_FALSE(teacher->_inLookingSession);
    // Renaming the living teacher is enough, so the name is looked up at each demand and not
    // remembered from her start.
    teacher->gameObject()->set_name(BehaviourText("Teacher"));
    teacher->TeacherShouldLook(5);
    EXPECT_TRUE(teacher->_inLookingSession);
    EXPECT_TRUE(Logged("Teacher Stopping coroutine, teacher should look at 5"));
    const float startedAt = teacher->debugTime;
    // After half a second she is still on her way to the glass, which she reaches at 1.1 s, so the
    // next demand falls inside the look.
    Step(0.5);
    teacher->TeacherShouldLook(2);  // refused: a look is under way
    EXPECT_FLOAT_EQ(teacher->debugTime, startedAt);
}

TEST_F(TeacherBehavioursTest, AnEventWithoutItsClipIsLoggedAndReachesNoHandler)
{
    m_Controller->notLookingFirstInterval = 60;
    Ref<ReadingTeacherSc> teacher = MakeTeacher<ReadingTeacherSc>("Prefabs/Teachers/Teacher", "Teacher");
    ASSERT_NE(teacher, nullptr);
    Step(0.2);
    Ref<ClipEventRelay> relay = teacher->GetComponent<ClipEventRelay>();
    ASSERT_NE(relay, nullptr);
    // The event is made by hand and carries no clip, which the relay has to notice before it picks
    // a handler.
    Ref<DivivUvozev::AnimationEvent> bare = DivivUvozev::AnimationEvent::New();
    relay->RelayAnimationEvent(bare);
    EXPECT_TRUE(Logged("Animation event without its clip on Teacher"));
    // _looking still being false shows that the event did not reach the handler that opens a look.
    EXPECT_FALSE(teacher->_looking);
}

// --- the principal ---

class PrincipalTest : public TeacherBehavioursTest
{
protected:
    // The door, the principal placed at it and wired as the level builder
    // does, and a plain teacher tagged "Teacher".
    void MakePrincipal(const std::string& section = "")
    {
        // The plain teacher has no schedule of looks in this test; her state is set by hand where
        // a test needs her to look.
        m_Teacher = Place("Prefabs/Teachers/PlainTeacher")->GetComponent<Teacher>();
        Ref<GameObject> door = Place("Prefabs/Principal/PrincipalDoor", {1300, 1700, 0});
        m_Door = door->GetComponent<PrincipalDoorKeeper>();
        // The principal starts at the door's own position; the offset handed to his animator below
        // is taken from the door as well.
        Ref<GameObject> principal = Place("Prefabs/Principal/Principal", door->transform()->position());
        m_Handler = principal->GetComponent<PrincipalHandler>();
        m_Handler->UpdateFromXml(Section(section));
        // The handler is switched on after its section is read, so it does not run a frame on
        // unread settings.
        m_Handler->set_enabled(true);
        Ref<PrincipalAnimator> animator = principal->GetComponent<PrincipalAnimator>();
        // The animator needs the door and the handler, so both are handed over before it is
        // switched on.
        animator->SetPrincipalObjects(m_Door, m_Handler, m_Door->PrincipalOffset);
        animator->set_enabled(true);
        principal->GetComponentInChildren<TeacherViewSc>()->UpdateFromXml(Section(BeamSettings()));
    }
    // Times are in seconds from the start of the watch, in the order they were seen, so a pause
    // watched separately does not shift them.
    struct Appearances
    {
        std::vector<float> alarms;  // times the alarm started (the principal comes)
        std::vector<float> blinks;  // times the door went half-open
        bool lookedWithTeacher = false;
    };
    // Compares the principal's state and the door's picture with those of the frame before and
    // notes the changes. What begins and ends within one frame goes unnoticed.
    Appearances Watch(double seconds)
    {
        Appearances seen;
        const float from = DivivUvozev::Time::time();
        // The values at the start are taken first, so a state already there is not counted as a
        // change.
        auto state = m_Handler->_principalStatus;
        auto door = m_Door->ClosedDoorLocation->sprite();
        Step(seconds, [&] {
            const float now = DivivUvozev::Time::time() - from;
            // Counted on entering the alarm state only; the frames in which the alarm goes on add
            // nothing.
            if (m_Handler->_principalStatus != state && m_Handler->_principalStatus == PrincipalHandler::PrincipalStates::BlinkingAlarm)
                seen.alarms.push_back(now);
            // Both have to look in the same frame; one looking after the other does not count.
            if (m_Handler->_principalStatus == PrincipalHandler::PrincipalStates::Looking && m_Teacher->IsLooking())
                seen.lookedWithTeacher = true;
            // The half-open picture counts from whichever side it is reached, so a door that opens
            // and closes can add two entries.
            auto shown = m_Door->ClosedDoorLocation->sprite();
            if (shown != door && shown == m_Door->MidWayDoorSprite)
                seen.blinks.push_back(now);
            state = m_Handler->_principalStatus;
            door = shown;
        });
        return seen;
    }

    Ref<Teacher> m_Teacher;
    Ref<PrincipalDoorKeeper> m_Door;
    Ref<PrincipalHandler> m_Handler;
};

TEST_F(PrincipalTest, TheFirstAppearanceFallsFifteenToTwentySecondsIntoPlayThreeInAll)
{
    ASSERT_NO_FATAL_FAILURE(MakePrincipal());
    // At the longest, three appearances take 20 s, two waits of 10 s and three rounds of 4.75 s,
    // about 54 s. The rest of the 90 s would show a fourth one.
    const Appearances seen = Watch(90);
    ASSERT_EQ(seen.alarms.size(), 3u);
    EXPECT_GT(seen.alarms[0], 15 - kFrame);
    EXPECT_LE(seen.alarms[0], 20 + 2 * kFrame);
    // Later ones 5 to 10 s after the door has closed: 3 s alarm, a 1-s look, 0.75 s exit.
    for (size_t i = 1; i < seen.alarms.size(); ++i)
    {
        // Taking off the 4.75 s that an appearance lasts leaves the bare wait: alarms 12 s apart
        // mean a wait of 7.25 s, inside 5 to 10.
        const float gap = seen.alarms[i] - seen.alarms[i - 1] - (3 + 1 + 0.75f);
        EXPECT_GT(gap, 5 - 3 * kFrame) << i;
        EXPECT_LT(gap, 10 + 3 * kFrame) << i;
    }
    // After the last appearance the handler switches itself off, which ends its schedule.
    EXPECT_FALSE(m_Handler->enabled());
    // The door has closed and the figure is hidden again.
    EXPECT_EQ(m_Door->ClosedDoorLocation->sprite(), m_Door->ClosedDoorSprite);
    EXPECT_EQ(m_Door->AlarmLocation->sprite(), m_Door->AlarmOffSprite);
    // The hidden figure is inactive, so the search must include inactive children (the true
    // argument), or it would not find the animator.
    EXPECT_FALSE(m_Handler->GetComponentsInChildren<DivivUvozev::Animator>(true)[0]->gameObject()->activeSelf());
}

TEST_F(PrincipalTest, HeNeverComesOutWhileTheTeacherLooksUnlessAllowed)
{
    struct HoldCase
    {
        const char* section;
        bool comesOut;
    };
    const HoldCase cases[] = {
        {"", false},
        {"<key>canLookWhileTeacherIsLooking</key><true/>", true},
    };
    for (const HoldCase& c : cases)
    {
        SCOPED_TRACE(c.section);
        ASSERT_NO_FATAL_FAILURE(MakePrincipal(c.section));
        // Set directly and left standing, so the teacher counts as looking through the whole
        // watch.
        m_Teacher->_looking = true;
        // 25 s hold even the latest first appearance: a wait of 20 s, 3 s of alarm and a look of 1
        // s.
        const Appearances seen = Watch(25);
        // The door still blinks and opens at each elapse of the wait.
        EXPECT_GE(seen.blinks.size(), 1u);
        // Without the permission no alarm may start; with it, the alarm and then a look beside the
        // looking teacher must both be seen.
        EXPECT_EQ(!seen.alarms.empty(), c.comesOut);
        EXPECT_EQ(seen.lookedWithTeacher, c.comesOut);
        // Door, principal and teacher all go, and a frame is stepped to make it so, because the
        // next case places a new set and must not meet the old teacher.
        DivivUvozev::Object::Destroy(m_Handler->gameObject());
        DivivUvozev::Object::Destroy(m_Door->gameObject());
        DivivUvozev::Object::Destroy(m_Teacher->gameObject());
        StepFrames(1);
    }
}

TEST_F(PrincipalTest, TheScheduleStandsStillWhileTheGameIsNotPlaying)
{
    ASSERT_NO_FATAL_FAILURE(MakePrincipal());
    // One frame in play lets the schedule begin, so the pause holds a running wait and not one
    // still to be started.
    StepFrames(1);
    m_Controller->_gameState = State::notPlaying;
    // 30 s are more than the longest first wait of 20 s, so a schedule that went on counting would
    // raise the alarm here.
    const Appearances paused = Watch(30);
    EXPECT_TRUE(paused.alarms.empty());
    m_Controller->_gameState = State::playing;
    // The wait ends at 20 s at the latest, so one alarm fits. A second needs at least 15 + 4.75 +
    // 5 = 24.75 s, beyond this watch.
    const Appearances playing = Watch(21);
    EXPECT_EQ(playing.alarms.size(), 1u);
}

// --- the smoke ---

TEST_F(TeacherBehavioursTest, ASmokePuffSurvivesALevelLoadAndRemovesItselfAtItsClipsEnd)
{
    // Three puffs at once show that each keeps its own life and that a new one does not replace
    // the last.
    for (float x : {100.0f, 300.0f, 500.0f})
        SmokeSc::Smoke({x, 200, 5});
    System::ArrayOf<Ref<SmokeSc>> puffs = DivivUvozev::Object::FindObjectsOfType<SmokeSc>();
    ASSERT_EQ(puffs.Count(), 3);
    for (const Ref<SmokeSc>& puff : puffs)
    {
        EXPECT_FLOAT_EQ(puff->transform()->position().z, 6);  // one unit behind the point
        EXPECT_TRUE(puff->renderer()->enabled());
    }
    DivivUvozev::Application::LoadLevel(0);
    // The load is carried out as frames go by, so two are stepped before looking at what is left.
    StepFrames(2);
    // This is the counter-check: the load did clear the scene, so the puffs still found below
    // really outlived it.
    EXPECT_EQ(GameController::GetInstance(), nullptr);  // the scene's objects went
    EXPECT_EQ(DivivUvozev::Object::FindObjectsOfType<SmokeSc>().Count(), 3);
    // By now each puff's clip has run out, and with it the puff must have removed itself, since no
    // scene change will clear it away.
    Step(0.6);
    EXPECT_EQ(DivivUvozev::Object::FindObjectsOfType<SmokeSc>().Count(), 0);
}

// --- the paper ball ---

TEST_F(TeacherBehavioursTest, AThrownPaperFliesToItsTargetDropsAndComesBackHidden)
{
    Ref<GameObject> ball = Place("Prefabs/fx/ThrownPaper", {400, 600, 0});
    ASSERT_NE(ball, nullptr);
    Ref<thrownPapaerSc> paper = ball->GetComponent<thrownPapaerSc>();
    // The paper hides itself as its script starts, so a frame is needed before the check.
    StepFrames(1);
    EXPECT_FALSE(ball->renderer()->enabled());
    // Start and target are noted before the throw, because the ball moves and _fallingPosition
    // changes during it.
    const DivivUvozev::Vector3 start = ball->transform()->position();
    const DivivUvozev::Vector3 target = paper->_targetPosition;
    paper->ThrowPaper();
    EXPECT_TRUE(ball->renderer()->enabled());
    float lastDistance = DivivUvozev::Vector3::Distance(start, target);
    bool approached = true, dropped = false;
    int frames = 0;
    // Five per cent of the remaining way a second: about a minute to the
    // target, then a quarter of a minute down 400 units.
    for (; frames < 2400 && ball->renderer()->enabled(); ++frames)
    {
        // At 0.05 s a frame covers 0.25 per cent of the way that remains, so the steps shrink as
        // the ball nears its target.
        m_Player.StepFrames(1, kFrame);
        const DivivUvozev::Vector3 at = ball->transform()->position();
        // While _fallingPosition equals the target, the ball is still on its flight. Once it
        // drops, the distance grows again and must not be compared.
        if (!dropped && paper->_fallingPosition == target)
        {
            const float distance = DivivUvozev::Vector3::Distance(at, target);
            // The small allowance covers float rounding near the target, where a step is tiny.
            approached = approached && distance <= lastDistance + 1e-3f;
            lastDistance = distance;
        }
        // The falling point moves 400 units below the target when the drop begins; comparing with
        // 399 leaves room for rounding.
        dropped = dropped || paper->_fallingPosition.y < target.y - 399;
    }
    EXPECT_TRUE(approached);
    EXPECT_TRUE(dropped);
    // Hidden again means that the ball came back by itself, not that the loop ran into its limit
    // of 2400 frames, which is 120 s.
    EXPECT_FALSE(ball->renderer()->enabled());
    // A lower bound on the flight, so a ball that jumped straight to its target would fail.
    EXPECT_GT(frames * kFrame, 50);
    // Position, falling point and pace must all be back at their values from before the throw, as
    // the next throw starts from them.
    EXPECT_TRUE(ball->transform()->position() == start);
    EXPECT_TRUE(paper->_fallingPosition == target);
    EXPECT_FLOAT_EQ(paper->_fallPace, paper->throwPace);
}

} // namespace
