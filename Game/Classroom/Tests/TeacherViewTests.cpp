// The teacher's view beam in the player on the game's plain teacher (beam,
// trigger cone and warning mark as children): the look planned from level
// data (weights, modes, the demanded-look queue, named settings sets), the
// look's length and the mark's blinking, the turn toward each table, the
// sweep speeds, the guards against times of 0, and the teacher's catch,
// abduction and electric effects. The level controller holds the playing
// state; the hero sits still.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Game/Classroom/ExclamationMarkSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/RscScnAttrSc.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Classroom/Testing/ClassroomPlayerTest.h"
#include "Game/Kit/KitText.h"
#include "ScriptAPI/Physics/MeshCollider.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Sdk/Scripts/PropertyListReader.h"

namespace
{
using Brenvik::Plugins::ZOLT::PropertyListDictionary;
using Brenvik::Plugins::ZOLT::PropertyListReader;
using DivivUvozev::GameObject;
using State = GameController::GameStateEnum;

Ref<System::String> ViewTestText(const char* text) { return System::String::New(text); }

// The body is spliced in unescaped, so it must be well-formed key and value pairs; an empty body
// gives an empty dictionary.
Ref<PropertyListDictionary> ViewSection(const std::string& body)
{
    return DivivUvozev::As<PropertyListDictionary>(PropertyListReader::Parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>"));
}

// A beam type's entry of "beamTypes": its mode and timings.
std::string BeamTypeEntry(const std::string& name, const std::string& mode, float span = 0.3f, float startDelay = 0.2f,
                          int rotations = 1, float endDelay = 0.2f, float rotationTime = 0.3f, int range = 60)
{
    // Every entry warns for 1 s with 3 blinks; the tests of the warning delay and the mark count
    // on these two values. The times pass through std::to_string, so they reach the reader with
    // six decimals: 0.3f is written as 0.300000.
    return "<key>" + name + "</key><dict><key>mode</key><string>" + mode +
           "</string><key>warningDelay</key><real>1</real><key>warningNumber</key><integer>3</integer>"
           "<key>beamSpanTime</key><real>" + std::to_string(span) + "</real><key>rotationStartDelay</key><real>" +
           std::to_string(startDelay) + "</real><key>rotationNumber</key><integer>" + std::to_string(rotations) +
           "</integer><key>rotationEndDelay</key><real>" + std::to_string(endDelay) +
           "</real><key>rotationTime</key><real>" + std::to_string(rotationTime) +
           "</real><key>rotationRangeAngle</key><integer>" + std::to_string(range) +
           "</integer><key>beamXscale</key><real>1</real><key>beamYscale</key><real>1</real></dict>";
}

// Writes the whole "triggers" dictionary with one trigger in it. A section that needs two triggers
// has to spell the dictionary out, since calling this twice would repeat the key.
std::string Weights(const char* trigger, const std::string& pairs)
{
    return std::string("<key>triggers</key><dict><key>") + trigger + "</key><dict>" + pairs + "</dict></dict>";
}

// One pair for the body of a trigger; several are joined by plain concatenation.
std::string Weight(const std::string& name, int weight)
{
    return "<key>" + name + "</key><integer>" + std::to_string(weight) + "</integer>";
}

// The beam's angle in 0..360, with 360 read as 0.
float BeamAngle(const Ref<TeacherViewSc>& beam)
{
    // A tiny negative turn comes back as an angle just below 360. Read as it stands it would fail
    // a comparison with 0 although the beam has hardly moved.
    const float z = beam->transform()->eulerAngles().z;
    // An angle of 359.9995 becomes -0.0005 and passes as 0, while 359.9 stays as it is and still
    // shows a real turn of a tenth of a degree.
    return z > 359.999f ? z - 360 : z;
}

// Tests follow one order: MakeTeacher, then UpdateFromXml to read level data, CreateNewBeamState
// to plan a look from it, and StartTeacherView to open the beam on that plan. The scene's state is
// set by hand, so a test changes the controller's state or the hero's place directly.
class TeacherViewTest : public ClassroomPlayerTest
{
protected:
    void SetUp() override
    {
        ClassroomPlayerTest::SetUp();
        Ref<GameObject> holder = GameObject::New(ViewTestText("GameController"));
        holder->set_tag(ViewTestText("GameController"));
        m_Controller = holder->AddComponent<GameController>();
        m_Controller->set_enabled(false);  // no level runs: the test sets the state
        m_Controller->_gameState = State::playing;
        // The hero from the game's prefab, kept still at the origin, his seat.
        m_Hero = Brenvik::Player::GetInstance();
        // An ASSERT here ends only SetUp itself, before the null hero would be used below.
        ASSERT_NE(m_Hero, nullptr);
        m_Hero->set_enabled(false);
        m_Hero->transform()->set_position({0, 0, 0});
        // The seat and the position must agree, or he would count as away from his seat and so as
        // copying. Tests that want him copying move him away from here.
        m_Hero->initialPos = {0, 0, 0};
    }
    // The plain teacher at (700, 1500), its beam and mark started; with
    // scene attributes holding per-table angles and directions when given.
    void MakeTeacher(const std::vector<float>& angles = {}, const std::vector<int32_t>& directions = {},
                     bool withAttributes = false)
    {
        // The attributes go into the scene before the teacher does, so they are there by the time
        // the beam starts.
        if (withAttributes)
        {
            Ref<GameObject> holder = GameObject::New(ViewTestText("RscScnAttr"));
            holder->set_tag(ViewTestText("RscScnAttr"));
            Ref<RscScnAttrSc> attributes = holder->AddComponent<RscScnAttrSc>();
            attributes->set_enabled(false);
            // The two lists are sized on their own, so a test can give them different lengths.
            attributes->beamTableRotationAngle = System::ArrayOf<float>::New(static_cast<int32_t>(angles.size()));
            for (size_t i = 0; i < angles.size(); ++i)
                attributes->beamTableRotationAngle[static_cast<int32_t>(i)] = angles[i];
            attributes->beamTableRotationDirection =
                System::ArrayOf<int32_t>::New(static_cast<int32_t>(directions.size()));
            for (size_t i = 0; i < directions.size(); ++i)
                attributes->beamTableRotationDirection[static_cast<int32_t>(i)] = directions[i];
        }
        Ref<GameObject> teacher = DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(
            DivivUvozev::Resources::Load(ViewTestText("Prefabs/Teachers/PlainTeacher")), DivivUvozev::Vector3{700, 1500, 0},
            DivivUvozev::Quaternion::identity()));
        // A failed ASSERT returns from this function only, which is why callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(teacher, nullptr);
        m_Teacher = teacher->GetComponent<Teacher>();
        m_Beam = teacher->GetComponentInChildren<TeacherViewSc>();
        m_Mark = teacher->GetComponentInChildren<ExclamationMarkSc>();
        ASSERT_NE(m_Beam, nullptr);
        ASSERT_NE(m_Mark, nullptr);
        // This frame lets the new components start before a test drives them; without it the test
        // would work on a beam that has not been set up.
        StepFrames(1);
    }
    // Steps frames of `seconds` each and calls `seen` after each.
    template <class F>
    void Step(int frames, double seconds, F seen)
    {
        // An ASSERT that fails inside a lambda passed as `seen` leaves that one call only; the
        // remaining frames still run.
        for (int i = 0; i < frames; ++i)
        {
            m_Player.StepFrames(1, seconds);
            seen();
        }
    }
    // Looks for the text anywhere in the messages now in the log. Where an earlier step could have
    // written the same text, the test clears the log first.
    bool Logged(const std::string& text) const
    {
        const std::vector<std::string> messages = Messages();
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& m) { return m.find(text) != std::string::npos; });
    }

    // The beam opens only while this says playing. Tests of a catch switch it to countdown, where
    // the controller leaves the catch alone and the marks on teacher and hero can be read.
    Ref<GameController> m_Controller;
    Ref<Brenvik::Player> m_Hero;
    // This and the two below are null until MakeTeacher, and each further call replaces them. A
    // test that loops over teachers destroys the old one itself.
    Ref<Teacher> m_Teacher;
    Ref<TeacherViewSc> m_Beam;
    Ref<ExclamationMarkSc> m_Mark;
};

