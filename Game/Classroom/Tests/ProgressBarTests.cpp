// The progress bar in the player: thresholds completed from the level data,
// grades by answers, filling and its guards, and the frame's routing of
// answers to the bars of table types, built from the game's own prefab.
#include <cmath>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/ProgressBarFrameSc.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Classroom/ProgressBarFrontShadow.h"
#include "Game/Classroom/Table.h"
#include "Game/Classroom/Testing/ClassroomPlayerTest.h"
#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using Brenvik::Plugins::ZOLT::PropertyListDictionary;
using Brenvik::Plugins::ZOLT::PropertyListReader;
using DivivUvozev::GameObject;
using Grade = ProgressBarFront::eClassGrade;

Ref<System::String> BarText(const char* text) { return System::String::New(text); }

// An empty body is valid and gives an empty dictionary, which is how a bar without any level data
// is made.
Ref<PropertyListDictionary> BarSection(const std::string& body)
{
    return DivivUvozev::As<PropertyListDictionary>(PropertyListReader::Parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>"));
}

class ProgressBarTest : public ClassroomPlayerTest
{
protected:
    // The controller has to be in play, because a bar ignores answers in other states such as the
    // countdown.
    void SetUp() override
    {
        ClassroomPlayerTest::SetUp();
        m_Controller = MakeControllerInPlay();
    }
    // A bar front on its own object, its level data read and its Start run.
    Ref<ProgressBarFront> Front(const std::string& levelData)
    {
        Ref<ProgressBarFront> front = GameObject::New(BarText("Front"))->AddComponent<ProgressBarFront>();
        // The data is read before the frame that runs Start, so the bar starts with its thresholds
        // already completed.
        front->UpdateFromXml(BarSection(levelData));
        StepFrames(1);
        return front;
    }
    // The game's frame prefab, with the tables given as (type, seated).
    Ref<ProgressBarFrameSc> Frame(bool perType, const std::vector<std::pair<int32_t, bool>>& tables)
    {
        // The tables must stand before the frame's first step, since the frame counts the types of
        // the seated ones when it starts. A table without a mate adds no bar.
        for (const auto& [type, seated] : tables)
        {
            Ref<GameObject> table = GameObject::New(BarText("Table"));
            table->set_tag(BarText("Table"));
            Ref<Table> tableSc = table->AddComponent<Table>();
            tableSc->tableType = type;
            if (seated)
                tableSc->SetMate(GameObject::New(BarText("Mate")));
        }
        Ref<GameObject> frame = DivivUvozev::As<GameObject>(
            DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(BarText("Prefabs/Classroom2/ProgBarFrame"))));
        Ref<ProgressBarFrameSc> frameSc = frame->GetComponent<ProgressBarFrameSc>();
        // Both values are set between creating the prefab and its Start. The full value of 10 goes
        // to the first bar alone, and the bars for further types are copied from that one. It
        // gives the thresholds 6, 7 and 8.
        frameSc->supportTableTypes = perType;
        frame->transform()->GetChild(0)->GetChild(ProgressBarFrameSc::kFrontChild)->GetComponent<ProgressBarFront>()->fullCheatProg = 10;
        StepFrames(2);  // Start of the frame, the bars and their shadows; the marks placed
        return frameSc;
    }

    Ref<GameController> m_Controller;
};

// Missing thresholds are taken as 0.8, 0.7 and 0.6 of the full value and rounded: 25 gives 20,
// 17.5 rounded to 18, and 15. Values from the data are not corrected, so the row with b at 3 and c
// at 9 keeps them around a computed a of 8.
TEST_F(ProgressBarTest, LevelDataThresholdsAreCompletedFromTheFullValueInSinglePrecision)
{
    struct ThresholdCase
    {
        const char* body;
        int32_t full;
        int32_t a, b, c;
    };
    const ThresholdCase cases[] = {
        {"<key>fullCheatProg</key><integer>20</integer>", 20, 16, 14, 12},
        // a+ above the full value fills the bar at a+.
        {"<key>fullCheatProg</key><integer>20</integer><key>aPlusGrade</key><integer>30</integer>", 30, 24, 21, 18},
        // 15 x 0.7 is 10.5 in single precision: halves go away from zero.
        {"<key>fullCheatProg</key><integer>15</integer>", 15, 12, 11, 9},
        {"<key>fullCheatProg</key><integer>25</integer>", 25, 20, 18, 15},
        // Thresholds the data gives stay, even out of order.
        {"<key>fullCheatProg</key><integer>10</integer><key>bGrade</key><integer>3</integer>"
         "<key>cGrade</key><integer>9</integer>",
         10, 8, 3, 9},
        {"<key>pace</key><real>2.5</real>", 0, 0, 0, 0},
    };
    for (const ThresholdCase& c : cases)
    {
        Ref<ProgressBarFront> front = Front(c.body);
        // The array is indexed by grade from d at 0 to a+ at 4. The entry for a+ equals the full
        // value, and the one for d is 0, so a bar without answers still has a grade.
        const auto& t = front->GetGradesValues();
        EXPECT_EQ(front->fullCheatProg, c.full) << c.body;
        EXPECT_EQ(t[4], c.full) << c.body;
        EXPECT_EQ(t[3], c.a) << c.body;
        EXPECT_EQ(t[2], c.b) << c.body;
        EXPECT_EQ(t[1], c.c) << c.body;
        EXPECT_EQ(t[0], 0) << c.body;
    }
}

