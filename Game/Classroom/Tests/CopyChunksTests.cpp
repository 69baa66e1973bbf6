// A classmate's copy chunks in the player, through its own anger meter,
// stop sign and progress bar made from the game's prefabs: the default
// round of four chunks (two green, a yellow, a red that angers), the block
// after it, recovery, candy and the instant chunk.
#include <string>
#include <vector>

#include "Game/Classroom/AngerMeterFrontSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/MateChunksManager.h"
#include "Game/Classroom/ProgressBarFrameSc.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Classroom/StopSignRedSc.h"
#include "Game/Classroom/Testing/ClassroomPlayerTest.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using AngerState = AngerMeterFrontSc::AngerState;
using DivivUvozev::GameObject;

Ref<System::String> ChunksText(const char* text) { return System::String::New(text); }

Ref<GameObject> Instantiated(const char* path)
{
    return DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(ChunksText(path))));
}

class CopyChunksTest : public ClassroomPlayerTest
{
protected:
    void SetUp() override
    {
        ClassroomPlayerTest::SetUp();
        m_Controller = MakeControllerInPlay();
        m_Frame = Instantiated("Prefabs/Classroom2/ProgBarFrame")->GetComponent<ProgressBarFrameSc>();
        m_Mate = GameObject::New(ChunksText("geek"));
        m_Meter = Instantiated("Prefabs/Classroom2/AngerMeterBack")->transform()->GetChild(0)->GetComponent<AngerMeterFrontSc>();
        m_Sign = Instantiated("Prefabs/Mates/MateStopSign");
        m_Sign->GetComponent<StopSignRedSc>()->SetInitialTransform(m_Mate->transform());
        m_Sign->SetActive(false);
        Bar()->fullCheatProg = 100;  // a full bar would win the level, which needs a whole classroom
        StepFrames(1);
    }
    Ref<ProgressBarFront> Bar() { return m_Frame->transform()->GetChild(0)->GetChild(ProgressBarFrameSc::kFrontChild)->GetComponent<ProgressBarFront>(); }
    Ref<MateChunksManager> Chunks(int32_t chunks, int32_t green, float copyDuration)
    {
        return MateChunksManager::New(m_Meter, m_Mate, chunks, green, 10, copyDuration, 0.01f, 7.0f, true, m_Sign);
    }

    Ref<GameController> m_Controller;
    Ref<ProgressBarFrameSc> m_Frame;
    Ref<GameObject> m_Mate;
    Ref<AngerMeterFrontSc> m_Meter;
    Ref<GameObject> m_Sign;
};

TEST_F(CopyChunksTest, TheDefaultRoundGoesGreenGreenYellowRedAndThenBlocks)
{
    // Each step advances the chunk by one frame's time; four steps and a bit make a chunk.
    const float step = DivivUvozev::Time::deltaTime();
    ASSERT_GT(step, 0.0f);
    Ref<MateChunksManager> chunks = Chunks(4, 2, step * 3.5f);
    struct ChunkRow
    {
        AngerState colour;
        bool angers;  // very angry from the first step 15 % into it
        float chunkAfter;
        int32_t answersAfter;
        bool blockedAfter;
    };
    const ChunkRow rows[] = {
        {AngerState::normal, false, 3, 10, false},
        {AngerState::normal, false, 2, 20, false},
        {AngerState::angry, false, 1, 30, false},
        {AngerState::veryAngry, true, 1, 40, true},  // c never goes below 1 by copying
    };
    for (const ChunkRow& row : rows)
    {
        const size_t chunk = static_cast<size_t>(&row - rows);
        int32_t steps = 0;
        bool angered = false;
        bool finished = false;
        while (!finished && steps < 10)
        {
            bool veryAngry = false;
            finished = chunks->Accumulate(veryAngry, false, false);
            angered |= veryAngry;
            ++steps;
            if (!finished)
            {
                EXPECT_EQ(m_Meter->GetAngerState(), row.colour) << "chunk " << chunk;
            }
        }
        EXPECT_EQ(steps, 4) << "chunk " << chunk;
        EXPECT_EQ(angered, row.angers) << "chunk " << chunk;
        EXPECT_EQ(chunks->_currentChunk, row.chunkAfter) << "chunk " << chunk;
        EXPECT_EQ(Bar()->GetCurrentNumOfAnswers(), row.answersAfter) << "chunk " << chunk;
        EXPECT_EQ(chunks->IsBlocked(), row.blockedAfter) << "chunk " << chunk;
    }
    EXPECT_EQ(chunks->_copiedChunksCount, 0);
    EXPECT_EQ(chunks->_waitForCopyBeAllowed, 7.0f);
    EXPECT_TRUE(m_Sign->activeSelf()) << "the stop sign shows for the block";
    EXPECT_EQ(m_Sign->GetComponent<StopSignRedSc>()->GetCurrentTimer(), 7.0f);

    // Blocked: copying is refused, reported as no session, and nothing advances.
    const int32_t copied = chunks->_copySteps;
    bool veryAngry = true;
    EXPECT_FALSE(chunks->Accumulate(veryAngry, false, false));
    EXPECT_FALSE(veryAngry);
    EXPECT_FALSE(chunks->IsInCopySession());
    EXPECT_EQ(chunks->_copySteps, copied);

    // Recovery while nobody copies: the block counts down by the step's time.
    int32_t recoverySteps = 0;
    while (chunks->IsBlocked() && recoverySteps < 1000)
    {
        chunks->Decrease();
        ++recoverySteps;
    }
    EXPECT_NEAR(recoverySteps * step, 7.0f, step * 1.01f);
    EXPECT_GT(chunks->_currentChunk, 1.0f) << "the classmate recovered chunks at its pace";
}

