// The scroll rect: drags with the rubber band, the wheel, elastic, clamped
// and unrestricted movement, inertia, scrollbars in step, the normalized
// position, the value event once per frame, and content that is missing,
// NaN or out of reach.
#include <cmath>
#include "ScriptAPI/EventSystems/ExecuteEvents.h"
#include "ScriptAPI/UI/Controls/ScrollRect.h"
#include "ScriptAPI/UI/Controls/Tests/ControlsTestFixture.h"

namespace UITesting
{
namespace
{
using DivivUvozev::RectTransform;
using DivivUvozev::Vector2;
using DivivUvozev::EventSystems::ExecuteEvents;
using DivivUvozev::EventSystems::PointerEventData;
using DivivUvozev::UI::ScrollRect;
using DivivUvozev::UI::Scrollbar;
using Movement = ScrollRect::MovementType;

// Builds a five-frame touch script for finger 0. Both ends are shifted by the same 10 units, so
// the measured pull is exactly fromY - toY: Drag(250, 150) starts measuring at 240, ends at 140
// and pulls 100 down. Playing only 4 frames leaves the finger down, and one more frame releases
// it.
std::string Drag(float fromY, float toY)
{
    // Screen y from the bottom; the file counts from the top of the 300-high screen.
    auto line = [](int frame, const char* phase, float y) {
        // Flips the axis: y 250 is written as 50. An end point below the screen gives a value
        // above 300, which the long pulls use.
        return "touch " + std::to_string(frame) + " 0 " + phase + " 150 " + std::to_string(300 - y) + "\n";
    };
    // The drag starts 10 units down, past the threshold, and is measured from
    // there; frame 4 lifts the finger.
    return line(0, "began", fromY) + line(1, "moved", fromY - 10) + line(2, "moved", toY - 10) +
           line(3, "stationary", toY - 10) + line(4, "ended", toY - 10);
}
} // namespace

// Holds one scroll rect with content three times as tall as its view. The event log is static on
// ControlListener, so it is emptied wherever a test counts only its own events.
class ScrollRectTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // A finger at x 399 touches empty canvas before the view exists, so the touch reaches no
        // control under test.
        PlayTouches("touch 0 9 began 399 1\ntouch 1 9 ended 399 1\n", 2);
        // A 300 x 300 view at the bottom-left; the content hangs from its top-left corner.
        view = PlacedRect("View", 0, 0, 300, 300);
        // The scroll rect is added before its content exists and stays inactive until set_content
        // below.
        scroll = view->AddComponent<ScrollRect>();
        Ref<DivivUvozev::GameObject> contentObject = NewRectObject("Content", view);
        content = As<RectTransform>(contentObject->transform());
        // With anchors and pivot at the top-left, anchoredPosition (0, 0) puts the two tops
        // together. A larger y moves the content up, and the scrollable range is 0 to 900 - 300 =
        // 600; negative y means pulled past the top.
        content->set_anchorMin({0, 1});
        content->set_anchorMax({0, 1});
        content->set_pivot({0, 1});
        content->set_sizeDelta({300, 900});
        contentObject->AddComponent<DivivUvozev::UI::Image>();
        scroll->set_content(content);
        listener = NewListener("V");
        scroll->onValueChanged()->AddListener(listener->Bind("VectorChanged"));
        UpdateCanvas();
        // Drops events raised while the layout settled, so that a test's count starts at 0.
        ControlListener::log.clear();
    }
    // Counts the log entries of the listener named "V", one for each raised value event. Each
    // search resumes one character past the last match, so no entry is counted twice.
    size_t Events() const
    {
        size_t count = 0;
        for (size_t at = ControlListener::log.find("V:"); at != std::string::npos; at = ControlListener::log.find("V:", at + 1))
            ++count;
        return count;
    }
    // Sends the wheel event straight to the view, without a pointer having to be over it.
    void Wheel(Vector2 delta)
    {
        Ref<PointerEventData> data = MakeRef<PointerEventData>(system);
        data->scrollDelta = delta;
        ExecuteEvents::Execute(view, data, ExecuteEvents::scrollHandler());
    }
    // The bar stands at x 350, to the right of the 300-wide view, so drags at x 150 still land on
    // the view.
    Ref<Scrollbar> AddBar(const char* name, Scrollbar::Direction direction)
    {
        Ref<Scrollbar> bar = AddControl<Scrollbar>(name, 350, 0, 20, 300);
        Ref<DivivUvozev::GameObject> handleObject = NewRectObject("Handle", bar->gameObject());
        Ref<RectTransform> handle = As<RectTransform>(handleObject->transform());
        handle->set_anchorMin({0, 0});
        handle->set_anchorMax({1, 1});
        // With no size of its own, the handle's extent is decided by its anchors alone.
        handle->set_sizeDelta({0, 0});
        bar->set_handleRect(handle);
        bar->set_direction(direction);
        return bar;
    }

    Ref<DivivUvozev::GameObject> view;
    Ref<ScrollRect> scroll;
    Ref<RectTransform> content;
    Ref<ControlListener> listener;
};