// The expected length is span + start delay + rotations * (end delay + rotation time). The first
// case gives 0.3 + 0.2 + 2 * (0.2 + 0.3) = 1.5, the second drops the last term and leaves 0.5, and
// the third gives 3 * (0.5 + 1) = 4.5.
TEST_F(TeacherViewTest, TheLooksLengthAddsTheOpeningTheStartDelayAndEachSweepWithItsPause)
{
    struct LengthCase
    {
        float span, startDelay;
        int rotations;
        float endDelay, rotationTime, length;
    };
    const LengthCase cases[] = {
        {0.3f, 0.2f, 2, 0.2f, 0.3f, 1.5f},
        {0.3f, 0.2f, 0, 0.2f, 0.3f, 0.5f},
        {0, 0, 3, 0.5f, 1, 4.5f},
    };
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    // One teacher serves all cases, because reading a section again replaces the beam type of the
    // same name.
    for (const LengthCase& c : cases)
    {
        m_Beam->UpdateFromXml(ViewSection("<key>beamTypes</key><dict>" +
                                          BeamTypeEntry("t", "2", c.span, c.startDelay, c.rotations, c.endDelay,
                                                        c.rotationTime) +
                                          "</dict>" + Weights("nextTime", Weight("t", 1))));
        // The length is read from the planned look, so the plan has to come first.
        ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false));
        EXPECT_NEAR(m_Beam->GetTotalLookingDuration(), c.length, 1e-5f) << c.rotations;
        EXPECT_FLOAT_EQ(m_Beam->GetCurrentWarningDelay(), 1);
    }
}

// One period is seconds / times, and the run lasts the seconds plus half a period: 3 s with 3
// blinks gives 3 + 0.5, and 2 s with 4 blinks gives 2 + 0.25.
TEST_F(TeacherViewTest, TheMarkBlinksItsTimesAndRunsHalfAPeriodPastItsSeconds)
{
    struct MarkCase
    {
        float seconds;
        int32_t times;
        float runs;  // < 0: never ends
        int blinks;
    };
    const MarkCase cases[] = {
        {3, 3, 3.5f, 3},
        {2, 4, 2.25f, 4},
        {1, 1, 1.5f, 1},
        // No blinks: the wait is endless and the mark stays dark.
        {3, 0, -1, 0},
    };
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    for (const MarkCase& c : cases)
    {
        SCOPED_TRACE(c.times);
        m_Mark->seconds = c.seconds;
        m_Mark->times = c.times;
        const float from = DivivUvozev::Time::time();
        Ref<DivivUvozev::Coroutine> blinking = m_Mark->StartCoroutine(ViewTestText("RotateMarkCoro"));
        float endedAt = -1;
        // A second coroutine waits for the first and notes when it ended. Its values come in as
        // parameters, which the coroutine frame copies; captures would live in the temporary
        // lambda and be gone when the coroutine resumes.
        m_Mark->StartCoroutine([](Ref<DivivUvozev::Coroutine> running, float* ended) -> Ref<System::Collections::IEnumerator> {
            co_yield running;
            *ended = DivivUvozev::Time::time();
        }(blinking, &endedAt));
        int blinks = 0;
        bool shown = m_Mark->renderer()->enabled();
        // No frame has been stepped yet, so the blinking must have put the mark out within
        // StartCoroutine, before its first wait.
        EXPECT_FALSE(shown) << "dark at once";
        // 1000 frames of 5 ms make 5 s, well past the longest run of 3.5 s, and fine enough to see
        // both halves of the shortest period of 0.5 s.
        Step(1000, 0.005, [&] {
            const bool now = m_Mark->renderer()->enabled();
            // Counts only changes from dark to shown, so a blink that lasts many frames counts
            // once.
            blinks += now && !shown;
            shown = now;
        });
        EXPECT_EQ(blinks, c.blinks);
        EXPECT_FALSE(shown);
        if (c.runs < 0)
        {
            EXPECT_LT(endedAt, 0) << "still waiting";
        }
        else
        {
            EXPECT_NEAR(endedAt - from, c.runs, 0.03f);
        }
        // In the case without blinks the waiting coroutine still holds the address of endedAt,
        // which ends with this pass of the loop. Stopping it here keeps it from writing there
        // later, and keeps two blinkings from driving one mark.
        m_Mark->StopAllCoroutines();
    }
    // The beam hands its warning to the mark.
    m_Beam->UpdateFromXml(ViewSection("<key>beamTypes</key><dict>" + BeamTypeEntry("t", "2") + "</dict>" +
                                      Weights("nextTime", Weight("t", 1))));
    ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false));
    m_Beam->StartExclamationMark(m_Mark);
    // The mark's seconds come from the type's warningDelay and its times from warningNumber,
    // overwriting what the last case above left there.
    EXPECT_FLOAT_EQ(m_Mark->seconds, 1);
    EXPECT_EQ(m_Mark->times, 3);
}

