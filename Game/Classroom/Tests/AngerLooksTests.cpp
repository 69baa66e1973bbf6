// What the player sees of a classmate's mood, in the player on the game's
// prefabs: the meter's "x2" mark and candy look, the pooled steam and tears
// beside angry classmates, and the stop sign that hides itself.
#include "Game/Classroom/AngerMeterBackSc.h"
#include "Game/Classroom/AngerMeterFrontSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/MateAnger.h"
#include "Game/Classroom/MateSteamSc.h"
#include "Game/Classroom/StopSignRedSc.h"
#include "Game/Classroom/Testing/ClassroomPlayerTest.h"
#include "Game/Screens/AchievementsManager.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using AngerState = AngerMeterFrontSc::AngerState;
using DivivUvozev::GameObject;

Ref<System::String> LooksTestText(const char* text) { return System::String::New(text); }

// Each call makes a fresh copy in the scene, so a test can change it without touching the loaded
// prefab.
Ref<GameObject> MadeFrom(const char* path)
{
    return DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(LooksTestText(path))));
}

// Shared ground for these tests: a new controller before each one, and bare classmates on which
// the tests call the look methods directly.
class AngerLooksTest : public ClassroomPlayerTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, so the controller is made on top of what it prepares.
        ClassroomPlayerTest::SetUp();
        m_Controller = MakeControllerInPlay();
    }
    // A classmate object whose Mate never starts: only its looks' fields are used.
    Ref<Mate> Classmate(const char* name, float x, bool cry)
    {
        Ref<GameObject> mate = GameObject::New(LooksTestText(name));
        // Must come before AddComponent: a component added to an active object wakes at once,
        // while on an inactive one neither Awake nor Start runs.
        mate->SetActive(false);
        Ref<Mate> mateSc = mate->AddComponent<Mate>();
        mateSc->cry = cry;
        // Every classmate stands at y 500; the heights expected in the tests below (540 when
        // blocking, 670 for the stop sign) build on it.
        mate->transform()->set_position({x, 500, 10});
        return mateSc;
    }
    Ref<GameController> m_Controller;
};

TEST_F(AngerLooksTest, TheMeterShowsX2ForRicherClassmatesAndKeepsTheCandyLookOverItsColour)
{
    Ref<GameObject> back = MadeFrom("Prefabs/Classroom2/AngerMeterBack");
    StepFrames(1);  // the back's Start makes the mark
    Ref<AngerMeterBackSc> backSc = back->GetComponent<AngerMeterBackSc>();
    ASSERT_NE(backSc->_sr, nullptr);
    EXPECT_NE(backSc->_sr->sprite(), nullptr) << "the mark's sprite comes from the resources";
    // The mark is checked against the meter's own position, so the prefab may stand anywhere: a
    // meter at x 100 has its mark at x 263.
    const DivivUvozev::Vector3 at = back->transform()->position();
    const DivivUvozev::Vector3 mark = backSc->_textMeshGo->transform()->position();
    EXPECT_FLOAT_EQ(mark.x, at.x + 163);
    EXPECT_FLOAT_EQ(mark.y, at.y + 21);
    backSc->ShowFullChunkMark(2);
    EXPECT_FLOAT_EQ(back->transform()->localScale().y, 1.5f) << "a classmate worth 2 has a taller meter";
    backSc->ShowFullChunkMark(1);
    EXPECT_EQ(backSc->_sr->sprite(), nullptr) << "one worth 1 shows no mark";

    Ref<AngerMeterFrontSc> front = backSc->frontMeter;
    ASSERT_NE(front, nullptr);
    // Taken before any state or look is set, to compare with once the meter is back to normal at
    // the end.
    const Ref<DivivUvozev::Sprite> normal = front->GetAngerMeterSprite();
    backSc->SwitchToCandyMode(60);
    // The state changes while the candy look covers it. The red sprite expected after the switch
    // back can therefore only come from a state that was remembered, not from one set afterwards.
    front->SetAngerState(AngerState::veryAngry);
    EXPECT_EQ(front->GetAngerMeterSprite(), front->candySprite) << "the candy look stays while it lasts";
    backSc->SwitchToNormalMode();
    EXPECT_EQ(front->GetAngerMeterSprite(), front->redSprite) << "then the state reached meanwhile shows";
    front->SetAngerState(AngerState::normal);
    EXPECT_EQ(front->GetAngerMeterSprite(), normal);
}

TEST_F(AngerLooksTest, ACopyRecordFillsByFrameTimeAndAtOnceForAZeroDuration)
{
    // A frame has to pass first, so that deltaTime holds a real frame time.
    StepFrames(1);
    // A duration of 64 frame times: each frame adds exactly 1/64.
    const float duration = 64 * DivivUvozev::Time::deltaTime();
    // A zero duration fills at once, so with a zero frame time the loop below would stop at 1
    // frame instead of 64.
    ASSERT_GT(duration, 0.0f);
    Ref<MateAnger> record = MakeRef<MateAnger>();
    EXPECT_EQ(record->AccumulateCopy(0), 1.0f);
    // Without the reset the record would still be full from the line above, and the loop would end
    // on its first call.
    record->ResetCopyValue();
    // Starts at 1 because the loop's condition makes the call and its body only counts. Calls 1 to
    // 63 return less than 1 and raise the count to 64; call 64 returns 1 and ends the loop. 64 is
    // a power of two, so the sums of 1/64 carry no rounding error.
    int frames = 1;
    // The limit of 100 ends the loop with a failed check, rather than a hang, if the record never
    // fills.
    while (record->AccumulateCopy(duration) < 1 && frames < 100)
        ++frames;
    EXPECT_EQ(frames, 64);
    EXPECT_EQ(record->AccumulateCopy(duration), 1.0f) << "a full record stays full until reset";
}