TEST_F(CopyChunksTest, ASingleChunkIsYellowNeverAngersAndBlocksAfterEachChunk)
{
    Ref<MateChunksManager> chunks = Chunks(1, 0, 0.0f);  // a duration of 0 finishes at once
    EXPECT_EQ(chunks->_firstRedChunk, 0);
    bool veryAngry = true;
    EXPECT_TRUE(chunks->Accumulate(veryAngry, false, false));
    EXPECT_FALSE(veryAngry);
    EXPECT_EQ(m_Meter->GetAngerState(), AngerState::angry);
    EXPECT_TRUE(chunks->IsBlocked());
    EXPECT_EQ(Bar()->GetCurrentNumOfAnswers(), 10);
}

TEST_F(CopyChunksTest, CandyKeepsTheChunksGreenAndARoundUnblocked)
{
    Ref<MateChunksManager> chunks = Chunks(2, 0, 0.0f);
    for (int round = 0; round < 3; ++round)
    {
        bool veryAngry = true;
        EXPECT_TRUE(chunks->Accumulate(veryAngry, false, true)) << round;
        EXPECT_FALSE(veryAngry) << round;
        EXPECT_EQ(m_Meter->GetAngerState(), AngerState::normal) << round;
        EXPECT_FALSE(chunks->IsBlocked()) << round;
    }
    // Candy taken while blocked ends the block at the next recovery step and hides the sign.
    Ref<MateChunksManager> blocked = Chunks(1, 0, 0.0f);
    bool veryAngry = false;
    blocked->Accumulate(veryAngry, false, false);
    ASSERT_TRUE(blocked->IsBlocked());
    blocked->CandyPowerupActivated();
    EXPECT_FALSE(blocked->IsBlocked());
    EXPECT_FALSE(m_Sign->activeSelf());
}

TEST_F(CopyChunksTest, AnInstantChunkIsOneAnswerAndAngersAtOnceInARedChunk)
{
    Ref<MateChunksManager> chunks = Chunks(3, 0, 100.0f);  // r = 2: every chunk from c = 2 is red
    bool veryAngry = false;
    EXPECT_TRUE(chunks->Accumulate(veryAngry, true, false)) << "done in one call despite the long duration";
    EXPECT_FALSE(veryAngry) << "c = 3 is yellow";
    EXPECT_EQ(Bar()->GetCurrentNumOfAnswers(), 1);
    EXPECT_TRUE(chunks->Accumulate(veryAngry, true, false));
    EXPECT_TRUE(veryAngry) << "progress 1 is past 15 % of a red chunk";
    EXPECT_EQ(Bar()->GetCurrentNumOfAnswers(), 2);
}

TEST_F(CopyChunksTest, WithoutAMeterEachStepFailsOnItsOwn)
{
    Ref<MateChunksManager> chunks = MateChunksManager::New(nullptr, m_Mate, 4, 2, 10, 1.0f, 0.01f, 7.0f, true, nullptr);
    bool veryAngry = false;
    EXPECT_THROW(chunks->Accumulate(veryAngry, false, false), ScriptRuntime::ScriptException);
    EXPECT_NO_THROW(chunks->Decrease());
    EXPECT_EQ(chunks->_firstRedChunk, 1);
}
} // namespace