// The angles are the beam's own, used when the scene has no attributes. Table 1 turns by 40 and
// reads 320, table 3 turns by -40 and reads 40. The mode "trigger" takes the table handed to
// CreateNewBeamState.
TEST_F(TeacherViewTest, TheBeamTurnsToEachTableWithItsFirstSweepDirection)
{
    struct TurnCase
    {
        int32_t table;
        float angle;  // the beam's z angle once open
        int32_t direction;
    };
    // Turning by a rotates by -a about z: 40 clockwise reads 320.
    const TurnCase cases[] = {
        {1, 320, -1}, {2, 0, 1}, {3, 40, 1}, {4, 330, -1}, {5, 0, 1},
        {6, 30, 1},   {7, 340, -1}, {8, 0, 1}, {9, 20, 1},
        // No table, or one past the room's: no turn, the direction kept.
        {0, 0, -1}, {10, 0, -1},
    };
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    m_Beam->UpdateFromXml(ViewSection("<key>beamTypes</key><dict>" + BeamTypeEntry("t", "trigger") + "</dict>" +
                                      Weights("nextTime", Weight("t", 1))));
    for (const TurnCase& c : cases)
    {
        SCOPED_TRACE(c.table);
        // Set to -1 before each case, so that a direction left alone can be told from one set to
        // +1: tables 0 and 10 must still show -1 afterwards.
        m_Beam->rotationDirection = -1;
        // Ends the look of the case before, so that its turn does not carry over into this one.
        m_Beam->StopTeacherView(true);
        ASSERT_TRUE(m_Beam->CreateNewBeamState(c.table, false));
        m_Beam->StartTeacherView(false);
        // Read without stepping a frame: the turn happens inside StartTeacherView, before any
        // sweep moves the beam.
        EXPECT_NEAR(BeamAngle(m_Beam), c.angle, 0.01f);
        EXPECT_EQ(m_Beam->rotationDirection, c.direction);
        EXPECT_EQ(m_Beam->_nextLookAtPosition, 0) << "the position is used up";
    }
}

// Tables count from 1 and list entries from 0. Table 1 turns by 10 and reads 350, table 2 turns by
// -15 and reads 15. Table 3 has an angle of 5 but no direction, so it gets no turn at all.
TEST_F(TeacherViewTest, SceneAttributesGiveTheTurnsAndATableBeyondThemTurnsNothingWithDirectionPlusOne)
{
    // Two angles but one direction: table 2 lies beyond the shorter list.
    ASSERT_NO_FATAL_FAILURE(MakeTeacher({10, -15, 5}, {-1, 1}, true));
    m_Beam->UpdateFromXml(ViewSection("<key>beamTypes</key><dict>" + BeamTypeEntry("t", "trigger") + "</dict>" +
                                      Weights("nextTime", Weight("t", 1))));
    const struct
    {
        int32_t table;
        float angle;
        int32_t direction;
    } cases[] = {{1, 350, -1}, {2, 15, 1}, {3, 0, 1}, {0, 0, 1}};
    // Unlike with the beam's own angles, table 0 does not keep the old direction here: it starts
    // at -1 and must end at +1, as table 3 does.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.table);
        m_Beam->rotationDirection = -1;
        m_Beam->StopTeacherView(true);
        ASSERT_TRUE(m_Beam->CreateNewBeamState(c.table, false));
        m_Beam->StartTeacherView(false);
        EXPECT_NEAR(BeamAngle(m_Beam), c.angle, 0.01f);
        EXPECT_EQ(m_Beam->rotationDirection, c.direction);
    }
}

TEST_F(TeacherViewTest, TheFirstSweepTurnsAtHalfTheRangeAndLaterOnesAtTheFullRangePerSweepTime)
{
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    // Range 60 in 0.3 s: 100 degrees a second in the first sweep, 200 after.
    m_Beam->UpdateFromXml(ViewSection("<key>beamTypes</key><dict>" + BeamTypeEntry("t", "2", 0.1f, 0.2f, 2) +
                                      "</dict>" + Weights("nextTime", Weight("t", 1))));
    // The mode "2" looks at table 2, whose own turn is 0, so the sweep angles below are measured
    // from 0.
    ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false));
    m_Beam->StartTeacherView(false);
    std::vector<float> angles;
    // 250 frames of 0.01 s make 2.5 s. The look itself lasts 0.1 + 0.2 + 2 * (0.3 + 0.2) = 1.3 s,
    // so the recording ends with the beam long at rest.
    Step(250, 0.01, [&] {
        const float z = BeamAngle(m_Beam);
        // Angles are mapped to -180..180, so that the clockwise sweep reads 0 to -30 without a
        // jump of 360 that would show up as a huge speed.
        angles.push_back(z > 180 ? z - 360 : z);
    });
    // Per-frame speeds in degrees a second, signed.
    std::vector<float> speeds;
    for (size_t i = 1; i < angles.size(); ++i)
        speeds.push_back((angles[i] - angles[i - 1]) / 0.01f);
    // Counts the frames whose speed lies in the closed range from low to high.
    auto phaseSpeed = [&](float low, float high) {
        int n = 0;
        for (float s : speeds)
            n += s >= low && s <= high;
        return n;
    };
    // The first sweep runs clockwise (direction +1) for about 0.3 s at 100/s,
    // the second counter-clockwise at 200/s; none faster.
    EXPECT_GE(phaseSpeed(-101, -99), 27);
    EXPECT_GE(phaseSpeed(199, 201), 27);
    // A jump at the start or the end of a sweep would show here as a frame beyond both sweep
    // speeds.
    EXPECT_EQ(phaseSpeed(-1000, -102) + phaseSpeed(202, 1000), 0);
    // The first sweep goes from 0 to -30 and the second adds 60 to reach +30. The tolerances allow
    // for about one frame's overshoot, which is 1 degree at 100/s and 2 degrees at 200/s.
    EXPECT_NEAR(*std::min_element(angles.begin(), angles.end()), -30, 1.5f) << "half the range";
    EXPECT_NEAR(angles.back(), 30, 3.0f) << "then the full range back";
    // Both sweeps used, the beam rests.
    EXPECT_EQ(angles[angles.size() - 1], angles[angles.size() - 40]);
}