TEST_F(ScrollRectTest, ANewScrollRectHasTheDefaults)
{
    // Has no content, which is why IsActive is false below although the component is enabled.
    Ref<ScrollRect> fresh = PlacedRect("Fresh", 0, 0, 10, 10)->AddComponent<ScrollRect>();
    EXPECT_TRUE(fresh->horizontal());
    EXPECT_TRUE(fresh->vertical());
    EXPECT_EQ(fresh->movementType(), Movement::Elastic);
    EXPECT_EQ(fresh->elasticity(), 0.1f);
    EXPECT_TRUE(fresh->inertia());
    EXPECT_EQ(fresh->decelerationRate(), 0.135f);
    EXPECT_EQ(fresh->scrollSensitivity(), 1.0f);
    EXPECT_FALSE(fresh->IsActive());
}

TEST_F(ScrollRectTest, AnElasticPullPastTheEdgeMeetsTheRubberBand)
{
    // For a pull of 100: 100 * 0.55 / 300 + 1 = 1.1833, and 300 * (1 - 1 / 1.1833) = 46.48.
    // However long the pull, the result stays below the view's height of 300.
    struct Case
    {
        float pull;
        float expected;
    };
    // Pulling the content's top below the view's top by `pull` units leaves it
    // 300 * (1 - 1 / (pull * 0.55 / 300 + 1)) below.
    for (Case c : {Case{100, 46.4789f}, Case{1000, 194.1176f}})
    {
        // The previous case leaves the content past the edge, so each case starts again from the
        // top.
        content->set_anchoredPosition({0, 0});
        // Four frames keep the finger down, so the stretched position is read before any spring
        // back.
        PlayTouches(Drag(250, 250 - c.pull), 4);
        EXPECT_NEAR(content->anchoredPosition().y, -c.expected, 0.1f) << c.pull;
        // Plays the lifting frame, so the next case does not begin with a finger still held.
        PlayFrames(1);
    }
}

TEST_F(ScrollRectTest, OnReleaseTheElasticContentSpringsBackAndClampedNeverPassesTheEdge)
{
    PlayTouches(Drag(250, 150), 4);
    ASSERT_LT(content->anchoredPosition().y, -40);
    // The finger lifts here; from this frame on the elastic spring moves the content.
    PlayFrames(1);
    PlayFrames(3);
    // Three frames later the content is still over 1 unit out: the return is gradual, not a jump.
    EXPECT_LT(content->anchoredPosition().y, -1);
    PlayFrames(12);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    scroll->set_movementType(Movement::Clamped);
    content->set_anchoredPosition({0, 0});
    PlayTouches(Drag(250, 150), 4);
    // The same pull of 100 at the top edge gives exactly 0, even with the finger still down.
    EXPECT_EQ(content->anchoredPosition().y, 0.0f);

    scroll->set_movementType(Movement::Unrestricted);
    // Releases the finger of the clamped drag. The content still sits at 0, the start of the next
    // drag.
    PlayFrames(1);
    PlayTouches(Drag(250, 150), 4);
    // Without limits the content follows the finger one to one, with no rubber band.
    EXPECT_NEAR(content->anchoredPosition().y, -100, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaDecaysByTheRateEachSecondAndStopsBelowOneUnit)
{
    // Keeps both edges out of reach, so only the decay can end the coasting.
    content->set_sizeDelta({300, 100000});
    content->set_anchoredPosition({0, 50000});
    // Scrolling has to go on while the game time stands still.
    SetTimeScale(0);
    scroll->set_velocity({0, 1000});
    PlayFrames(30);
    // The 30 frames make one second, so 1000 * 0.135 = 135 is left.
    EXPECT_NEAR(scroll->velocity().y, 135, 0.5f);
    PlayFrames(90);
    // After four seconds the decay alone would leave 1000 * 0.135^4, about 0.33. Below one unit
    // the velocity is set to exactly 0.
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    float rest = content->anchoredPosition().y;
    ControlListener::log.clear();
    PlayFrames(3);
    // At zero velocity the content holds its place and raises no events.
    EXPECT_EQ(content->anchoredPosition().y, rest);
    EXPECT_EQ(Events(), 0u);
    SetTimeScale(1);
}

TEST_F(ScrollRectTest, ClampedCoastingStopsAtTheEdge)
{
    scroll->set_movementType(Movement::Clamped);
    // The content's bottom meets the view's at y 600.
    content->set_anchoredPosition({0, 590});
    // One frame at this speed covers about 30 units, more than the 10 left, so the step must be
    // cut at the edge and not merely slowed.
    scroll->set_velocity({0, 1000});
    PlayFrames(3);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600);
    PlayFrames(10);
    // Ten more frames show that the content neither creeps on nor bounces back.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600);
}