// A grade is reached when the answers equal its threshold, so 12 is already a c while 11 still
// fails. The percentage is measured against the c threshold and cut, not rounded: 11 of 12 is
// 91.67 and reads 91.
TEST_F(ProgressBarTest, AnswersReachTheGradeOfEachThresholdTheyMeet)
{
    struct GradeCase
    {
        int32_t answers;
        Grade grade;
        const char* symbol;
        int32_t percentOfPass;
    };
    // Thresholds c 12, b 14, a 16, a+ 20.
    const GradeCase cases[] = {
        {0, Grade::d, "Failed", 0},   {11, Grade::d, "Failed", 91}, {12, Grade::c, "C", 100},
        {13, Grade::c, "C", 108},     {14, Grade::b, "B", 116},     {16, Grade::a, "A", 133},
        {19, Grade::a, "A", 158},     {20, Grade::aPlus, "A+", 166}, {25, Grade::aPlus, "A+", 166},
    };
    for (const GradeCase& c : cases)
    {
        // A new bar for each row, because answers add up on a bar and the rows give totals. The
        // row with 25 is held at the full 20, so its percentage stays at 166.
        Ref<ProgressBarFront> front = Front("<key>fullCheatProg</key><integer>20</integer>");
        EXPECT_EQ(front->accumulateAnswers(c.answers), c.answers >= 20) << c.answers;
        EXPECT_EQ(front->GetCurrentGrade(), c.grade) << c.answers;
        EXPECT_EQ(KitText::Of(front->GetGradeSymbol()), c.symbol) << c.answers;
        EXPECT_EQ(front->getGradePercentageFromPassGrade(), c.percentOfPass) << c.answers;
        EXPECT_EQ(front->FailedGrade(), c.grade == Grade::d) << c.answers;
    }
    // A value outside the grades gives an empty symbol instead of reading past the known ones.
    EXPECT_STREQ(ProgressBarFront::GradeSymbol(static_cast<Grade>(7)), "");
}

// The return value tells whether the bar is full. The count stops at the full value, 18 + 5 giving
// 20 and not 23, so the fill never grows beyond 1.
TEST_F(ProgressBarTest, ABarFillsOnlyWhilePlayedAndNeverPastFull)
{
    Ref<ProgressBarFront> front = Front("<key>fullCheatProg</key><integer>20</integer>");
    EXPECT_FALSE(front->accumulateAnswers(18));
    EXPECT_FLOAT_EQ(front->_Xlength, 0.9f);
    EXPECT_TRUE(front->accumulateAnswers(5)) << "18 + 5 fills a bar of 20";
    EXPECT_EQ(front->GetCurrentNumOfAnswers(), 20);
    EXPECT_EQ(front->GetCurrentGrade(), Grade::aPlus);
    EXPECT_FLOAT_EQ(front->_Xlength, 1.0f);
    // The answer updates the length, while the scale that shows it is checked after a frame has
    // been stepped.
    StepFrames(1);
    EXPECT_FLOAT_EQ(front->transform()->localScale().x, 1.0f) << "the fill is the front's x scale";

    Ref<ProgressBarFront> idle = Front("<key>fullCheatProg</key><integer>20</integer>");
    // The state changes after the bar has started, so the 30 answers, which would fill it in play,
    // are refused because of the state alone.
    m_Controller->_gameState = GameController::GameStateEnum::countdown;
    EXPECT_FALSE(idle->accumulateAnswers(30));
    EXPECT_EQ(idle->GetCurrentNumOfAnswers(), 0);
    EXPECT_EQ(idle->GetCurrentGrade(), Grade::d);
}