TEST_F(TeacherViewTest, TimesOfZeroOpenAtOnceEndSweepsAtOnceAndNeverGiveNaN)
{
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    // With changeBeamColor on, the fade to red divides by this time too, so the colour is checked
    // along with scale and angle.
    m_Beam->timeToRed = 0;
    m_Beam->changeBeamColor = true;
    m_Beam->UpdateFromXml(ViewSection("<key>beamTypes</key><dict>" + BeamTypeEntry("t", "3", 0, 0, 3, 0, 0, 60) +
                                      "</dict>" + Weights("nextTime", Weight("t", 1))));
    ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false));
    m_Beam->StartTeacherView(false);
    // Read after the start, when the look has set the scale the beam opens to.
    const DivivUvozev::Vector3 target = m_Beam->_targetScale;
    // Checked on each frame, because a 0 / 0 may arise in any phase of the look and, once in the
    // scale or the angle, would spread to later frames.
    Step(20, 1.0 / 60, [&] {
        const DivivUvozev::Vector3 scale = m_Beam->transform()->localScale();
        ASSERT_TRUE(std::isfinite(scale.x) && std::isfinite(scale.y)) << scale.x;
        ASSERT_TRUE(std::isfinite(BeamAngle(m_Beam)));
        const DivivUvozev::Color colour = m_Beam->_sprite->color();
        ASSERT_TRUE(std::isfinite(colour.r) && std::isfinite(colour.g));
    });
    EXPECT_FLOAT_EQ(m_Beam->transform()->localScale().x, target.x) << "open at once";
    // The mode "3" looks at table 3, which the beam's own angles put at 40.
    EXPECT_NEAR(BeamAngle(m_Beam), 40, 0.01f) << "no sweep time: the beam stays at its table";
    // With no time per sweep all three sweeps are over within these 20 frames. The count may stop
    // at 0 or pass below it.
    EXPECT_LE(m_Beam->_actualRotationNumber, 0) << "the sweeps were used up";
}

TEST_F(TeacherViewTest, WeightsModesAndTheQueueChooseTheLooksTable)
{
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    // A weight of 0 never draws.
    m_Beam->UpdateFromXml(ViewSection("<key>beamTypes</key><dict>" + BeamTypeEntry("never", "1") +
                                      BeamTypeEntry("seven", "7") + BeamTypeEntry("7", "random") +
                                      BeamTypeEntry("queue", "dynamic") + BeamTypeEntry("five", "5") + "</dict>" +
                                      "<key>triggers</key><dict><key>angry</key><dict>" + Weight("never", 0) +
                                      Weight("seven", 5) + "</dict><key>nextTime</key><dict>" + Weight("queue", 1) +
                                      "</dict></dict>"));
    // The type is drawn at random, so one plan would prove little; 20 plans in a row must avoid
    // the type of weight 0.
    for (int i = 0; i < 20; ++i)
    {
        // The second argument chooses the trigger whose weights are drawn from: true the "angry"
        // ones, false the "nextTime" ones.
        ASSERT_TRUE(m_Beam->CreateNewBeamState(0, true));
        EXPECT_EQ(KitText::Of(m_Beam->_currentBeamType->type), "seven");
        EXPECT_EQ(m_Beam->_nextLookAtPosition, 7) << "a mode of 7 turns to table 7";
    }
    // A regular plan after the angry ones keeps the regular weights' type.
    ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false));
    EXPECT_EQ(KitText::Of(m_Beam->_currentBeamType->type), "queue");
    // A type named 7 whose mode is random: no tables here, table 0.
    m_Beam->UpdateAccordingToBeamType((*m_Beam->beamTypesDict)[ViewTestText("7")]);
    // Handing the type over directly passes by the weights, none of which names this type.
    EXPECT_EQ(m_Beam->_nextLookAtPosition, 0);
    // These two go by the type's name, here 7, while the position planned above went by its mode.
    // The same type can therefore name table 7 and still plan table 0.
    EXPECT_TRUE(m_Beam->_currentBeamType->LookingAtSpecificPlace());
    EXPECT_EQ(m_Beam->_currentBeamType->GetSpecificPlace(), 7);

    // "dynamic" takes the oldest queued position, the plan's own included.
    m_Beam->_nextLookAtPosition = 0;
    m_Beam->SetLookAtPosition(4, false);
    m_Beam->SetLookAtPosition(6, false);
    std::vector<int32_t> taken;
    // The queue holds 4 and 6. The first plan adds its own 8 behind them and takes 4, the next two
    // take 6 and 8, and the last finds the queue empty. A position of 0 is not queued, or it would
    // show up among those taken.
    for (int32_t lookingAt : {8, 0, 0, 0})
    {
        ASSERT_TRUE(m_Beam->CreateNewBeamState(lookingAt, false));
        taken.push_back(m_Beam->_nextLookAtPosition);
    }
    EXPECT_EQ(taken, (std::vector<int32_t>{4, 6, 8, 0})) << "then, the queue empty, as random";
    m_Beam->SetLookAtPosition(-2, false);
    // Checked on the queue itself, since a later plan returning 0 would look the same as one from
    // an empty queue.
    EXPECT_TRUE(m_Beam->_teacherShouldLook.empty()) << "no table below 1 is queued";

    // A demanded look at table 3 wins over the planned table 5.
    m_Beam->UpdateFromXml(ViewSection(Weights("nextTime", Weight("five", 1))));
    // The second argument makes this a demand, which is kept apart from the queue used above.
    m_Beam->SetLookAtPosition(3, true);
    ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false));
    // The plan still says table 5. The demand takes effect only when the look starts, so the two
    // must be checked at different points.
    EXPECT_EQ(m_Beam->_nextLookAtPosition, 5);
    m_Beam->StartTeacherView(false);
    // Table 3 stands at 40 and table 5 at 0, so the angle tells which of them the beam turned to.
    EXPECT_NEAR(BeamAngle(m_Beam), 40, 0.01f) << "turned to table 3";
    m_Beam->StopTeacherView(true);
    ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false));
    m_Beam->StartTeacherView(false);
    EXPECT_NEAR(BeamAngle(m_Beam), 0, 0.01f) << "the demand is used up: table 5";
}

