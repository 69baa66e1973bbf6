// The flying copy and the score and grade texts in the player: the copy's
// drop and glide onto the bar, the floating chunk score, the grade letter
// and the score line.
#include "Game/Classroom/ChunkScoreSc.h"
#include "Game/Classroom/CopyBarToBarSc.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Classroom/ScoreDisplays.h"
#include "Game/Classroom/ScoreSc.h"
#include "Game/Classroom/Testing/ClassroomPlayerTest.h"
#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;

Ref<System::String> DisplayText(const char* text) { return System::String::New(text); }

class ScoreDisplaysTest : public ClassroomPlayerTest
{
protected:
    // The tag and the audio source go on before ScoreSc, so both are in place from the moment the
    // keeper is added. The displays under test are never handed this object; they have to find the
    // keeper themselves.
    Ref<ScoreSc> Score()
    {
        Ref<GameObject> holder = GameObject::New(DisplayText("Score"));
        holder->set_tag(DisplayText("Score"));
        holder->AddComponent<DivivUvozev::AudioSource>();
        return holder->AddComponent<ScoreSc>();
    }
};

TEST_F(ScoreDisplaysTest, TheCopyDropsByFrameThenGlidesByPaceOntoItsTarget)
{
    Ref<GameObject> copy = DivivUvozev::As<GameObject>(
        DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(DisplayText("Prefabs/Classroom2/CopyBarToBar"))));
    Ref<CopyBarToBarSc> copySc = copy->GetComponent<CopyBarToBarSc>();
    StepFrames(1);  // Start: hidden, no frame in the scene
    EXPECT_FALSE(copySc->_spriteRenderer->enabled());
    EXPECT_NE(std::find(Messages().begin(), Messages().end(), "go null"), Messages().end());
    copySc->ActivateAtPosition({100, 300, 20}, nullptr, 10);
    // The drop: 0.2 s at 60 frames a second, 12 or 13 frames of (-10, -12).
    int drop = 0;
    // The cap of 30 frames makes a drop that never ends fail the check below instead of hanging
    // the run. 0.2 s at 60 frames a second is 12 frames, and a thirteenth is allowed because the
    // summed frame times may fall just short of 0.2 after twelve.
    while (!copySc->secondAnim && drop < 30)
    {
        StepFrames(1);
        ++drop;
    }
    EXPECT_TRUE(drop == 12 || drop == 13) << drop;
    // The expected point follows the counted frames: 12 frames give (-20, 156) and 13 give (-30,
    // 144), so either count is held to its own position.
    const Vector3 dropped = copySc->_initialPosition;
    EXPECT_NEAR(dropped.x, 100 - 10.0f * drop, 0.5f);  // about 125 left
    EXPECT_NEAR(dropped.y, 300 - 12.0f * drop, 0.5f);  // and 150 down
    // The glide: pace 2 covers it in half a second.
    int glide = 0;
    // The renderer going off is the sign that the copy has landed, so the count includes the
    // landing frame. The cap of 60 again only stops an endless loop.
    while (copySc->_spriteRenderer->enabled() && glide < 60)
    {
        StepFrames(1);
        ++glide;
    }
    EXPECT_NEAR(glide, 31, 1) << "30 frames to reach the target, one to land";
    const Vector3 landed = copy->transform()->position();
    EXPECT_NEAR(landed.x, copySc->targetPosition.x, 0.01f);
    EXPECT_NEAR(landed.y, copySc->targetPosition.y, 0.01f);
    EXPECT_FALSE(copySc->AccumulateAnswersAtBar()) << "the chunks added the answers; landing adds none";
}