TEST_F(ScrollRectTest, ThePulledContentShrinksTheScrollbarHandleByTheOvershoot)
{
    Ref<Scrollbar> bar = AddBar("Bar", Scrollbar::Direction::BottomToTop);
    scroll->set_verticalScrollbar(bar);
    PlayTouches(Drag(250, 150), 4);
    float overshoot = -content->anchoredPosition().y;
    ASSERT_GT(overshoot, 40);
    // With an overshoot of about 46.5, only 253.5 units of the view still show content, so the
    // size is 253.5 / 900 = 0.28 instead of 1 / 3.
    EXPECT_NEAR(bar->size(), (300 - overshoot) / 900, 1e-4f);
    // Above its top, the content reads past 1.
    EXPECT_GT(scroll->verticalNormalizedPosition(), 1.0f);
    // The bar's own value stops at 1 while the scroll rect's position reads about (600 + 46.5) /
    // 600 = 1.08.
    EXPECT_EQ(bar->value(), 1.0f);
    // The first of these frames lifts the finger; the rest let the spring bring the handle back to
    // full size.
    PlayFrames(16);
    EXPECT_NEAR(bar->size(), 1.0f / 3.0f, 1e-3f);
}

TEST_F(ScrollRectTest, TheValueEventIsRaisedOncePerFrameOfChange)
{
    // Starting mid-range, five frames at 600 units per second cover at most 100 units, so no edge
    // interferes.
    content->set_anchoredPosition({0, 300});
    scroll->set_velocity({0, 600});
    PlayFrames(5);
    EXPECT_EQ(Events(), 5u);
    scroll->StopMovement();
    // Lets any event still due for the last coasting step pass before the log is emptied.
    PlayFrames(1);
    ControlListener::log.clear();
    PlayFrames(4);
    EXPECT_EQ(Events(), 0u);
}

TEST_F(ScrollRectTest, TheWheelMovesAOneAxisViewByEitherComponent)
{
    scroll->set_horizontal(false);
    content->set_anchoredPosition({0, 100});
    // A positive wheel y lowers the content's y: 100 - 1 = 99.
    Wheel({0, 1});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 99);
    // With the horizontal axis off, the larger component drives the vertical one. The x of 2 beats
    // the y of 1 and is added without the sign flip: 99 + 2 = 101.
    Wheel({2, 1});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 101);
    scroll->set_scrollSensitivity(10);
    // The sensitivity multiplies the step: 101 + 1 * 10 = 111.
    Wheel({0, -1});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 111);
    EXPECT_EQ(content->anchoredPosition().x, 0.0f);
}

TEST_F(ScrollRectTest, ContentAsTallAsTheViewHasNothingToScroll)
{
    // Nothing is hidden, so the ratio of scrolled to hidden length would be 0 / 0. The position
    // must still be a real end of the range, and either end is accepted.
    content->set_sizeDelta({300, 300});
    Ref<Scrollbar> bar = AddBar("Bar", Scrollbar::Direction::BottomToTop);
    scroll->set_verticalScrollbar(bar);
    scroll->set_velocity({0, 1});
    PlayFrames(2);
    float position = scroll->verticalNormalizedPosition();
    EXPECT_TRUE(position == 0.0f || position == 1.0f) << position;
    EXPECT_EQ(bar->size(), 1.0f);
}