// Plans read the level data as it stands at each plan: a beam type
// replaced, a weight added for a type that was missing, a type removed and
// weights read again, each between two plans.
TEST_F(TeacherViewTest, EachPlanUsesTheLevelDataAsChangedSinceThePlanBefore)
{
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    m_Beam->UpdateFromXml(ViewSection("<key>beamTypes</key><dict>" + BeamTypeEntry("t", "2") + "</dict>" +
                                      Weights("nextTime", Weight("t", 1))));
    ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false));
    EXPECT_EQ(m_Beam->_nextLookAtPosition, 2);

    // This section has no "triggers", so the weight for t read before must still be in force.
    m_Beam->UpdateFromXml(ViewSection("<key>beamTypes</key><dict>" + BeamTypeEntry("t", "4", 0.5f) + "</dict>"));
    ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false));
    EXPECT_EQ(m_Beam->_nextLookAtPosition, 4) << "the replaced type";
    EXPECT_FLOAT_EQ(m_Beam->_beamSpanTime, 0.5f);
    // The planned type must be the entry now in the dictionary, not the one it replaced.
    EXPECT_EQ(m_Beam->_currentBeamType, (*m_Beam->beamTypesDict)[ViewTestText("t")]);

    // New weights replace the trigger's old ones as a whole. If the weight for t were kept beside
    // this one, the plan below could draw t and succeed.
    m_Beam->UpdateFromXml(ViewSection(Weights("nextTime", Weight("late", 1))));
    ClearLog();
    EXPECT_FALSE(m_Beam->CreateNewBeamState(0, false));
    EXPECT_TRUE(Logged("has no beam type late"));
    m_Beam->UpdateFromXml(ViewSection("<key>beamTypes</key><dict>" + BeamTypeEntry("late", "6") + "</dict>"));
    // The weight was kept although its type did not exist when it was read, so defining the type
    // is enough.
    ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false)) << "the type the weight named, defined later";
    EXPECT_EQ(m_Beam->_nextLookAtPosition, 6);

    // Taken out of the dictionary directly, without UpdateFromXml, so nothing announces the
    // change: the next plan has to look the type up again to notice it.
    ASSERT_TRUE(m_Beam->beamTypesDict->Remove(ViewTestText("late")));
    // The same message was logged further up; without this the check below would pass on the old
    // one.
    ClearLog();
    EXPECT_FALSE(m_Beam->CreateNewBeamState(0, false));
    // A failed plan clears the type of the plan before, so that a look cannot start on stale data.
    EXPECT_EQ(m_Beam->_currentBeamType, nullptr);
    EXPECT_TRUE(Logged("has no beam type late"));
    m_Beam->UpdateFromXml(ViewSection(Weights("nextTime", Weight("t", 1))));
    ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false)) << "weights read again";
    // Type t was never removed and still has the mode 4 it got when it was replaced.
    EXPECT_EQ(m_Beam->_nextLookAtPosition, 4);
}

TEST_F(TeacherViewTest, ANamedSettingsSetOverridesTheValuesAndTypesButNotTheWeights)
{
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    // Must be set before the section is read, because UpdateFromXml picks the set by this name.
    m_Teacher->teacherViewType = ViewTestText("strict");
    m_Beam->UpdateFromXml(ViewSection(
        "<key>types</key><dict><key>strict</key><dict><key>timeToRed</key><real>9</real>"
        "<key>beamBlissSeconds</key><real>0.1</real><key>beamTypes</key><dict>" +
        BeamTypeEntry("own", "8") + "</dict>" + Weights("nextTime", Weight("setOnly", 1)) +
        "</dict></dict><key>timeToRed</key><real>4</real><key>beamTypes</key><dict>" + BeamTypeEntry("own", "2") +
        BeamTypeEntry("setOnly", "1") + "</dict>" + Weights("nextTime", Weight("own", 1))));
    // The section says 4 and the set 9. The set wins although it stands first in the text, so it
    // is applied after the section's own values.
    EXPECT_FLOAT_EQ(m_Beam->timeToRed, 9);
    EXPECT_FLOAT_EQ(m_Beam->beamBlissSeconds, 0.1f);
    ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false));
    // The set's weights name setOnly and the section's name own, so the drawn type shows which
    // weights were used.
    EXPECT_EQ(KitText::Of(m_Beam->_currentBeamType->type), "own") << "the section's weights";
    // The name exists twice, with mode 2 in the section and mode 8 in the set.
    EXPECT_EQ(m_Beam->_nextLookAtPosition, 8) << "the set's beam type of that name";

    // Sets are kept across levels: a later section without "types" still finds it.
    m_Beam->timeToRed = 1;
    m_Beam->UpdateFromXml(ViewSection(""));
    EXPECT_FLOAT_EQ(m_Beam->timeToRed, 9);
    // A teacher naming no known set keeps the section's values.
    m_Teacher->teacherViewType = ViewTestText("unknown");
    m_Beam->UpdateFromXml(ViewSection("<key>timeToRed</key><real>2</real>"));
    EXPECT_FLOAT_EQ(m_Beam->timeToRed, 2);
}

TEST_F(TeacherViewTest, BadLookDataPlansNoLookIsLoggedAndNeverOpensTheBeam)
{
    struct BadCase
    {
        const char* name;
        std::string section;
        const char* logged;  // null: nothing
    };
    const BadCase cases[] = {
        {"no triggers", "<key>beamTypes</key><dict>" + BeamTypeEntry("t", "2") + "</dict>", nullptr},
        {"empty weights", "<key>beamTypes</key><dict>" + BeamTypeEntry("t", "2") + "</dict>" + Weights("nextTime", ""),
         nullptr},
        {"a weight naming no beam type",
         "<key>beamTypes</key><dict>" + BeamTypeEntry("t", "2") + "</dict>" + Weights("nextTime", Weight("gone", 3)),
         "has no beam type gone"},
        {"a beam type that is no dictionary",
         "<key>beamTypes</key><dict><key>t</key><string>x</string></dict>" + Weights("nextTime", Weight("t", 1)),
         "beam type t is not a dictionary"},
        {"weights that are no dictionary",
         "<key>beamTypes</key><dict>" + BeamTypeEntry("t", "2") +
             "</dict><key>triggers</key><dict><key>nextTime</key><string>t</string></dict>",
         "trigger nextTime is not a dictionary"},
    };
    for (const BadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new teacher for each case, because a beam keeps its types and weights from one section
        // to the next: the good type t of one case would otherwise serve the case after it.
        ASSERT_NO_FATAL_FAILURE(MakeTeacher());
        ClearLog();
        m_Beam->UpdateFromXml(ViewSection(c.section));
        EXPECT_FALSE(m_Beam->CreateNewBeamState(2, false));
        EXPECT_EQ(m_Beam->_currentBeamType, nullptr);
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(Logged(c.logged));
        }
        // Started all the same, as a caller that ignores the failed plan would do; the start must
        // find no type and leave the beam shut.
        m_Beam->StartTeacherView(false);
        EXPECT_FALSE(m_Beam->IsInBeamSession()) << "no planned beam type, no look";
        EXPECT_FALSE(m_Beam->IsActiveBeam());
        // This count is static and so shared by all beams: one left over here would also spoil
        // later tests.
        EXPECT_EQ(TeacherViewSc::_activeBeams, 0);
        // Destroyed at once, so that the next MakeTeacher does not put a second teacher beside
        // this one.
        DivivUvozev::Object::DestroyImmediate(m_Teacher->gameObject());
    }
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    m_Beam->UpdateAccordingToBeamType(nullptr);
    EXPECT_TRUE(Logged("TeacherView beam type is NULL !!"));
}

