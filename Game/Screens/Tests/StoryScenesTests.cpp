// The story scenes and the behaviours around the slides, in the player on a
// small built bundle: the opening story's 11 s and skip by hero choice, the
// closing story's 8 s, sounds on animation frames one a frame, and swipes
// over a table of touch paths, and where a level's story comes from.
#include <algorithm>

#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Screens/EndStory.h"
#include "Game/Screens/GafSoundPlayer.h"
#include "Game/Screens/PlayerModel.h"
#include "Game/Screens/StartStory.h"
#include "Game/Screens/StoryElemento.h"
#include "Game/Screens/StorySequence.h"
#include "Game/Screens/SwipeGestureSc.h"
#include "Game/Screens/ToggleUI.h"
#include "Game/Services/Testing/ServicesPlayerTest.h"
#include "Platform/Application/ApplicationFolders.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "Tools/BundleBuilder/Testing/TestContent.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Touch;
using DivivUvozev::TouchPhase;
using System::String;

constexpr const char* kEmptyStoryScene = R"({"objects": []})";
constexpr int kStoryFramesPerSecond = 60;
// The story prefab of level 7; no other level has one.
constexpr const char* kLevelSevenStoryPrefab = R"({"objects": [
  {"class": "GameObject", "name": "StorySequence7", "layer": 5, "components": [
    {"class": "RectTransform"}, {"class": "MonoBehaviour", "script": "StorySequence"}]}]})";

class StoryScenesTest : public ServicesPlayerTest
{
protected:
    bool WriteBundle(const std::string& folder) override
    {
        m_PreviousBundlePath = GetApplicationBundlePath();
        SetApplicationBundlePath(folder);
        WriteContentFile(m_Content.Path(), "Resources/Prefabs/Story/Sequences/StorySequence7.json",
                         kLevelSevenStoryPrefab);
        std::string output;
        const bool built = WriteServicesBundle(m_Content.Path(), folder, FirstScene(), output,
                                               {{"FirstLoadingScene", kEmptyStoryScene},
                                                {"CharacterSelect", kEmptyStoryScene},
                                                {"MapScene", kEmptyStoryScene}});
        EXPECT_TRUE(built) << output;
        return built;
    }
    std::string LoadedScene() const { return KitText::Of(DivivUvozev::Application::loadedLevelName()); }
    void StepSeconds(double seconds) { StepFrames(int(seconds * kStoryFramesPerSecond + 0.5)); }
    Ref<StartStory> MakeStartStory(Ref<ClickEventBtn>& skip)
    {
        skip = GameObject::New(String::New("skip"))->AddComponent<ClickEventBtn>();
        Ref<GameObject> holder = GameObject::New(String::New("story"));
        holder->SetActive(false);
        Ref<StartStory> story = holder->AddComponent<StartStory>();
        story->skipBtn = skip;
        holder->SetActive(true);
        return story;
    }
};

TEST_F(StoryScenesTest, TheOpeningStoryMovesOnAfter11SecondsToTheCharacterSelectOnAFreshInstall)
{
    Ref<ClickEventBtn> skip;
    MakeStartStory(skip);
    StepSeconds(10.9);
    EXPECT_EQ(LoadedScene(), "Kit");
    StepSeconds(0.2);
    EXPECT_EQ(LoadedScene(), "CharacterSelect");
}

TEST_F(StoryScenesTest, TheSkipButtonMovesOnAtOnceToTheMapWhenAHeroIsChosen)
{
    ZQUPlayerPrefsWrapperSc::SetValue(String::New(PlayerModel::CHARACTER_TYPE_KEY), 0);
    Ref<ClickEventBtn> skip;
    MakeStartStory(skip);
    StepFrames(2);
    skip->OnMouseUpAsButton();
    StepFrames(2);
    EXPECT_EQ(LoadedScene(), "MapScene");
}

TEST_F(StoryScenesTest, TheClosingStoryLeavesForTheFirstLoadingSceneAfter8Seconds)
{
    Ref<GameObject> holder = GameObject::New(String::New("end"));
    holder->AddComponent<EndStory>();
    StepSeconds(7.9);
    EXPECT_EQ(LoadedScene(), "Kit");
    StepSeconds(0.2);
    EXPECT_EQ(LoadedScene(), "FirstLoadingScene");
}

