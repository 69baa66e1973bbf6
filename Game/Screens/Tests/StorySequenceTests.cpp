// Story slides in the player over element fixtures on a canvas: what a
// click lets through, timed elements after a click, a deactivate entry
// sending out the object its activate entry made, and the story closing at
// the end of its list, on a picture-less element or a missing prefab.
#include "Game/Kit/Testing/KitPlayerTest.h"
#include "Game/Screens/StorySequence.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/Image.h"
#include "ScriptAPI/UI/Core/Text.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;
using System::String;
using S = StorySequence;

// StepSeconds turns seconds into frames at this rate. The waits in the tests match the elements'
// durations only while a stepped frame advances the player by a sixtieth of a second.
constexpr int kSlideFramesPerSecond = 60;

// Each test builds a list of StoryElement values with Picture, hands it to MakeStory, then
// alternates StoryClicked with StepSeconds and reads the objects back through the story's own
// list. What an entry has produced is seen in its elementGo: Made asks whether it is there, XOf
// where it stands.
class StorySequenceTest : public KitPlayerTest
{
protected:
    // The base set-up runs before any object is made. The picture prefab carries just a
    // RectTransform, which the slides move, and an Image for the sprite.
    void SetUp() override
    {
        KitPlayerTest::SetUp();
        Ref<GameObject> canvas = GameObject::New(String::New("Canvas"));
        canvas->AddComponent<DivivUvozev::RectTransform>();
        canvas->AddComponent<DivivUvozev::Canvas>();
        picture = GameObject::New(String::New("picture prefab"));
        picture->AddComponent<DivivUvozev::RectTransform>();
        picture->AddComponent<DivivUvozev::UI::Image>();
        // The picture's content does not matter to the tests, only that there is one: an element
        // whose storySprite is null closes the story instead of showing.
        sprite = DivivUvozev::Sprite::Create(DivivUvozev::Texture2D::New(4, 4), DivivUvozev::Rect(0, 0, 4, 4),
                                             {0.5f, 0.5f}, 100);
    }
    // Adding 0.5 before the cast rounds to the nearest frame. The cast alone cuts off the
    // fraction, so a product a hair under 18 would step 17 frames; 0.25 s gives 15.5, cut to 15.
    void StepSeconds(double seconds) { StepFrames(int(seconds * kSlideFramesPerSecond + 0.5)); }

    // An element that slides along x only. Action, transition, flip and text type keep the
    // defaults of StoryElement, so a test that needs another value sets it on the returned copy.
    // The id ties a deactivate entry to the activate entry whose object it sends out.
    S::StoryElement Picture(int32_t id, float startX, float endX, S::StoryElementStartCondition when,
                            float startTime = 0, float duration = 0.5f)
    {
        S::StoryElement e;
        e.elementId = id;
        e.storySprite = sprite;
        e.startPosition = {startX, 0, 0};
        e.endPosition = {endX, 0, 0};
        e.startTime = startTime;
        e.animationDuration = duration;
        e.startCondition = when;
        return e;
    }
    // Returns a story that has already had its first frame, so its first element has been handled
    // when the caller gets it. Every call puts a new object in root, and the earlier story's
    // object is not destroyed here.
    Ref<S> MakeStory(std::vector<S::StoryElement> elements)
    {
        root = GameObject::New(String::New("story"));
        root->AddComponent<DivivUvozev::RectTransform>();
        // The object is inactive while the component is added and filled. On an active object the
        // story could wake up before its prefab and list are set.
        root->SetActive(false);
        Ref<S> story = root->AddComponent<S>();
        story->elementPrefab = picture;
        // The vector was passed by value, so moving the elements out of it leaves the caller's own
        // copies as they were.
        for (S::StoryElement& e : elements)
            story->storyElements->Add(std::move(e));
        // From here the story may run: prefab and list are complete, and the single frame below is
        // enough for its start.
        root->SetActive(true);
        StepFrames(1);  // Start
        return story;
    }
    // Works only for an element whose object exists, since elementGo is followed without a check;
    // ask Made first where that is not certain.
    float XOf(const Ref<S>& story, size_t index) const
    {
        return (*story->storyElements)[static_cast<int>(index)].elementGo->GetComponent<DivivUvozev::RectTransform>()->anchoredPosition().x;
    }
    // Looks at the reference kept in the list entry, so it tells whether the story has filled that
    // entry, not where the object is or whether it still moves.
    bool Made(const Ref<S>& story, size_t index) const { return (*story->storyElements)[static_cast<int>(index)].elementGo.Get() != nullptr; }

