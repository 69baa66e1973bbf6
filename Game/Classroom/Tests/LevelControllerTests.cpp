// The level controller's readers and counters in the player on the services
// bundle: one layer of level data read into the controller, the failure
// counter kept per level, the getters without their sources, and the timer's
// rounding of the seconds left.
#include <cmath>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/LevelTimer.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/UserDefaults.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
using Brenvik::Plugins::ZOLT::PropertyListDictionary;
using Brenvik::Plugins::ZOLT::PropertyListReader;

// The body is the inside of the root dictionary, so an empty body is a valid layer without keys.
Ref<PropertyListDictionary> ControllerLayer(const std::string& body)
{
    return DivivUvozev::As<PropertyListDictionary>(PropertyListReader::Parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>"));
}

// The controller's index is class-wide; a test sets it as a level load would.
struct ClassroomLevelIndex : GameController
{
    // Deriving from the controller gives access to its static index; no object of this type is
    // made. The value stays after a test ends, so a test that depends on the level sets it first.
    static void Set(int32_t index) { s_CurrentLevel = index; }
};

class LevelControllerTest : public ServicesPlayerTest
{
protected:
    Ref<GameController> Controller()
    {
        // Each call makes a new object, so values read by one case do not reach the next.
        // "GameController" is the object's name here, not its tag, and GetInstance goes by the
        // tag.
        return DivivUvozev::GameObject::New(System::String::New("GameController"))->AddComponent<GameController>();
    }
};

TEST_F(LevelControllerTest, ALayerOfLevelDataSetsTheKeysItHasAndLeavesTheRest)
{
    struct LayerCase
    {
        const char* body;
        float timer;
        int32_t perChunk;
        int32_t gradeB;
        const char* powerUp;  // null: none
    };
    // The first row shows the untouched values: 50 s, no coins, no power-up. A number is taken
    // from a real as well as from a string such as "30", and the coin keys count only inside their
    // own dictionary.
    const LayerCase cases[] = {
        {"", 50, 0, 0, nullptr},
        {"<key>levelTimer</key><real>42.5</real>", 42.5f, 0, 0, nullptr},
        {"<key>levelTimer</key><string>30</string><key>unlockedPowerup</key><string>time</string>", 30, 0, 0, "time"},
        // A limit that is no number keeps the value and is logged by the reader.
        {"<key>levelTimer</key><string>soon</string>", 50, 0, 0, nullptr},
        {"<key>Coins</key><dict><key>coinsPerChunk</key><integer>3</integer>"
         "<key>coinsPerGradeB</key><integer>12</integer></dict>",
         50, 3, 12, nullptr},
        // Coins that are no dictionary are passed over.
        {"<key>Coins</key><integer>9</integer>", 50, 0, 0, nullptr},
    };
    for (const LayerCase& c : cases)
    {
        SCOPED_TRACE(c.body);
        Ref<GameController> controller = Controller();
        controller->UpdateFromXml(ControllerLayer(c.body));
        EXPECT_FLOAT_EQ(controller->levelTimer, c.timer);
        EXPECT_EQ(controller->coinsPerChunk, c.perChunk);
        EXPECT_EQ(controller->coinsPerGrade[0], 0);
        // Coins are stored by grade index: the keys for C, B and A plus fill places 1, 2 and 4.
        // Place 0 stays 0 in all these cases.
        EXPECT_EQ(controller->coinsPerGrade[2], c.gradeB);
        EXPECT_TRUE(controller->nonStickyCheating) << "set whatever the level data holds";
        if (c.powerUp)
            EXPECT_EQ(controller->get_UnlockedPowerupName()->ToUTF8(), c.powerUp);
        else
            EXPECT_EQ(controller->get_UnlockedPowerupName().Get(), nullptr);
    }
}

TEST_F(LevelControllerTest, LayersReadInTurnKeepWhatTheLaterOneLacks)
{
    Ref<GameController> controller = Controller();
    controller->UpdateFromXml(ControllerLayer("<key>levelTimer</key><real>40</real><key>Coins</key><dict>"
                                    "<key>coinsPerGradeAPlus</key><integer>40</integer></dict>"));
    // This layer brings a Coins dictionary of its own with only the C key. The 40 for A plus must
    // survive it, so coins are merged key by key and the dictionary is not replaced whole.
    controller->UpdateFromXml(ControllerLayer("<key>oneTouchMate</key><false/><key>Coins</key><dict>"
                                    "<key>coinsPerGradeC</key><integer>5</integer></dict>"));
    EXPECT_FLOAT_EQ(controller->levelTimer, 40);
    EXPECT_EQ(controller->coinsPerGrade[1], 5);
    EXPECT_EQ(controller->coinsPerGrade[4], 40);
    EXPECT_ANY_THROW(controller->UpdateFromXml(nullptr));
}

TEST_F(LevelControllerTest, TheFailureCounterIsKeptPerLevelAndNeverNegative)
{
    struct CounterCase
    {
        int32_t level;
        int32_t stored;
        int32_t read;
    };
    // The rows build on each other: -5 is stored over the 3 of the same level, so reading 0 shows
    // that a negative number replaces the old count and is not just ignored. The last row likewise
    // sets level 4 back from 1 to 0.
    const CounterCase cases[] = {{0, 3, 3}, {0, -5, 0}, {4, 1, 1}, {4, 0, 0}};
    for (const CounterCase& c : cases)
    {
        ClassroomLevelIndex::Set(c.level);
        GameController::set_TotalNumOfFailuresInLevel(c.stored);
        EXPECT_EQ(GameController::get_TotalNumOfFailuresInLevel(), c.read) << c.level << " " << c.stored;
        // Looks past the getter at the preference itself, which must hold the raised value too: 0,
        // not -5, under "TotalNumOfFailuresInLevel0".
        EXPECT_EQ(UserDefaults::Standard().GetInteger("TotalNumOfFailuresInLevel" + std::to_string(c.level)), c.read);
    }
    // No row writes level 7, so its key is absent and the count reads as 0.
    ClassroomLevelIndex::Set(7);
    EXPECT_EQ(GameController::get_TotalNumOfFailuresInLevel(), 0) << "a level without failures";
}

TEST_F(LevelControllerTest, WithoutTimerScoreOrProgressTheGettersAnswerTheirDefaults)
{
    Ref<GameController> controller = Controller();
    EXPECT_EQ(controller->GetCurrentSeconds(), 0);
    EXPECT_EQ(controller->GetCurrentScore()->ToUTF8(), "");
    EXPECT_EQ(controller->GetGradeSymbol()->ToUTF8(), "");
    EXPECT_EQ(controller->GetCurrentNumOfAnswers(), 0);
    EXPECT_FALSE(controller->PlayerStopped());
    // Unlike the getters above, this one has no default to give and throws without its source.
    EXPECT_ANY_THROW(controller->IsFailedGrade());
    // Raising an event nobody heard does nothing.
    controller->InvokeLevelStartDelegates();
    controller->InvokeLevelEndDelegates();
    controller->PowerupPickedOrExpired();
    // Ends outside play are ignored.
    controller->CatchPlayer();
    controller->WinLevel();
    // A new controller stands in the countdown state, so this also shows that neither the catch
    // nor the win moved it.
    EXPECT_EQ(controller->GetGameState(), GameController::GameStateEnum::countdown);
    EXPECT_EQ(controller->failedScreenText->ToUTF8(), GameController::BUSTED);
    // Time up changes the fail text even outside play, where the catch and the win above left it
    // alone.
    controller->TimesUp();
    EXPECT_EQ(controller->failedScreenText->ToUTF8(), GameController::TIME_UP);
}

TEST(LevelEndGrading, TheAnalyticsStatusOfAFailedPlayGoesByItsShareOfThePassingGrade)
{
    struct StatusCase
    {
        bool failedGrade;
        int32_t percent;
        const char* status;
    };
    // A passed grade is returned as it is, whatever the percentage. For a failed one the bounds
    // are tested on both sides: up to 40 is low, 41 to 69 medium, then steps at 70, 80 and 90, the
    // last holding for anything above, such as 150.
    const StatusCase cases[] = {{false, 10, "B"},           {true, 0, "Low_Score"},     {true, 40, "Low_Score"},
                                {true, 41, "Medium_Score"}, {true, 69, "Medium_Score"}, {true, 70, "70%"},
                                {true, 79, "70%"},          {true, 80, "80%"},          {true, 89, "80%"},
                                {true, 90, "90%"},          {true, 150, "90%"}};
    for (const StatusCase& c : cases)
        EXPECT_EQ(GameController::AnalyticsFailStatusOf(c.failedGrade, c.percent, System::String::New("B"))->ToUTF8(),
                  c.status)
            << c.failedGrade << " " << c.percent;
}

TEST(LevelEndGrading, TheFailScoreIsEightyOrNinetyBelowThePassAndTheGradeFromIt)
{
    using Score = DeltaDNA::DeltaDNAHelper::FailScore;
    using Grade = ProgressBarFront::eClassGrade;
    struct ScoreCase
    {
        int32_t percent;
        Grade grade;
        Score score;
    };
    // Below 100 percent the share alone decides, so even A plus at 89 gives EIGHTY and an A at 99
    // gives NINETY. From 100 on the grade decides, and a D there falls back to EIGHTY.
    const ScoreCase cases[] = {{0, Grade::d, Score::EIGHTY},    {89, Grade::aPlus, Score::EIGHTY},
                               {90, Grade::d, Score::NINETY},   {99, Grade::a, Score::NINETY},
                               {100, Grade::d, Score::EIGHTY},  {100, Grade::c, Score::C},
                               {120, Grade::b, Score::B},       {300, Grade::a, Score::A},
                               {100, Grade::aPlus, Score::A_PLUS}};
    for (const ScoreCase& c : cases)
        EXPECT_EQ(GameController::FailScoreOf(c.percent, static_cast<int32_t>(c.grade)), static_cast<int32_t>(c.score))
            << c.percent << " " << static_cast<int32_t>(c.grade);
}

TEST(LevelTimerRounding, HalvesGoAwayFromZero)
{
    struct RoundCase
    {
        float seconds;
        int32_t shown;
    };
    // 2.5 tells this rounding from the kind that goes to the even neighbour, which would give 2.
    // For the timer, 0.5 s left still shows 1, and anything less shows 0.
    const RoundCase cases[] = {{10.4f, 10}, {10.5f, 11}, {0.5f, 1}, {0.49f, 0}, {0, 0},
                               {-0.5f, -1}, {-1, -1},    {2.5f, 3}, {1.5f, 2}};
    for (const RoundCase& c : cases)
        EXPECT_EQ(LevelTimer::RoundedSeconds(c.seconds), c.shown) << c.seconds;
}
} // namespace

