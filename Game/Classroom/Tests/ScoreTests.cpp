// The level's score keeper in the player: chunk scores as the multiplier
// grows, steps back and resets, the level data's overrides, and the fixed
// amounts per classmate and per second left.
#include "Game/Classroom/ScoreSc.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
using Brenvik::Plugins::ZOLT::PropertyListDictionary;
using Brenvik::Plugins::ZOLT::PropertyListReader;

class ScoreTest : public ServicesPlayerTest
{
protected:
    Ref<ScoreSc> Keeper()
    {
        Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New(System::String::New("Score"));
        holder->AddComponent<DivivUvozev::AudioSource>();
        Ref<ScoreSc> keeper = holder->AddComponent<ScoreSc>();
        StepFrames(1);  // Start
        return keeper;
    }
};

TEST_F(ScoreTest, TheMultiplierGrowsPerChunkFromOneClassmateStepsBackOnAChangeAndResetsOnAWalk)
{
    Ref<ScoreSc> keeper = Keeper();
    // What the hero does, and the score of the chunk he finishes next.
    enum Step { Chunk, NextChunk, OtherMate, Walk };
    struct ScoreStep
    {
        Step step;
        int32_t chunkScoreAfter;
    };
    const ScoreStep steps[] = {
        {Chunk, 50},     {NextChunk, 60}, {Chunk, 60},     {NextChunk, 70}, {Chunk, 70},
        {NextChunk, 80},                                   // three from one classmate
        {NextChunk, 80},                                   // no chunk in between: no growth
        {OtherMate, 70},                                   // one step back
        {OtherMate, 70},                                   // no chunk since the last change
        {Chunk, 70},     {Walk, 50},      {Chunk, 50},     {OtherMate, 50},  // floored at 1
    };
    for (const ScoreStep& s : steps)
    {
        switch (s.step)
        {
        case Chunk: keeper->Accumulate(); break;
        case NextChunk: keeper->StartingNextChunk(true); break;
        case OtherMate: keeper->StartingNextChunkDiffMate(); break;
        case Walk: keeper->ResetScoreMultipliers(); break;
        }
        EXPECT_EQ(keeper->GetCurrentChunkScore(), s.chunkScoreAfter) << "after step " << (&s - steps);
    }
    EXPECT_EQ(keeper->GetCurrentScore()->ToUTF8(), "300");  // 50 + 60 + 70 + 70 + 50
}

TEST_F(ScoreTest, LevelDataOverridesTheKeysItHasAndTheFixedAmountsAdd)
{
    Ref<ScoreSc> keeper = Keeper();
    keeper->UpdateFromXml(DivivUvozev::As<PropertyListDictionary>(PropertyListReader::Parse(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>answerScore</key><integer>40</integer>"
        "<key>differentStudentMultiplier</key><string>2.5</string><key>scorePerMate</key><real>124.5</real>"
        "<key>spareTimePerSecond</key><string>lots</string></dict></plist>")));
    EXPECT_EQ(keeper->answerScore, 40.0f);
    EXPECT_EQ(keeper->differentStudentMultiplier, 2.5f);
    EXPECT_EQ(keeper->scorePerMate, 124.5f);
    EXPECT_EQ(keeper->spareTimePerSecond, 1000.0f) << "a text that is no number keeps the value";
    EXPECT_EQ(keeper->sameStudentMultiplier, 0.2f);
    keeper->AccumulateScorePerMate();
    keeper->AccumulateScoreByTimerLeftSecond();
    EXPECT_EQ(keeper->GetCurrentScore()->ToUTF8(), "1125");  // 124.5 + 1000, halves away from zero
    // Two chunks, then another classmate: (1.2 - 0.2) * 2.5.
    keeper->Accumulate();
    keeper->StartingNextChunk(false);
    keeper->StartingNextChunkDiffMate();
    EXPECT_EQ(keeper->GetCurrentChunkScore(), 100);
    EXPECT_ANY_THROW(keeper->UpdateFromXml(nullptr));
}
} // namespace