TEST_F(StoryScenesTest, TheClosingStorysSkipButtonLeavesAtOnceAndItsTimerDiesWithTheScene)
{
    Ref<GameObject> holder = GameObject::New(String::New("end"));
    holder->AddComponent<EndStory>();
    Ref<EndStorySkipBtn> skip = GameObject::New(String::New("skip"))->AddComponent<EndStorySkipBtn>();
    StepSeconds(1);
    skip->OnMouseUpAsButton();
    StepFrames(2);
    EXPECT_EQ(LoadedScene(), "FirstLoadingScene");
    DivivUvozev::Application::LoadLevel(String::New("MapScene"));
    StepSeconds(8);
    EXPECT_EQ(LoadedScene(), "MapScene") << "the 8 s call went with the closing story's object";
}

TEST_F(StoryScenesTest, NoLevelHasAStoryAndALevelsStoryIsTheOneBelowTheCanvasElseItsPrefab)
{
    for (int32_t level = -1; level <= 121; ++level)
        EXPECT_TRUE(StorySequence::LoadStoryForLevel(level) == nullptr) << level;
    EXPECT_TRUE(GameObject::Find(String::New("StorySequence7(Clone)")) == nullptr) << "not even level 7's prefab";

    Ref<GameObject> made = StorySequence::LoadStory(7);
    ASSERT_TRUE(made != nullptr);
    EXPECT_EQ(KitText::Of(made->name()), "StorySequence7(Clone)");
    EXPECT_TRUE(made->GetComponent<StorySequence>() != nullptr);

    Ref<GameObject> canvas = GameObject::New(String::New("Canvas"));
    canvas->AddComponent<DivivUvozev::RectTransform>();
    Ref<GameObject> placed = GameObject::New(String::New("placed story"));
    placed->AddComponent<DivivUvozev::RectTransform>();
    placed->transform()->SetParent(canvas->transform(), false);
    placed->SetActive(false);
    placed->AddComponent<StorySequence>();
    EXPECT_TRUE(StorySequence::LoadStory(7) == placed) << "the inactive story already below the canvas";
    EXPECT_TRUE(StorySequence::LoadStory(8) == placed) << "whatever the level";

    DivivUvozev::Object::DestroyImmediate(placed);
    ClearLog();
    EXPECT_TRUE(StorySequence::LoadStory(8) == nullptr);
    const std::vector<std::string> logged = Messages();
    EXPECT_EQ(std::count(logged.begin(), logged.end(),
                         "StorySequence: no story prefab \"Prefabs/Story/Sequences/StorySequence8\""),
              1);
}

TEST_F(StoryScenesTest, SoundsOnFramesPlayOneAFrameInOrderAndOnceAlsoWhenTheAnimationJumpsBack)
{
    Ref<GameObject> holder = GameObject::New(String::New("gaf"));
    holder->SetActive(false);
    holder->AddComponent<DivivUvozev::SpriteRenderer>();
    Ref<FrameAnimationPlayer> clip = holder->AddComponent<FrameAnimationPlayer>();
    clip->frames = System::ArrayOf<Ref<DivivUvozev::Sprite>>::New(10);
    for (size_t i = 0; i < 10; ++i)
        clip->frames[i] = DivivUvozev::Sprite::Create(DivivUvozev::Texture2D::New(2, 2), DivivUvozev::Rect(0, 0, 2, 2),
                                                      {0.5f, 0.5f}, 100);
    clip->playOnStart = false;
    Ref<GafSoundPlayer> sounds = holder->AddComponent<GafSoundPlayer>();
    sounds->sounds = System::ArrayOf<Ref<GafSoundPlayer::GafSound>>::New(4);
    const int32_t frames[] = {2, 3, 4, 9};
    for (size_t i = 0; i < 4; ++i)
    {
        sounds->sounds[i] = MakeRef<GafSoundPlayer::GafSound>();
        sounds->sounds[i]->frame = frames[i];  // no clip: nothing to hear, the order is what counts
    }
    holder->SetActive(true);
    StepFrames(2);
    EXPECT_EQ(sounds->get_currentSoundIndex(), 0) << "nothing shown yet";
    clip->GotoAndStop(5);  // past three sound frames at once
    StepFrames(1);
    EXPECT_EQ(sounds->get_currentSoundIndex(), 1);
    StepFrames(1);
    EXPECT_EQ(sounds->get_currentSoundIndex(), 2);
    StepFrames(1);
    EXPECT_EQ(sounds->get_currentSoundIndex(), 3);
    StepFrames(3);
    EXPECT_EQ(sounds->get_currentSoundIndex(), 3) << "frame 9 not reached";
    clip->GotoAndStop(10);
    StepFrames(1);
    EXPECT_EQ(sounds->get_currentSoundIndex(), 4);
    clip->GotoAndStop(1);
    StepFrames(3);
    clip->GotoAndStop(10);
    StepFrames(3);
    EXPECT_EQ(sounds->get_currentSoundIndex(), 4) << "each sound once";
}