TEST_F(ScrollRectTest, ScrollbarsFollowTheContentAndMoveIt)
{
    Ref<Scrollbar> bar = AddBar("Bar", Scrollbar::Direction::BottomToTop);
    scroll->set_verticalScrollbar(bar);
    // Re-enabling queues the scroll rect's layout pass, which sizes its bars.
    scroll->set_enabled(false);
    scroll->set_enabled(true);
    PlayFrames(1);
    // 300 of 900 visible, at the top.
    EXPECT_NEAR(bar->size(), 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(bar->value(), 1.0f, 1e-5f);
    // The link also works in the other direction: value 0 is the bottom, which puts the content at
    // its limit of 600.
    bar->set_value(0);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
    // A scrollbar destroyed while assigned is skipped.
    DivivUvozev::Object::DestroyImmediate(bar->gameObject());
    // Coasting from 600 towards the top changes the content each frame, so the scroll rect updates
    // while its assigned bar is gone.
    scroll->set_velocity({0, -300});
    PlayFrames(3);
    // Disabling and enabling must also cope with the missing bar.
    scroll->set_enabled(false);
    scroll->set_enabled(true);
    EXPECT_EQ(ConsoleCount("Exception"), 0u) << Console();
}

TEST_F(ScrollRectTest, TheNormalizedPositionPlacesTheEdgesAndIgnoresTinyMoves)
{
    // Gives both axes 600 hidden units: x runs from 0 to -600 and y from 0 to 600.
    content->set_sizeDelta({900, 900});
    content->set_anchoredPosition({-200, 200});
    scroll->set_velocity({50, 50});
    scroll->set_normalizedPosition({0, 1});
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    // Placing the content ends the coasting on both axes.
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));

    scroll->set_velocity({50, 50});
    // Asks for a move of 600 / 60000 = 0.01 units. That is too small to apply, so position and
    // velocity both stay as they were.
    scroll->set_normalizedPosition({1.0f / 60000, 1});
    EXPECT_EQ(content->anchoredPosition().x, 0.0f);
    EXPECT_EQ(scroll->velocity().x, 50.0f);
    // Position 1 is the right end, so x goes to -600 and only now does its velocity drop to 0.
    scroll->set_horizontalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().x, -600, 1e-3f);
    EXPECT_EQ(scroll->velocity().x, 0.0f);
}

TEST_F(ScrollRectTest, WithoutContentNothingMoves)
{
    // The fixture keeps its own reference to the old content, so the test can see that the calls
    // below leave it alone.
    scroll->set_content(nullptr);
    scroll->set_normalizedPosition({0.5f, 0.5f});
    Wheel({0, 3});
    PlayTouches(Drag(250, 150), 4);
    EXPECT_FALSE(scroll->IsActive());
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(ConsoleCount("Exception"), 0u) << Console();
}

TEST_F(ScrollRectTest, NaNFromAScriptNeverReachesTheContent)
{
    content->set_anchoredPosition({0, 100});
    // NaN is fed in through three setters in turn: the position, the velocity and the elasticity.
    scroll->set_normalizedPosition({NAN, NAN});
    scroll->set_velocity({0, NAN});
    PlayFrames(2);
    scroll->set_elasticity(NAN);
    // Puts the content past its top edge, so the elastic spring has to run with the NaN
    // elasticity.
    content->set_anchoredPosition({0, -50});
    PlayFrames(2);
    EXPECT_FALSE(std::isnan(content->anchoredPosition().y));
    EXPECT_FALSE(std::isnan(content->localPosition().y));
}

TEST_F(ScrollRectTest, ADragWhosePointCannotBeMappedDoesNotMove)
{
    content->set_anchoredPosition({0, 100});
    // Behind the start of the overlay's screen ray (z -100), the view's plane is never met.
    DivivUvozev::Vector3 at = view->transform()->localPosition();
    view->transform()->set_localPosition({at.x, at.y, -200});
    // The events go straight to the view's handlers, so the drag begins although its point has no
    // place on the plane.
    Ref<PointerEventData> data = MakeRef<PointerEventData>(system);
    data->position = {150, 150};
    ExecuteEvents::Execute(view, data, ExecuteEvents::beginDragHandler());
    data->position = {150, 50};
    ExecuteEvents::Execute(view, data, ExecuteEvents::dragHandler());
    // The pointer moved 100 units, but a point that cannot be mapped gives no distance to follow.
    EXPECT_EQ(content->anchoredPosition(), Vector2(0, 100));
}

TEST_F(ScrollRectTest, AListenerThatDisablesItsScrollRectEndsCleanly)
{
    // Runs inside the value event, so the scroll rect is disabled in the middle of its own update.
    // The first event is therefore the only one in three frames.
    listener->during = [this] { scroll->set_enabled(false); };
    scroll->set_velocity({0, 300});
    PlayFrames(3);
    EXPECT_EQ(Events(), 1u);
    // Goes further: the whole view, scroll rect included, is destroyed while its event is still
    // being raised.
    listener->during = [this] { DivivUvozev::Object::DestroyImmediate(view); };
    scroll->set_enabled(true);
    scroll->set_velocity({0, 300});
    PlayFrames(3);
    // The reference is still held, but it compares equal to null once its object is destroyed.
    EXPECT_EQ(scroll, nullptr);
    EXPECT_EQ(ConsoleCount("Exception"), 0u) << Console();
}
} // namespace UITesting