TEST_F(TeacherViewTest, OpenBeamsAreCountedAndTheCountNeverFallsBelowZero)
{
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    m_Beam->UpdateFromXml(ViewSection("<key>beamTypes</key><dict>" + BeamTypeEntry("t", "2") + "</dict>" +
                                      Weights("nextTime", Weight("t", 1))));
    ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false));
    m_Beam->StartTeacherView(false);
    m_Beam->StartTeacherView(false);
    // The count goes up with each start, even when the same beam is already open, so it counts
    // starts and not distinct beams.
    EXPECT_EQ(TeacherViewSc::_activeBeams, 2);
    m_Beam->UnRenderTeacherView();
    EXPECT_EQ(TeacherViewSc::_activeBeams, 1);
    m_Beam->UnRenderTeacherView();
    // The third close for two starts: the count must stop at 0, since a -1 would make the next
    // open beam count as none.
    m_Beam->UnRenderTeacherView();
    EXPECT_EQ(TeacherViewSc::_activeBeams, 0);
    // Outside play the beam does not open.
    m_Controller->_gameState = State::countdown;
    m_Beam->StartTeacherView(false);
    EXPECT_FALSE(m_Beam->IsActiveBeam());
    EXPECT_EQ(TeacherViewSc::_activeBeams, 0);
}
} // namespace

namespace
{
// Grace is the time in beamBlissSeconds that the hero may stay in the beam. StartTeacherView fills
// it, and each valid CheckCheating takes one frame time off it.
TEST_F(TeacherViewTest, OnlyReportsOfTheHeroInTheActiveBeamRunDownTheGraceAndEachReportCounts)
{
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    m_Controller->_gameState = State::countdown;  // a catch only marks the hero
    m_Hero->transform()->set_position({500, 0, 0});  // away from his seat: copying
    m_Beam->UpdateFromXml(ViewSection("<key>beamBlissSeconds</key><real>0.05</real><key>beamTypes</key><dict>" +
                                      BeamTypeEntry("t", "2") + "</dict>" + Weights("nextTime", Weight("t", 1))));
    ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false));
    // The test steps no frame from here on, so this value stays the same and each report takes off
    // the same amount.
    const float dt = DivivUvozev::Time::deltaTime();
    // With a frame time of 0 the grace would never run down and the checks below would mean
    // nothing.
    ASSERT_GT(dt, 0);
    m_Beam->CheckCheating(m_Hero->gameObject());
    EXPECT_FLOAT_EQ(m_Beam->_beamBlissTime, 0) << "a hidden beam counts nothing";

    // Playing just long enough to open the beam, then back to countdown so that the catch at the
    // end touches only the marks on teacher and hero.
    m_Controller->_gameState = State::playing;
    m_Beam->StartTeacherView(false);
    m_Controller->_gameState = State::countdown;
    EXPECT_FLOAT_EQ(m_Beam->_beamBlissTime, 0.05f);
    m_Beam->CheckCheating(m_Mark->gameObject());
    EXPECT_FLOAT_EQ(m_Beam->_beamBlissTime, 0.05f) << "another object counts nothing";
    m_Beam->changeBeamColor = true;
    // With the colour change on, reports begin to count once the beam has turned red, and it has
    // only just opened.
    m_Beam->CheckCheating(m_Hero->gameObject());
    EXPECT_FLOAT_EQ(m_Beam->_beamBlissTime, 0.05f) << "not red yet";
    m_Beam->changeBeamColor = false;
    // Two reports in one step subtract twice.
    m_Beam->CheckCheating(m_Hero->gameObject());
    m_Beam->CheckCheating(m_Hero->gameObject());
    EXPECT_NEAR(m_Beam->_beamBlissTime, 0.05f - 2 * dt, 1e-6f);
    EXPECT_FALSE(m_Teacher->_joryCaught);
    // The number of reports depends on the frame time. At 1/60 s a third report brings 0.05 to
    // about 0, and rounding decides whether one more is needed. The bound of 100 ends the loop if
    // the grace stops running down.
    for (int i = 0; i < 100 && m_Beam->_beamBlissTime > 0; ++i)
        m_Beam->CheckCheating(m_Hero->gameObject());
    EXPECT_TRUE(m_Teacher->_joryCaught) << "the report that uses the grace up catches";
    EXPECT_TRUE(m_Hero->_playerStopped);
}

// CheckCheating decides whether the hero may be caught, by copying flag, distance from the seat
// and invisibility, and CatchJory carries the catch out. Either copying sign is enough, but being
// invisible overrules the distance.
TEST_F(TeacherViewTest, TheTeacherCatchesAVisibleCopyingHeroOnceUntilPlayContinues)
{
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    m_Controller->_gameState = State::countdown;  // the controller ignores the catch
    struct CatchCase
    {
        const char* name;
        DivivUvozev::Vector3 at;
        bool copyingFlag;
        bool invisible;
        bool caught;
    };
    const CatchCase cases[] = {
        {"seated", {0, 0, 0}, false, false, false},
        {"seated with the copying flag", {50, 0, 0}, true, false, true},
        {"away from the seat", {150, 0, 0}, false, false, true},
        {"away but invisible", {150, 0, 0}, false, true, false},
    };
    for (const CatchCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears the teacher's mark from the case before; while it is set, a further catch does
        // nothing.
        m_Teacher->ContinuePlay();
        // The hero's own mark is reset by hand, so that it shows this case's catch alone.
        m_Hero->_playerStopped = false;
        m_Hero->transform()->set_position(c.at);
        m_Hero->_cheating = c.copyingFlag;
        m_Hero->_invisible = c.invisible;
        m_Teacher->CheckCheating();
        EXPECT_EQ(m_Teacher->_joryCaught, c.caught);
        EXPECT_EQ(m_Hero->_playerStopped, c.caught);
    }
    // Caught once: a second catch before the continue does nothing.
    m_Teacher->CatchJory();
    ASSERT_TRUE(m_Hero->_playerStopped);
    // Put back to false, so that a second catch that took effect would show.
    m_Hero->_playerStopped = false;
    m_Teacher->CatchJory();
    EXPECT_FALSE(m_Hero->_playerStopped);
    m_Teacher->ContinuePlay();
    EXPECT_FALSE(m_Teacher->_joryCaught);
    EXPECT_FALSE(m_Teacher->IsLooking());
    m_Teacher->CatchJory();
    EXPECT_TRUE(m_Hero->_playerStopped) << "after the continue he can be caught again";
}