    // The tests watch root to see the story's object disappear after closing. It holds the object
    // of the last MakeStory call.
    Ref<GameObject> picture, root;
    Ref<DivivUvozev::Sprite> sprite;
};

using When = S::StoryElementStartCondition;

// Both entries are marked OnClick, yet the first appears without one. The second is also the last,
// so a single click both shows it and ends the list.
TEST_F(StorySequenceTest, TheFirstElementNeedsNoClickAndTheNextWaitsForOneEvenMidSlide)
{
    Ref<S> story = MakeStory({Picture(1, -100, 0, When::OnClick), Picture(2, 100, 50, When::OnClick)});
    ASSERT_TRUE(Made(story, 0)) << "the first element appears without a click";
    EXPECT_FALSE(Made(story, 1));
    // Half of the first slide's 0.5 s: x has left -100 and has not reached 0, so both bounds are
    // strict.
    StepSeconds(0.25);
    EXPECT_GT(XOf(story, 0), -100);
    EXPECT_LT(XOf(story, 0), 0) << "still sliding";
    // Now 1.25 s have passed, well beyond the end of the slide. Time alone must not bring the
    // second element.
    StepSeconds(1);
    EXPECT_FALSE(Made(story, 1)) << "no click, no next element";
    story->StoryClicked();
    EXPECT_TRUE(Made(story, 1));
    EXPECT_TRUE(story->get_closingStory()) << "the list is over: the story closes at once";
    // The second element runs from 100 to 50, so any x under 100 shows that closing the story did
    // not freeze its slide.
    StepSeconds(0.1);
    EXPECT_LT(XOf(story, 1), 100) << "the last element slides while the story shrinks";
}

TEST_F(StorySequenceTest, AClickMidSlideProcessesTheNextElementAtOnceAndTimedOnesFollowEachAfterItsDelay)
{
    Ref<S> story = MakeStory({Picture(1, 0, 10, When::OnClick), Picture(2, 0, 10, When::OnClick),
                              Picture(3, 0, 10, When::Timed, 0.0f, 0.2f), Picture(4, 0, 10, When::Timed, 0.5f, 0.2f),
                              Picture(5, 0, 10, When::Timed, 1.0f, 0.2f), Picture(6, 0, 10, When::OnClick)});
    StepSeconds(0.1);
    story->StoryClicked();  // the first is still sliding
    // Entries 1 to 4 have their objects right after the click, without a frame in between. The
    // delay of a Timed entry holds back its motion, not its creation.
    for (size_t i = 1; i < 5; ++i)
        EXPECT_TRUE(Made(story, i)) << i;
    EXPECT_FALSE(Made(story, 5)) << "the OnClick after the timed ones waits";
    // 0.3 s after the click the third picture, with no delay and 0.2 s of motion, has arrived,
    // while the fourth still has 0.2 s to wait.
    StepSeconds(0.3);
    EXPECT_NEAR(XOf(story, 2), 10, 1e-3);
    EXPECT_EQ(XOf(story, 3), 0) << "its delay has not passed";
    // 0.8 s after the click: the fourth ended at 0.7 s and the fifth does not start before 1.0 s.
    StepSeconds(0.5);
    EXPECT_NEAR(XOf(story, 3), 10, 1e-3);
    EXPECT_EQ(XOf(story, 4), 0);
    // 1.3 s after the click, past the fifth picture's end at 1.0 + 0.2 = 1.2 s.
    StepSeconds(0.5);
    EXPECT_NEAR(XOf(story, 4), 10, 1e-3);
}

// The click handles entry 1, which sends out the object made by entry 0, and entry 2, which finds
// no object. It then stops at entry 3, whose OnClick also keeps the list from ending and the story
// from closing during the exit.
TEST_F(StorySequenceTest, ADeactivateEntrySendsOutTheMatchingObjectWithItsOwnMotionAndSkipsOthers)
{
    // Shares id 1 with the activate entry, and that is how the two are matched. Its 0.25 s differs
    // from the 0.2 s of the way in, so the two motions can be told apart afterwards.
    S::StoryElement leave = Picture(1, -300, 0, When::OnClick, 0, 0.25f);
    leave.elementAction = S::StoryElementAction::Deactivate;
    // No entry made an object with id 9. Being Timed, it is reached by the same click as the entry
    // before it.
    S::StoryElement noMatch = Picture(9, 0, 0, When::Timed);
    noMatch.elementAction = S::StoryElementAction::Deactivate;
    Ref<S> story = MakeStory({Picture(1, 0, 40, When::OnClick, 0, 0.2f), leave, noMatch,
                              Picture(2, 0, 0, When::OnClick)});
    StepSeconds(0.3);
    // Taken before the click, so that the object can still be followed while and after it leaves,
    // whatever the list entry holds by then.
    Ref<GameObject> first = (*story->storyElements)[0].elementGo;
    story->StoryClicked();
    EXPECT_EQ(story->get_currentElement(), 3) << "the unmatched deactivate entry is passed";
    EXPECT_EQ((*story->storyElements)[0].animationDuration, 0.25f) << "the exit's motion was written back";
    // 0.1 s into an exit of 0.25 s. The object stood at 40 after its way in and must by now have
    // moved down from there, without having passed -300.
    StepSeconds(0.1);
    const float x = first->GetComponent<DivivUvozev::RectTransform>()->anchoredPosition().x;
    EXPECT_LT(x, 40);
    EXPECT_GT(x, -300);
    // 0.4 s after the click the exit is over. The local reference was never reassigned, so it
    // compares equal to null only because the object was destroyed.
    StepSeconds(0.3);
    EXPECT_TRUE(first == nullptr) << "destroyed at the end of its exit";
}

