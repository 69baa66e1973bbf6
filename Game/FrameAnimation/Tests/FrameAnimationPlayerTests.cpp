// The frame-animation player: frames by time, once and looped, jumps, and
// clips it cannot play; stepped by hand and through the player loop.
#include <gtest/gtest.h>

#include "Game/FrameAnimation/FrameAnimationPlayer.h"
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace
{
using DivivUvozev::GameObject;

class FrameAnimationPlayerTest : public KitPlayerTest
{
protected:
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        Ref<DivivUvozev::Texture2D> texture = DivivUvozev::Texture2D::New(16, 4);
        m_Frames = System::ArrayOf<Ref<DivivUvozev::Sprite>>::New(4);
        // The 16 by 4 texture is cut into four tiles with left edges at 0, 4, 8 and 12. Each tile
        // is its own Sprite object, which lets ShownIndex tell them apart by address.
        for (int32_t i = 0; i < 4; ++i)
            m_Frames[i] = DivivUvozev::Sprite::Create(texture, {float(4 * i), 0, 4, 4}, {0.5f, 0.5f}, 100);
        m_Object = GameObject::New(System::String::New("Clip"));
        m_Renderer = m_Object->AddComponent<DivivUvozev::SpriteRenderer>();
    }

    void TearDown() override
    {
        // The references are dropped before the base class tears down, so the fixture holds no
        // object while that runs.
        m_Player = nullptr;
        m_Renderer = nullptr;
        m_Object = nullptr;
        m_Frames = nullptr;
        KitPlayerTest::TearDown();
    }

    // A player of the four frames at 10 frames a second, started by hand.
    Ref<FrameAnimationPlayer> Make(bool loop, float rate = 10)
    {
        Ref<FrameAnimationPlayer> player = m_Object->AddComponent<FrameAnimationPlayer>();
        // Off, so that the Play call in a test is what starts the clip and not the Start callback.
        player->playOnStart = false;
        player->frames = m_Frames;
        player->frameRate = rate;
        player->loop = loop;
        return player;
    }

    // Compares sprite addresses and counts from 1, so the result can be set against currentFrame
    // directly; 0 means none of the clip's sprites is shown.
    int32_t ShownIndex()
    {
        for (int32_t i = 0; i < static_cast<int32_t>(m_Frames.Length()); ++i)
            if (m_Renderer->sprite().Get() == m_Frames[i].Get())
                return i + 1;
        return 0;
    }

    System::ArrayOf<Ref<DivivUvozev::Sprite>> m_Frames;
    Ref<GameObject> m_Object;
    Ref<DivivUvozev::SpriteRenderer> m_Renderer;
    Ref<FrameAnimationPlayer> m_Player;
};

struct StepCase
{
    const char* name;
    bool loop;
    // Must be as long as frames, because the two whole vectors are compared at the end.
    std::vector<float> steps;
    std::vector<int32_t> frames;  // the current frame after each step
    bool playingAtEnd;
};

class FrameSteps : public FrameAnimationPlayerTest, public testing::WithParamInterface<StepCase>
{
};

TEST_P(FrameSteps, ShowTheFrameTheTimeHasReached)
{
    const StepCase& c = GetParam();
    m_Player = Make(c.loop);
    m_Player->Play();
    EXPECT_EQ(m_Player->currentFrame(), 1);
    std::vector<int32_t> frames;
    for (float step : c.steps)
    {
        m_Player->Advance(step);
        frames.push_back(m_Player->currentFrame());
        EXPECT_EQ(ShownIndex(), m_Player->currentFrame());
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(m_Player->isPlaying(), c.playingAtEnd);
}

// At 10 frames a second a frame lasts 0.1 s. A step of 1.05 s covers ten whole frames and a half:
// 10 % 4 leaves 2, so frame 1 becomes frame 3. The single run reaches frame 3 after 0.25 s, frame
// 4 after 0.35 s, and the 5 s step ends it there.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameSteps,
    testing::Values(StepCase{"PartsOfAFrameAddUp", true, {0.05f, 0.05f, 0.05f, 0.06f}, {1, 2, 2, 3}, true},
                    StepCase{"ALoopWrapsToTheFirstFrame", true, {0.3f, 0.1f, 0.1f}, {4, 1, 2}, true},
                    StepCase{"ALongStepSkipsWholeLoops", true, {1.05f}, {3}, true},
                    StepCase{"ASingleRunHoldsItsLastFrame", false, {0.25f, 0.1f, 5}, {3, 4, 4}, false},
                    StepCase{"NoTimeMovesNothing", true, {0, -1}, {1, 1}, true}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST_F(FrameAnimationPlayerTest, JumpsClampToTheClipAndPlayAfterASingleRunStartsAgain)
{
    m_Player = Make(false);
    m_Player->GotoAndStop(9);
    EXPECT_EQ(m_Player->currentFrame(), 4);
    EXPECT_FALSE(m_Player->isPlaying());
    m_Player->Advance(1);
    EXPECT_EQ(m_Player->currentFrame(), 4);
    m_Player->Play();
    EXPECT_EQ(m_Player->currentFrame(), 1);
    m_Player->GotoAndPlay(-3);
    EXPECT_EQ(m_Player->currentFrame(), 1);
    m_Player->Advance(0.1f);
    EXPECT_EQ(ShownIndex(), 2);
}

TEST_F(FrameAnimationPlayerTest, AClipWithoutFramesOrRateShowsNothing)
{
    m_Player = Make(true, 0);
    m_Player->Play();
    m_Player->Advance(1);
    EXPECT_FALSE(m_Player->isPlaying());
    EXPECT_EQ(ShownIndex(), 0);

    // The rate is now valid, so the empty array alone has to keep the player from showing a frame.
    m_Player->frameRate = 10;
    m_Player->frames = System::ArrayOf<Ref<DivivUvozev::Sprite>>::New(0);
    m_Player->GotoAndPlay(1);
    m_Player->Advance(1);
    EXPECT_EQ(m_Player->currentFrame(), 0);
}

TEST_F(FrameAnimationPlayerTest, InThePlayerLoopItStartsItselfAndRunsOnGameTime)
{
    // Added without Make, which would switch playOnStart off; loop also keeps its default of true,
    // as the wrap below expects.
    Ref<FrameAnimationPlayer> player = m_Object->AddComponent<FrameAnimationPlayer>();
    player->frames = m_Frames;
    player->frameRate = 30;  // two player frames a clip frame
    StepFrames(2);           // the first runs Start
    EXPECT_TRUE(player->isPlaying());
    const int32_t before = player->currentFrame();
    StepFrames(4);
    // Four player frames are two clip frames. Taking 1 off makes the number zero-based for the
    // wrap, and 1 is added back: from frame 4, (3 + 2) % 4 + 1 gives 2.
    EXPECT_EQ(player->currentFrame(), (before - 1 + 2) % 4 + 1);
}
} // namespace