TEST_F(TeacherViewTest, TheAbductionBeamsTheTeacherOutForItsTimeOnceAndIsShortenedOnlyWhileGone)
{
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    using A = Teacher::AbductionStates;
    // Runs one whole abduction and returns how long the teacher was gone, from the first frame
    // seen in TeacherGone to the first seen in BeamOut.
    auto gone = [&](float seconds, bool deactivateMidway) {
        m_Teacher->ActivateAbductionPowerUp(seconds);
        m_Teacher->ActivateAbductionPowerUp(seconds * 10);  // ignored while one runs
        EXPECT_FLOAT_EQ(m_Teacher->_abductionTime, seconds);
        float goneFrom = -1, goneUntil = -1;
        // 300 frames of 1/60 s make 5 s, enough for the 1.5 s away and the beams before and after
        // it.
        Step(300, 1.0 / 60, [&] {
            const float now = DivivUvozev::Time::time();
            if (m_Teacher->_abductionStatus == A::TeacherGone && goneFrom < 0)
                goneFrom = now;
            if (m_Teacher->_abductionStatus == A::TeacherGone && deactivateMidway && now - goneFrom > 0.3f)
                m_Teacher->DeactivateAbductionPowerUp();
            if (m_Teacher->_abductionStatus == A::BeamOut && goneUntil < 0)
                goneUntil = now;
        });
        // Back at None, a further abduction can be started, which the second run below depends on.
        EXPECT_EQ(m_Teacher->_abductionStatus, A::None) << "back in the room";
        return goneUntil - goneFrom;
    };
    EXPECT_NEAR(gone(1.5f, false), 1.5f, 0.05f);
    // The call comes on the first frame more than 0.3 s in, about the 19th at 0.32 s, and the
    // return shows then or one frame later.
    EXPECT_NEAR(gone(1.5f, true), 0.33f, 0.05f) << "deactivated while gone: beamed back at once";
    // Outside the gone state a deactivation changes nothing.
    m_Teacher->DeactivateAbductionPowerUp();
    EXPECT_EQ(m_Teacher->_abductionStatus, A::None);
}

TEST_F(TeacherViewTest, TheAbductionPlaysItsThreeBeamSoundsEachSecondOneAQuarterSecondAfterTheOpening)
{
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    // The sounds the level's bundle carries, loaded as the teacher loads them.
    for (const char* path : {"Audio/PowerUp/Abduction/beamOpen", "Audio/PowerUp/Abduction/beamIn",
                             "Audio/PowerUp/Abduction/beamOut"})
        EXPECT_NE(DivivUvozev::Resources::Load<DivivUvozev::AudioClip>(ViewTestText(path)), nullptr) << path;
    // Each one-shot sound, by its clip's name, with the times it started.
    std::vector<std::pair<std::string, float>> started;
    // Holds the sources already noted, for comparison by address only, so that a sound lasting
    // many frames is listed once.
    std::vector<const DivivUvozev::Object*> heard;
    m_Teacher->ActivateAbductionPowerUp(1.5f);
    // 4 s of frames, to cover the beam out, the 1.5 s away and the beam back.
    Step(240, 1.0 / 60, [&] {
        for (const Ref<DivivUvozev::AudioSource>& source :
             DivivUvozev::Object::FindObjectsOfType<DivivUvozev::AudioSource>())
        {
            if (KitText::Of(source->gameObject()->name()) != "One shot audio" ||
                std::find(heard.begin(), heard.end(), source.Get()) != heard.end())
                continue;
            heard.push_back(source.Get());
            Ref<DivivUvozev::AudioClip> clip = source->clip();
            started.emplace_back(clip != nullptr ? KitText::Of(clip->name()) : "(none)", DivivUvozev::Time::time());
        }
    });
    // Three clips but four sounds, as the opening plays for both beams. It is an ASSERT because
    // the lines below index four entries.
    ASSERT_EQ(started.size(), 4u);
    EXPECT_EQ(started[0].first, "beamOpen");
    EXPECT_EQ(started[1].first, "beamIn");
    EXPECT_EQ(started[2].first, "beamOpen");
    EXPECT_EQ(started[3].first, "beamOut");
    // Each time is that of the frame on which the sound was first seen, so a gap can be off by
    // about a frame.
    EXPECT_NEAR(started[1].second - started[0].second, 0.25f, 1.5f / 60);
    EXPECT_NEAR(started[3].second - started[2].second, 0.25f, 1.5f / 60);
}

TEST_F(TeacherViewTest, TheElectricEffectClosesTheBeamAtOnceAndFadesTheTeacherForItsTime)
{
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    m_Beam->UpdateFromXml(ViewSection("<key>beamTypes</key><dict>" + BeamTypeEntry("t", "2") + "</dict>" +
                                      Weights("nextTime", Weight("t", 1))));
    ASSERT_TRUE(m_Beam->CreateNewBeamState(0, false));
    m_Beam->StartTeacherView(false);
    // Makes sure a look is running; otherwise the closing checked below would pass with nothing to
    // close.
    ASSERT_TRUE(m_Beam->IsInBeamSession());
    Ref<DivivUvozev::SpriteRenderer> sprite = m_Teacher->GetComponent<DivivUvozev::SpriteRenderer>();
    m_Teacher->ElectrifyPowerUp(0.5f);
    EXPECT_FALSE(m_Beam->IsInBeamSession()) << "closed at once";
    EXPECT_FALSE(m_Beam->IsActiveBeam());
    EXPECT_FLOAT_EQ(sprite->color().a, 0.5f);
    EXPECT_TRUE(m_Teacher->_electrify);
    // The two runs of 20 frames are meant to lie on either side of the 0.5 s: at 1/60 s a frame
    // they end at about 0.33 s and 0.67 s.
    StepFrames(20);
    EXPECT_TRUE(m_Teacher->_electrify);
    StepFrames(20);
    EXPECT_FALSE(m_Teacher->_electrify) << "over after its 0.5 s";
    EXPECT_FLOAT_EQ(sprite->color().a, 1);
    // Switched off early, the teacher is whole again at once.
    m_Teacher->ElectrifyPowerUp(5);
    m_Teacher->DeactivateElectrifyPowerUp();
    EXPECT_FALSE(m_Teacher->_electrify);
    EXPECT_FLOAT_EQ(sprite->color().a, 1);
}
} // namespace