// Both ways of closing set closingStory with the click itself, but the object goes at different
// times: 0.2 s after the click when the list ends, and 0.5 + 0.2 = 0.7 s when a picture-less
// element first takes up its own duration.
TEST_F(StorySequenceTest, TheStoryClosesAtTheEndOrOnAPicturelessElementAfterThatElementsDuration)
{
    struct Case
    {
        const char* what;
        bool picturelessLast;
        double gone;  // seconds after the click when the story's object is gone
    };
    const Case cases[] = {{"the list ends", false, 0.2}, {"a picture-less element of 0.5 s", true, 0.7}};
    for (const Case& c : cases)
    {
        std::vector<S::StoryElement> elements = {Picture(1, 0, 0, When::OnClick, 0, 0.1f)};
        if (c.picturelessLast)
        {
            S::StoryElement end = Picture(2, 0, 0, When::OnClick, 0, 0.5f);
            // The missing sprite is what makes this entry a closing one; its 0.5 s then serves as
            // the wait before the story goes.
            end.storySprite = nullptr;
            elements.push_back(end);
        }
        else
        {
            elements.push_back(Picture(2, 0, 0, When::OnClick, 0, 0.1f));
        }
        Ref<S> story = MakeStory(elements);
        StepSeconds(0.2);
        story->StoryClicked();
        EXPECT_TRUE(story->get_closingStory()) << c.what;
        // The object is checked 0.05 s before and 0.05 s after the expected time: at 0.15 s and
        // 0.25 s for the first case, at 0.65 s and 0.75 s for the second.
        StepSeconds(c.gone - 0.05);
        EXPECT_FALSE(root == nullptr) << c.what << ": not yet";
        StepSeconds(0.1);
        EXPECT_TRUE(root == nullptr) << c.what;
    }
}

// In the first half a flipped picture grows from a scale near 0 to +1 in x; a flip left in the
// scale would end at -1. In the second half an entry needs a prefab that was not set.
TEST_F(StorySequenceTest, AFlippedPictureGrowingInEndsUnflippedAndAMissingPrefabClosesTheStory)
{
    S::StoryElement grow = Picture(1, 0, 0, When::OnClick, 0, 0.2f);
    grow.flipSprite = true;
    grow.transitionType = S::StoryElementTransition::Scale;
    // The second entry waits for a click that does not come, so the story stays open while the
    // first picture grows.
    Ref<S> story = MakeStory({grow, Picture(2, 0, 0, When::OnClick)});
    EXPECT_LT((*story->storyElements)[0].elementGo->transform()->localScale().x, 0.1f) << "grows from nothing";
    // The lower bound shows that the flip does not make the growing scale negative either.
    EXPECT_GE((*story->storyElements)[0].elementGo->transform()->localScale().x, 0);
    StepSeconds(0.3);
    const Vector3 scale = (*story->storyElements)[0].elementGo->transform()->localScale();
    EXPECT_NEAR(scale.x, 1, 1e-4);
    EXPECT_NEAR(scale.y, 1, 1e-4);

    // MakeStory sets only elementPrefab, and this text type does not fall back on it. A list of
    // one entry closes at its end as well, so the absence of an object is the check that sets this
    // case apart.
    S::StoryElement speech = Picture(1, 0, 0, When::OnClick);
    speech.textType = S::StoryTextType::BigLeft;  // no prefab set for it
    Ref<S> broken = MakeStory({speech});
    EXPECT_TRUE(broken->get_closingStory());
    EXPECT_FALSE(Made(broken, 0));
}
} // namespace