TEST_F(StoryScenesTest, ASoundListedOutOfFrameOrderPlaysTheFrameAfterTheOneBeforeIt)
{
    Ref<GameObject> holder = GameObject::New(String::New("gaf"));
    holder->SetActive(false);
    holder->AddComponent<DivivUvozev::SpriteRenderer>();
    Ref<FrameAnimationPlayer> clip = holder->AddComponent<FrameAnimationPlayer>();
    clip->frames = System::ArrayOf<Ref<DivivUvozev::Sprite>>::New(8);
    for (size_t i = 0; i < 8; ++i)
        clip->frames[i] = DivivUvozev::Sprite::Create(DivivUvozev::Texture2D::New(2, 2), DivivUvozev::Rect(0, 0, 2, 2),
                                                      {0.5f, 0.5f}, 100);
    clip->playOnStart = false;
    Ref<GafSoundPlayer> sounds = holder->AddComponent<GafSoundPlayer>();
    sounds->sounds = System::ArrayOf<Ref<GafSoundPlayer::GafSound>>::New(3);
    const int32_t frames[] = {4, 2, 6};
    for (size_t i = 0; i < 3; ++i)
    {
        sounds->sounds[i] = MakeRef<GafSoundPlayer::GafSound>();
        sounds->sounds[i]->frame = frames[i];
    }
    holder->SetActive(true);
    clip->GotoAndStop(3);
    StepFrames(2);
    EXPECT_EQ(sounds->get_currentSoundIndex(), 0) << "frame 2's sound waits behind frame 4's";
    clip->GotoAndStop(4);
    StepFrames(1);
    EXPECT_EQ(sounds->get_currentSoundIndex(), 1);
    StepFrames(1);
    EXPECT_EQ(sounds->get_currentSoundIndex(), 2) << "its frame has long passed";
    StepFrames(3);
    EXPECT_EQ(sounds->get_currentSoundIndex(), 2) << "frame 6 not reached";
}

Touch AtTouch(int32_t finger, float x, float y, TouchPhase phase, float dy = 0, float dt = 0.1f)
{
    Touch t;
    t.m_FingerId = finger;
    t.m_Position = {x, y};
    t.m_PositionDelta = {0, dy};
    t.m_TimeDelta = dt;
    t.m_Phase = phase;
    return t;
}

TEST_F(StoryScenesTest, ASwipeCountsPastItsLengthWithinItsTimeAndDriftRestartsTheAttempt)
{
    struct Step
    {
        Touch touch;
        float now;
    };
    struct Case
    {
        const char* what;
        float timeToSwipe;
        std::vector<Step> steps;
        float moved;  // the object's y afterwards
    };
    const float kSpeed = 10.0f / 0.1f;  // a delta of 10 pixels in 0.1 s
    const Case cases[] = {
        {"exactly the length does not count", 0,
         {{AtTouch(0, 100, 100, TouchPhase::Began), 0}, {AtTouch(0, 100, 150, TouchPhase::Moved, 10), 0.5f}}, 0},
        {"one pixel more moves up", 0,
         {{AtTouch(0, 100, 100, TouchPhase::Began), 0}, {AtTouch(0, 100, 151, TouchPhase::Moved, 10), 0.5f}}, kSpeed},
        {"down moves down", 0,
         {{AtTouch(0, 100, 100, TouchPhase::Began), 0}, {AtTouch(0, 100, 49, TouchPhase::Moved, -10), 0.5f}}, -kSpeed},
        {"a slow swipe with no limit", 0,
         {{AtTouch(0, 100, 100, TouchPhase::Began), 0}, {AtTouch(0, 100, 151, TouchPhase::Moved, 10), 30}}, kSpeed},
        {"too slow for 0.5 s", 0.5f,
         {{AtTouch(0, 100, 100, TouchPhase::Began), 0}, {AtTouch(0, 100, 151, TouchPhase::Moved, 10), 0.6f}}, 0},
        {"in time for 0.5 s", 0.5f,
         {{AtTouch(0, 100, 100, TouchPhase::Began), 0}, {AtTouch(0, 100, 151, TouchPhase::Moved, 10), 0.4f}}, kSpeed},
        {"a negative limit never moves", -1,
         {{AtTouch(0, 100, 100, TouchPhase::Began), 0}, {AtTouch(0, 100, 151, TouchPhase::Moved, 10), 0.1f}}, 0},
        {"sideways drift restarts from the drifted point", 0,
         {{AtTouch(0, 100, 100, TouchPhase::Began), 0},
          {AtTouch(0, 106, 140, TouchPhase::Moved), 0.1f},
          {AtTouch(0, 106, 170, TouchPhase::Moved, 10), 0.2f}},
         0},
        {"one swipe per touch until it lifts", 0,
         {{AtTouch(0, 100, 100, TouchPhase::Began), 0},
          {AtTouch(0, 100, 151, TouchPhase::Moved, 10), 0.1f},
          {AtTouch(0, 100, 260, TouchPhase::Moved, 10), 0.2f}},
         kSpeed},
        {"another finger waits for the active one", 0,
         {{AtTouch(0, 100, 100, TouchPhase::Began), 0},
          {AtTouch(1, 300, 100, TouchPhase::Began), 0},
          {AtTouch(0, 100, 151, TouchPhase::Moved, 10), 0.1f},
          {AtTouch(1, 300, 151, TouchPhase::Moved, 10), 0.1f}},
         kSpeed},
        {"no time since the last frame moves nothing", 0,
         {{AtTouch(0, 100, 100, TouchPhase::Began), 0}, {AtTouch(0, 100, 151, TouchPhase::Moved, 10, 0), 0.1f}}, 0},
        {"finger ids above 4 are ignored", 0,
         {{AtTouch(5, 100, 100, TouchPhase::Began), 0}, {AtTouch(5, 100, 151, TouchPhase::Moved, 10), 0.1f}}, 0},
    };
    for (const Case& c : cases)
    {
        Ref<SwipeGestureSc> swipe = GameObject::New(String::New("swipe"))->AddComponent<SwipeGestureSc>();
        swipe->swipeLength = 50;
        swipe->swipeVariance = 5;
        swipe->timeToSwipe = c.timeToSwipe;
        for (const Step& step : c.steps)
            swipe->HandleTouches({step.touch}, step.now);
        EXPECT_NEAR(swipe->transform()->position().y, c.moved, 1e-3) << c.what;
    }
}