// Each classmate takes two objects from the pool. Three of them use six of the eight made, which
// leaves two idle.
TEST_F(AngerLooksTest, SteamIsPooledFourAtATimeAndTearsSitOnTheOtherSide)
{
    Ref<Mate> first = Classmate("geek", 300, false);
    Ref<Mate> second = Classmate("nurd", 800, false);
    Ref<Mate> third = Classmate("pet", 1200, false);
    MateSteamSc::Steam(first->transform(), false);
    MateSteamSc::Steam(second->transform(), false);
    EXPECT_EQ(MateSteamSc::IdleCount(false), 0) << "two angry classmates use the first four";
    MateSteamSc::Steam(third->transform(), false);
    EXPECT_EQ(MateSteamSc::IdleCount(false), 2) << "a third one makes four more";
    // Warm pool: stopping and steaming again reuses the pooled objects.
    for (int round = 0; round < 5; ++round)
    {
        // Stopping hands back the classmate's pair, so 2 idle become 4, and steaming takes it out
        // again. A pair lost or newly made in any round would shift these counts.
        MateSteamSc::StopSteam(first->transform());
        EXPECT_EQ(MateSteamSc::IdleCount(false), 4) << round;
        MateSteamSc::Steam(first->transform(), false);
        EXPECT_EQ(MateSteamSc::IdleCount(false), 2) << round;
    }
    // The search finds active objects only, so the two idle ones are not among the six.
    EXPECT_EQ(DivivUvozev::Object::FindObjectsOfType<MateSteamSc>().Length(), 6u) << "in use: three pairs";
    EXPECT_EQ(MateSteamSc::IdleCount(false), 2) << "no object made after the pool warmed";

    Ref<Mate> crying = Classmate("pet", 600, true);
    MateSteamSc::Steam(crying->transform(), true);
    StepFrames(1);
    // Slot 0 takes the flipped object and slot 1 the other, so the order of the search does not
    // matter.
    float xs[2] = {0, 0};
    int found = 0;
    // The six steam objects are still in use and turn up here too; the _cry check passes over
    // them.
    for (const Ref<MateSteamSc>& steam : DivivUvozev::Object::FindObjectsOfType<MateSteamSc>())
        if (steam->_cry && found < 2)
            xs[steam->_flip ? 0 : 1] = steam->transform()->position().x, ++found;
    ASSERT_EQ(found, 2);
    // With the classmate at x 600, the unflipped object is at 430 and the flipped one at 770.
    EXPECT_FLOAT_EQ(xs[1], 600 - 170) << "the right object of tears sits to the classmate's left";
    EXPECT_FLOAT_EQ(xs[0], 600 + 170);
}

TEST_F(AngerLooksTest, TheClassmatesAchievementsHaveTheirIdentifiersAndBlockingRisesOnce)
{
    using Name = AchievementsManager::AchievementNames;
    const std::pair<Name, const char*> names[] = {{Name::Ancient_Answers, "named_achieve_0004"},
                                                  {Name::Freedom_Fighter, "named_achieve_0010"},
                                                  {Name::Bear_Baiting, "named_achieve_0019"},
                                                  {Name::You_Shall_Not_Pass, "named_achieve_0021"}};
    for (const auto& [name, id] : names)
        EXPECT_EQ(AchievementsManager::GetAchievement(name)->ToUTF8(), id);
    // The cast makes a value with no identifier, which must throw rather than return some text.
    EXPECT_THROW(AchievementsManager::GetAchievement(static_cast<Name>(22)), ScriptRuntime::ScriptException);
    // The bully's comes with its first angry look of the level only; blocking moves a classmate up 40.
    Ref<Mate> buly = Classmate("buly", 300, false);
    EXPECT_FALSE(buly->reportedBulyAchievement);
    buly->ActivateAngryAnim();
    EXPECT_TRUE(buly->reportedBulyAchievement);
    Ref<Mate> alien = Classmate("alien", 900, false);
    // Set by hand because this classmate never starts. It holds y 500, the height he must return
    // to.
    alien->_initialPos = alien->transform()->position();
    alien->SetBlocking(true);
    // If each call added 40, the second would put him at 580.
    alien->SetBlocking(true);
    EXPECT_FLOAT_EQ(alien->transform()->position().y, 540) << "blocking again moves it no further";
    // One call undoes both earlier ones: blocking is on or off, not counted.
    alien->SetBlocking(false);
    EXPECT_FLOAT_EQ(alien->transform()->position().y, 500);
}

TEST_F(AngerLooksTest, AStopSignShownForSevenSecondsHidesItself)
{
    Ref<Mate> mate = Classmate("geek", 300, false);
    Ref<GameObject> sign = MadeFrom("Prefabs/Mates/MateStopSign");
    Ref<StopSignRedSc> signSc = sign->GetComponent<StopSignRedSc>();
    signSc->SetInitialTransform(mate->transform());
    // Hidden first, so that finding it active afterwards shows that the timer call turned it on.
    sign->SetActive(false);
    signSc->SetActivateTimer(7);
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_FLOAT_EQ(sign->transform()->position().y, 500 + 20 + 150);
    // At 60 frames a second, 7 seconds are 420 frames. The sign is checked at frame 415, still
    // shown, and at 425, hidden, which leaves five frames of slack on either side.
    StepFrames(60 * 7 - 5);
    EXPECT_TRUE(sign->activeSelf());
    StepFrames(10);
    EXPECT_FALSE(sign->activeSelf());
}
} // namespace