// The controller is found by its object's tag; each change that moves the
// answer is seen at once, however often the same answer was asked for before.
TEST_F(LevelControllerTest, GetInstanceFollowsTheTaggedControllerThroughEveryChange)
{
    using DivivUvozev::GameObject;
    using System::String;
    EXPECT_EQ(nullptr, GameController::GetInstance().Get());
    Ref<GameObject> first = GameObject::New(String::New("First"));
    EXPECT_EQ(nullptr, GameController::GetInstance().Get());
    first->set_tag(String::New("GameController"));
    EXPECT_EQ(nullptr, GameController::GetInstance().Get()) << "tagged, no controller yet";
    Ref<GameController> firstController = first->AddComponent<GameController>();
    EXPECT_EQ(firstController.Get(), GameController::GetInstance().Get());
    // Asked a second time with nothing changed, so that an answer kept from before is in play when
    // the changes below come.
    EXPECT_EQ(firstController.Get(), GameController::GetInstance().Get());

    Ref<GameObject> second = GameObject::New(String::New("Second"));
    Ref<GameController> secondController = second->AddComponent<GameController>();
    // The reverse order of the first object: controller first, tag second. Either order makes the
    // object findable.
    second->set_tag(String::New("GameController"));
    EXPECT_EQ(firstController.Get(), GameController::GetInstance().Get()) << "the first tagged stays first";

    first->SetActive(false);
    EXPECT_EQ(secondController.Get(), GameController::GetInstance().Get()) << "first deactivated";
    // Waking the object puts it behind the second one in the tag's order, so the answer does not
    // go back to the first.
    first->SetActive(true);
    EXPECT_EQ(secondController.Get(), GameController::GetInstance().Get()) << "first woken again goes last";
    second->set_tag(String::New("Untagged"));
    EXPECT_EQ(firstController.Get(), GameController::GetInstance().Get()) << "second's tag taken away";

    // Destroys at once, not at the end of the frame, so the next line already has to see the
    // change. The object itself lives on with its tag, which is why a newly added controller is
    // found again below.
    DivivUvozev::Object::DestroyImmediate(firstController);
    EXPECT_EQ(nullptr, GameController::GetInstance().Get()) << "first's controller destroyed";
    Ref<GameController> again = first->AddComponent<GameController>();
    EXPECT_EQ(again.Get(), GameController::GetInstance().Get()) << "a controller added again";
    DivivUvozev::Object::DestroyImmediate(first);
    EXPECT_EQ(nullptr, GameController::GetInstance().Get()) << "first destroyed";
}