TEST_F(StoryScenesTest, ALiftedActiveFingerAllowsTheNextSwipe)
{
    Ref<SwipeGestureSc> swipe = GameObject::New(String::New("swipe"))->AddComponent<SwipeGestureSc>();
    swipe->swipeLength = 50;
    swipe->swipeVariance = 5;
    swipe->HandleTouches({AtTouch(0, 100, 100, TouchPhase::Began)}, 0);
    swipe->HandleTouches({AtTouch(0, 100, 151, TouchPhase::Moved, 10)}, 0.1f);
    EXPECT_EQ(swipe->get_activeTouch(), 0);
    swipe->HandleTouches({AtTouch(0, 100, 151, TouchPhase::Ended)}, 0.2f);
    EXPECT_EQ(swipe->get_activeTouch(), -1);
    swipe->HandleTouches({AtTouch(0, 100, 151, TouchPhase::Began)}, 0.3f);
    swipe->HandleTouches({AtTouch(0, 100, 100, TouchPhase::Moved, -10)}, 0.4f);
    EXPECT_NEAR(swipe->transform()->position().y, 0, 1e-3) << "up, then down again";
}

TEST_F(StoryScenesTest, ASingleStoryPictureFadesInBesideItsObjectAndIsDestroyedAfterFadingOut)
{
    Ref<GameObject> parent = GameObject::New(String::New("slides"));
    Ref<GameObject> holder = GameObject::New(String::New("element"));
    holder->transform()->set_parent(parent->transform());
    Ref<StoryElemento> element = holder->AddComponent<StoryElemento>();
    element->startPosition = {3, 4, 0};
    element->PrepareAndActivateElement();
    Ref<GameObject> made = element->element();
    ASSERT_TRUE(made != nullptr);
    EXPECT_EQ(KitText::Of(made->name()), "Story Element");
    EXPECT_TRUE(made->transform()->parent() == parent->transform());
    EXPECT_EQ(made->transform()->position().x, 3);
    StepSeconds(0.4);
    EXPECT_NEAR(made->GetComponent<DivivUvozev::SpriteRenderer>()->color().a, 1, 1e-4);
    element->DeactivateElement();
    StepSeconds(0.15);
    EXPECT_FALSE(made == nullptr) << "still fading out";
    StepSeconds(0.25);
    EXPECT_TRUE(made == nullptr);
}

TEST_F(StoryScenesTest, ToggleFlipsTheObjectsActiveState)
{
    Ref<ToggleUI> toggle = GameObject::New(String::New("toggle"))->AddComponent<ToggleUI>();
    Ref<GameObject> target = GameObject::New(String::New("target"));
    toggle->Toggle(target);
    EXPECT_FALSE(target->activeSelf());
    toggle->Toggle(target);
    EXPECT_TRUE(target->activeSelf());
}
} // namespace
