// The hero's power-up effects and his dance, on the game's hero prefab in a
// level held in play, stepping the player's frames: overlapping postures,
// the ends that undress him, the warning blink, the ghost's time and which
// dance a win unlocks.
#include <string>

#include <gtest/gtest.h>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/Testing/ClassroomPlayerTest.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
using Brenvik::Player;

// The controller's index is class-wide; a test sets it as a level load would.
struct HeroLevelIndex : GameController
{
    // Deriving from the controller gives access to its static index. The index counts from zero,
    // so level 10 is set as 9.
    static void Set(int32_t index) { s_CurrentLevel = index; }
};

class HeroPowerUpsTest : public ClassroomPlayerTest
{
protected:
    void SetUp() override
    {
        ClassroomPlayerTest::SetUp();
        m_Controller = MakeControllerInPlay();
        m_Hero = Player::GetInstance();
        // A fatal failure here keeps the test body from running, so the tests can use the hero
        // without checking him again.
        ASSERT_TRUE(m_Hero.Get());
        StepFrames(2);  // the hero's Start lays the bottom postures
    }
    // Peek reads the top name and leaves it on the stack, so a check never changes the posture
    // under test.
    std::string TopWalkingUp() const { return KitText::Of(DivivUvozev::ScriptToString(m_Hero->_walkingUpAnimStack->Peek())); }
    std::string TopStandingDown() const
    {
        return KitText::Of(DivivUvozev::ScriptToString(m_Hero->_standingDownAnimStack->Peek()));
    }
    // Tells whether the renderer is on, which is what the blink switches. The ghost's see-through
    // look is the colour's alpha and is checked separately.
    bool Shown() const { return m_Hero->renderer()->enabled(); }
    // Frames of a sixtieth of a second for about that many seconds.
    void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    Ref<GameController> m_Controller;
    Ref<Player> m_Hero;
};

TEST_F(HeroPowerUpsTest, SkatesEndARunningTeleportAndTheGhostKeepsTheSkatesAndTheirSpeed)
{
    m_Hero->ActivateTeleportPW(5);
    StepFrames(1);
    ASSERT_TRUE(m_Hero->_teleport);
    EXPECT_EQ(TopWalkingUp(), "joryTeleportUpAnim");
    m_Hero->ActivateSkatesPowerUp(5);
    StepFrames(1);
    EXPECT_FALSE(m_Hero->_teleport) << "the skates end the teleport first";
    EXPECT_EQ(TopWalkingUp(), "SkatesUpMoving");
    EXPECT_EQ(TopStandingDown(), "SkatesDown");
    // The bottom posture and the skates; a count of 3 would mean the teleport's posture was left
    // buried under the skates.
    EXPECT_EQ(m_Hero->_walkingUpAnimStack->Count(), 2);
    m_Hero->SetInvisible(3);
    StepFrames(1);
    EXPECT_TRUE(m_Hero->IsInvisable());
    EXPECT_EQ(m_Hero->_movementMultiplier, Player::kSkatesMultiplier) << "the ghost leaves the skates on";
    EXPECT_EQ(TopWalkingUp(), "ghostUpAnim");
    EXPECT_EQ(m_Hero->_walkingUpAnimStack->Count(), 3);
    EXPECT_FLOAT_EQ(m_Hero->GetComponent<DivivUvozev::SpriteRenderer>()->color().a, Player::kGhostAlpha);
}

TEST_F(HeroPowerUpsTest, ATeleportEndingWhileTheHeroIsShrunkRestoresHisScaleAtOnce)
{
    const DivivUvozev::Vector3 initial = m_Hero->_initialScale;
    m_Hero->ActivateTeleportPW(5);
    StepFrames(1);
    // A width of 0 puts him in the middle of the shrink. No frame is stepped before the checks, so
    // the deactivating call itself must restore the scale.
    m_Hero->transform()->set_localScale({0, initial.y, initial.z});
    m_Hero->DeactivateTeleportPW();
    EXPECT_EQ(m_Hero->transform()->localScale(), initial);
    EXPECT_FALSE(m_Hero->_teleport);
    EXPECT_EQ(m_Hero->_walkingUpAnimStack->Count(), 1);
    // A second end finds no teleport and pops nothing.
    m_Hero->DeactivateTeleportPW();
    EXPECT_EQ(TopWalkingUp(), "walkingUpAnim");
}

TEST_F(HeroPowerUpsTest, TheMagnetsHalfSecondOverTheSkatesGivesTheSkatesPostureBack)
{
    m_Hero->ActivateSkatesPowerUp(10);
    StepFrames(1);
    m_Hero->ActivateGotMagnetPW();
    StepFrames(1);
    EXPECT_EQ(TopWalkingUp(), "joryHoldingMagnetAnim");
    // With the frame already stepped this makes 25 frames, about 0.42 s, still inside the magnet's
    // half second. The next 12 frames bring it to about 0.62 s, past its end.
    StepSeconds(0.4f);
    EXPECT_EQ(TopWalkingUp(), "joryHoldingMagnetAnim");
    StepSeconds(0.2f);
    EXPECT_EQ(TopWalkingUp(), "SkatesUpMoving");
    // The bottom names stay however many ends come.
    for (int i = 0; i < 4; ++i)
        m_Hero->PopTopStackAnimations();
    // Only the skates lay above the bottom name, so four pops are more than the stack can give;
    // the last entry must survive them or the next Peek would find nothing.
    EXPECT_EQ(TopWalkingUp(), "walkingUpAnim");
    EXPECT_EQ(TopStandingDown(), "downAnim");
}