// With a full value of 0, three answers are enough and are held at 0. The share would then be 0
// divided by 0, so the length must come out as 0 and not as NaN, which would spread into the bar's
// scale.
TEST_F(ProgressBarTest, ABarWithoutAFullValueIsFullFromTheFirstAnswerWithAnEmptyFill)
{
    Ref<ProgressBarFront> front = Front("");
    EXPECT_TRUE(front->accumulateAnswers(3));
    EXPECT_FALSE(std::isnan(front->_Xlength));
    EXPECT_EQ(front->_Xlength, 0.0f);
    EXPECT_EQ(front->GetCurrentNumOfAnswers(), 0);
    // 999 stands for no passing grade, a mark that the answers cannot reach by accident as they
    // would a threshold of 0.
    EXPECT_EQ(front->GetPassingGrade(), 999.0f) << "no threshold above 0";
    StepFrames(1);
    EXPECT_EQ(front->transform()->localScale().x, 0.0f);
}

// Bars are assigned by ascending type and not by the order of the tables: type 5 is created first,
// yet type 3 gets bar 0. The empty table of type 7 gets none.
TEST_F(ProgressBarTest, WithABarPerTableTypeEachTypeFillsItsOwnBar)
{
    // Types 3 and 5 are seated, 7 is an empty table.
    Ref<ProgressBarFrameSc> frame = Frame(true, {{5, true}, {7, false}, {3, true}});
    ASSERT_EQ(frame->_tableTypes, 2);
    EXPECT_EQ(frame->_barIndexToTableType[0], 3);
    EXPECT_EQ(frame->_barIndexToTableType[1], 5);
    EXPECT_EQ(frame->transform()->childCount(), 2) << "the second bar is a copy of the first";
    EXPECT_EQ(frame->BarFront(1)->id, 2);
    // The first argument is the number of answers and the second the table type, so 4 answers from
    // type 5 land on bar 1.
    frame->accumulateAnswers(4, 5);
    EXPECT_EQ(frame->BarFront(1)->GetCurrentNumOfAnswers(), 4);
    EXPECT_EQ(frame->BarFront(0)->GetCurrentNumOfAnswers(), 0);
    // A type outside the range must throw instead of being used as an index, and this is checked
    // just beyond both ends.
    EXPECT_THROW(frame->accumulateAnswers(1, 10), ScriptRuntime::ScriptException) << "types run from 0 to 9";
    EXPECT_THROW(frame->accumulateAnswers(1, -1), ScriptRuntime::ScriptException);
}

// Without a bar per type the table type does not choose the bar, so the 7 answers from type 5 go
// to bar 0.
TEST_F(ProgressBarTest, OneBarTakesEveryTypeAndItsMarksSitAlongIt)
{
    Ref<ProgressBarFrameSc> frame = Frame(false, {{5, true}});
    ASSERT_EQ(frame->_tableTypes, 1);
    frame->accumulateAnswers(7, 5);
    Ref<ProgressBarFront> front = frame->BarFront(0);
    EXPECT_EQ(front->GetCurrentNumOfAnswers(), 7);
    EXPECT_EQ(front->GetCurrentGrade(), Grade::b) << "thresholds of 10: c 6, b 7, a 8";
    // Marks at the front's x plus 914 x the threshold's share of the full value.
    Ref<DivivUvozev::Transform> bar = frame->transform()->GetChild(0);
    // Read from the front itself, so the check does not depend on where the prefab places the bar.
    // The c mark, with threshold 6 of 10, then sits 914 x 0.6 = 548.4 to its right.
    const float frontX = front->transform()->position().x;
    const struct
    {
        const char* mark;
        float share;
    } marks[] = {{"CMark", 0.6f}, {"BMark", 0.7f}, {"AMark", 0.8f}, {"APlusMark", 1.0f}};
    for (const auto& m : marks)
        EXPECT_NEAR(bar->Find(BarText(m.mark))->position().x, frontX + 914.0f * m.share, 1e-3f) << m.mark;
    // 7 answers of 10 earn a b but leave the bar short of full, so the frame must not flag it.
    EXPECT_FALSE(frame->_isFull[0]);
}
} // namespace