TEST_F(ScoreDisplaysTest, AChunkScoreFloatsUpAHundredAndClears)
{
    Ref<ScoreSc> score = Score();
    StepFrames(1);
    // Set after the keeper's first frame, so nothing done at its start can replace these values.
    // 10 * 1.5 gives the 15 expected below.
    score->_currentAnswerMultiplier = 1.5f;
    score->answerScore = 10;
    Ref<GameObject> meter = GameObject::New(DisplayText("Meter"));
    Ref<GameObject> text = GameObject::New(DisplayText("ChunkScore"));
    text->transform()->set_parent(meter->transform());
    // The meter still stands at the origin, so the text's offset from it is (0, 40, 0). The frame
    // that follows lets the component start before the meter moves.
    text->transform()->set_position({0, 40, 0});
    Ref<DivivUvozev::TextMesh> mesh = text->AddComponent<DivivUvozev::TextMesh>();
    Ref<ChunkScoreSc> chunkScore = text->AddComponent<ChunkScoreSc>();
    StepFrames(1);
    meter->transform()->set_position({200, 0, 0});
    chunkScore->ShowChunkScore();
    EXPECT_EQ(KitText::Of(mesh->text()), "15");
    EXPECT_FLOAT_EQ(text->transform()->position().x, 200) << "back at its offset from the meter";
    // 20 steps of 0.03 s last 0.6 s, so at 0.5 s the text must still show.
    StepFrames(30);  // 0.5 s
    EXPECT_EQ(KitText::Of(mesh->text()), "15");
    // 42 frames in all are 0.7 s. That is enough even if each step waits for two whole frames,
    // which makes 40. The height then is the offset of 40 plus the rise of 100.
    StepFrames(12);  // past 20 steps of 0.03 s
    EXPECT_EQ(KitText::Of(mesh->text()), "");
    EXPECT_FLOAT_EQ(text->transform()->position().y, 140) << "20 steps of 5 up";
}

TEST_F(ScoreDisplaysTest, TheScoreLineRoundsHalvesAwayFromZero)
{
    Ref<ScoreSc> score = Score();
    Ref<GameObject> line = GameObject::New(DisplayText("ScoreLine"));
    Ref<DivivUvozev::TextMesh> mesh = line->AddComponent<DivivUvozev::TextMesh>();
    line->AddComponent<CompleteScoreTextSc>();
    StepFrames(1);
    // 1234.5 is exact in a float and lies between an even and an odd number, so rounding halves to
    // even would show 1234 and fail here.
    for (const auto& [value, shown] : {std::pair{1234.5f, "Your score: 1235"}, std::pair{1234.4f, "Your score: 1234"}})
    {
        score->_currentScore = value;
        StepFrames(1);
        EXPECT_EQ(KitText::Of(mesh->text()), shown);
    }
}

TEST_F(ScoreDisplaysTest, TheGradeLetterShrinksOnceAndFollowsTheBar)
{
    Ref<GameController> controller = MakeControllerInPlay();
    Ref<GameObject> bar = GameObject::New(DisplayText("Bar"));
    bar->set_tag(DisplayText("ProgBarFront"));
    Ref<ProgressBarFront> front = bar->AddComponent<ProgressBarFront>();
    front->fullCheatProg = 20;
    Ref<GameObject> letter = GameObject::New(DisplayText("Grade"));
    // Unequal axes show that the factor of 0.7 applies to each one: 2 becomes 1.4 and 1 becomes
    // 0.7.
    letter->transform()->set_localScale({2, 2, 1});
    Ref<DivivUvozev::TextMesh> mesh = letter->AddComponent<DivivUvozev::TextMesh>();
    letter->AddComponent<ShowGradeSc>();
    StepFrames(1);
    const Vector3 scale = letter->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, 1.4f);
    EXPECT_FLOAT_EQ(scale.y, 1.4f);
    EXPECT_FLOAT_EQ(scale.z, 0.7f);
    StepFrames(1);
    EXPECT_EQ(KitText::Of(mesh->text()), "Failed");
    // 14 answers against a full bar of 20 are a share of 0.7, which must read B; with none the
    // letter read Failed.
    front->accumulateAnswers(14);
    StepFrames(1);
    EXPECT_EQ(KitText::Of(mesh->text()), "B");
}
} // namespace