namespace
{
TEST_F(TeacherViewTest, TheConeMeshColliderCoversTheOutlineBelowTheBeamsOrigin)
{
    // The game's beam has a 2D trigger, beside which no 3D collider can be added.
    ASSERT_NO_FATAL_FAILURE(MakeTeacher());
    m_Beam->BuildMeshCollider();
    EXPECT_TRUE(Logged("TeacherView got no mesh collider for its cone"));
    EXPECT_EQ(m_Beam->GetComponent<DivivUvozev::MeshCollider>(), nullptr);

    // A bare object without the 2D trigger, so that the collider can be added and its mesh looked
    // at.
    Ref<GameObject> cone = GameObject::New(ViewTestText("Cone"));
    cone->transform()->set_position({700, 1440, 0});
    Ref<TeacherViewSc> beam = cone->AddComponent<TeacherViewSc>();
    for (int build = 0; build < 2; ++build)
        beam->BuildMeshCollider2D();  // the 2D form builds the same 3D collider
    System::ArrayOf<Ref<DivivUvozev::MeshCollider>> colliders =
        cone->GetComponents<DivivUvozev::MeshCollider>();
    ASSERT_EQ(colliders.Length(), 1) << "a second build reuses the collider";
    Ref<DivivUvozev::Mesh> mesh = colliders[0]->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    // Three triangles that each touch the origin: the right side, the left side and the middle.
    // Shared corners are repeated, not reused, so the nine indices simply run from 0 to 8.
    const std::vector<std::pair<float, float>> outline = {{0, 0},       {715, -1400}, {200, -1500},
                                                          {-200, -1500}, {-715, -1400}, {0, 0},
                                                          {200, -1500}, {-200, -1500}, {0, 0}};
    System::ArrayOf<DivivUvozev::Vector3> vertices = mesh->vertices();
    System::ArrayOf<int32_t> triangles = mesh->triangles();
    // Both lengths are asserted before the loop indexes nine entries of each.
    ASSERT_EQ(vertices.Length(), 9);
    ASSERT_EQ(triangles.Length(), 9);
    for (int32_t i = 0; i < 9; ++i)
    {
        EXPECT_EQ(vertices[i].x, outline[i].first) << i;
        EXPECT_EQ(vertices[i].y, outline[i].second) << i;
        EXPECT_EQ(vertices[i].z, 0) << i;
        EXPECT_EQ(triangles[i], i);
    }
    // In the world, the collider spans the cone under the beam's origin.
    const DivivUvozev::Vector3 origin = cone->transform()->position();
    // The outline spans -715..715 across and -1500..0 down from the origin, which gives half sizes
    // of 715 and 750 and a centre 750 below: at y 690 for an origin at 1440.
    const DivivUvozev::Bounds bounds = colliders[0]->bounds();
    EXPECT_NEAR(bounds.center().x, origin.x, 0.5f);
    EXPECT_NEAR(bounds.center().y, origin.y - 750, 0.5f);
    EXPECT_NEAR(bounds.extents().x, 715, 0.5f);
    EXPECT_NEAR(bounds.extents().y, 750, 0.5f);
}
} // namespace

namespace
{
TEST_F(TeacherViewTest, ABeamWithoutATeacherIsLoggedAndItsReportsCatchNothing)
{
    Ref<GameObject> loose = GameObject::New(ViewTestText("LooseBeam"));
    loose->AddComponent<DivivUvozev::SpriteRenderer>();
    Ref<TeacherViewSc> beam = loose->AddComponent<TeacherViewSc>();
    // The beam looks for its teacher when it starts, so the message needs this frame.
    StepFrames(1);
    EXPECT_TRUE(Logged("LooseBeam has no parent teacher: it cannot catch"));
    m_Hero->transform()->set_position({500, 0, 0});  // copying
    // With a grace of 0 a single report would be enough for a catch, so the absence of one cannot
    // be put down to time left over.
    beam->UpdateFromXml(ViewSection("<key>beamBlissSeconds</key><real>0</real><key>beamTypes</key><dict>" +
                                    BeamTypeEntry("t", "2") + "</dict>" + Weights("nextTime", Weight("t", 1))));
    ASSERT_TRUE(beam->CreateNewBeamState(0, false));
    beam->StartTeacherView(false);
    ASSERT_TRUE(beam->IsInBeamSession());
    beam->CheckCheating(m_Hero->gameObject());
    EXPECT_FALSE(m_Hero->_playerStopped);
    // Play is left on here, unlike in the tests of a catch, so the controller's state also shows
    // that no catch reached it.
    EXPECT_EQ(m_Controller->GetGameState(), State::playing);
}
} // namespace

namespace
{
TEST_F(TeacherViewTest, OnlyTheGymTeacherWhistlesAndOnly0point9SecondsAfterTheCatch)
{
    for (const char* name : {"GymTeacher", "Reader"})
    {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(MakeTeacher());
        m_Controller->_gameState = State::countdown;
        // The name changes after the teacher has started, so the whistle must depend on the name
        // as it stands at or after the catch.
        m_Teacher->gameObject()->set_name(ViewTestText(name));
        const float caughtAt = DivivUvozev::Time::time();
        m_Teacher->CatchJory();
        float heardAt = -1;
        // 90 frames make 1.5 s, well past the 0.9 s, so for the other teacher the silence is a
        // real result.
        Step(90, 1.0 / 60, [&] {
            if (heardAt < 0)
                if (Ref<GameObject> sound = GameObject::Find(ViewTestText("One shot audio")); sound != nullptr)
                {
                    heardAt = DivivUvozev::Time::time();
                    EXPECT_NEAR(sound->transform()->position().x, 700, 0.01f) << "at the teacher";
                    // Removed at once, so that a whistle found after the second catch could only
                    // be a new one.
                    DivivUvozev::Object::DestroyImmediate(sound);
                }
        });
        if (std::string(name) == "GymTeacher")
        {
            EXPECT_NEAR(heardAt - caughtAt, 0.9f, 1.5f / 60);
        }
        else
        {
            EXPECT_LT(heardAt, 0) << "no whistle";
        }
        m_Teacher->CatchJory();  // caught already: no second whistle
        Step(90, 1.0 / 60, [] {});
        // Holds for both teachers: the gym teacher's one whistle was destroyed above, and the
        // second catch must not have started another.
        EXPECT_EQ(GameObject::Find(ViewTestText("One shot audio")), nullptr);
        m_Teacher->ContinuePlay();
        DivivUvozev::Object::DestroyImmediate(m_Teacher->gameObject());
    }
}
} // namespace