TEST_F(HeroPowerUpsTest, TimedSkatesBlinkTheHeroForTheirLastTwoSecondsThenEnd)
{
    m_Hero->ActivateSkatesPowerUp(3);
    StepFrames(1);
    // 55 frames in all, about 0.92 s. Skates of 3 s start to blink at 3 - 2 = 1 s, so this stops
    // just short of it.
    StepSeconds(0.9f);
    EXPECT_TRUE(Shown()) << "no blink before the last two seconds";
    EXPECT_EQ(m_Hero->_movementMultiplier, Player::kSkatesMultiplier);
    // Now at 67 frames, about 1.12 s, inside the first hidden step from 1 to 1.25 s. The 15 frames
    // after it reach about 1.37 s, in the second step, where he shows.
    StepSeconds(0.2f);
    EXPECT_FALSE(Shown()) << "the first of eight quarter-second steps";
    StepSeconds(0.25f);
    EXPECT_TRUE(Shown());
    // 190 frames in all, about 3.17 s, so the skates have run out and the last blink step must not
    // leave him hidden.
    StepSeconds(1.8f);
    EXPECT_TRUE(Shown()) << "shown again once ended";
    EXPECT_EQ(m_Hero->_movementMultiplier, 1);
    EXPECT_EQ(TopWalkingUp(), "walkingUpAnim");
}

TEST_F(HeroPowerUpsTest, TheGhostRunsOnGameTimeAtItsOwnPaceAndStandsStillOutOfPlay)
{
    // Ghost time runs 1.135 times as fast as game time: 0.9 s of play uses about 1.02 of it, and
    // the later 0.2 s brings the total to about 1.25, past the end.
    m_Hero->SetInvisible(1.135f);
    StepSeconds(0.9f);
    EXPECT_TRUE(m_Hero->IsInvisable());
    // Only the state changes while frames go on. If this second counted, the ghost would be over
    // well before the next check.
    m_Controller->_gameState = GameController::GameStateEnum::notPlaying;
    StepSeconds(1);
    EXPECT_TRUE(m_Hero->IsInvisable()) << "no ghost time passes out of play";
    m_Controller->_gameState = GameController::GameStateEnum::playing;
    StepSeconds(0.2f);
    EXPECT_FALSE(m_Hero->IsInvisable()) << "1.135 s of ghost time last one second of play";
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(m_Hero->GetComponent<DivivUvozev::SpriteRenderer>()->color().a, 1);
    EXPECT_EQ(TopWalkingUp(), "walkingUpAnim");
}

TEST_F(HeroPowerUpsTest, AnExcuseWithNoSoundsPlaysNothingAndTheTimeUpWithANewDanceWalksToDance)
{
    // An empty array and then a null one: both leave no clip to pick, and neither call may fail.
    m_Hero->excuseSounds = System::ArrayOf<Ref<DivivUvozev::AudioClip>>::New(0);
    m_Hero->ActivateExcusePickUp();
    m_Hero->excuseSounds = nullptr;
    m_Hero->ActivateExcusePickUp();
    m_Hero->TimesUp(false, true);
    EXPECT_TRUE(m_Hero->_MovingToDance) << "a passed time up with a new dance is the win";
    EXPECT_NE(m_Hero->_playerAnimState, Player::ePlayerAnimState::timesup);
}

TEST_F(HeroPowerUpsTest, AWinUnlocksOneDanceEveryTenthLevelUpToTheHundredth)
{
    struct DanceCase
    {
        int32_t level;  // the level number
        int32_t maxDanceBefore;
        bool unlocks;
        int32_t maxDanceAfter;
        // Inclusive bounds, as the dance may be any number between them; equal bounds allow just
        // one.
        int32_t lowest, highest;  // the dance numbers it may dance
    };
    // The row for 110 guards the upper limit: it is a tenth level and the user has only 5 dances,
    // yet nothing unlocks. In the row for 100 the stored maximum becomes 10 while the dance is
    // number 9.
    const DanceCase cases[] = {
        {10, 0, true, 1, 1, 1},    // the first new dance
        {10, 1, false, 1, 0, 1},   // won again: a dance of those unlocked
        {7, 3, false, 3, 0, 3},    // not a tenth level
        {100, 9, true, 10, 9, 9},  // the tenth unlock dances the last dance
        {110, 5, false, 5, 0, 5},  // past the hundredth
    };
    // Comes before User is read and given a maximum for each row.
    PersistenceManager::Instance()->Init();
    Ref<UserWrapper> user = PersistenceManager::Instance()->User;
    for (const DanceCase& c : cases)
    {
        SCOPED_TRACE(c.level);
        HeroLevelIndex::Set(c.level - 1);
        user->set_MaxDance(c.maxDanceBefore);
        // Both flags are cleared for each row because the first row leaves them true, and the
        // second expects them false.
        m_Hero->newDanceActive = false;
        m_Controller->sharingInProgress = false;
        m_Hero->PerformDance();
        EXPECT_EQ(m_Hero->newDanceActive, c.unlocks);
        EXPECT_EQ(m_Controller->sharingInProgress, c.unlocks);
        // Read through the manager again, so the check covers the user it holds after the dance.
        EXPECT_EQ(PersistenceManager::Instance()->User->MaxDance(), c.maxDanceAfter);
        EXPECT_GE(m_Hero->_danceNumber, c.lowest);
        EXPECT_LE(m_Hero->_danceNumber, c.highest);
        EXPECT_TRUE(m_Hero->_setDance);
        EXPECT_FALSE(Shown()) << "the dance animator takes over";
    }
}
} // namespace
