// The scrollbar: steps, size, handle anchors in each direction, paging
// towards a held finger, the drag that ends paging, the keyboard step, and
// NaN and destroyed inputs.
#include <cmath>
#include "ScriptAPI/EventSystems/ExecuteEvents.h"
#include "ScriptAPI/UI/Controls/Scrollbar.h"
#include "ScriptAPI/UI/Controls/Tests/ControlsTestFixture.h"

namespace UITesting
{
namespace
{
using DivivUvozev::RectTransform;
using DivivUvozev::Vector2;
using DivivUvozev::EventSystems::AxisEventData;
using DivivUvozev::EventSystems::ExecuteEvents;
using DivivUvozev::EventSystems::MoveDirection;
using DivivUvozev::EventSystems::PointerEventData;
using DivivUvozev::UI::Scrollbar;

// Holds the track at screen y 150 of a 200-high vertical bar for 10 frames.
constexpr const char* kHoldTrack = "touch 0 0 began 10 150\ntouch 10 0 ended 10 150\n";
} // namespace

// Holds one scrollbar with the usual chain of bar, sliding area and handle. The direction stays at
// its default, which runs along x, until a test sets another.
class ScrollbarTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        PlayTouches("touch 0 9 began 399 1\ntouch 1 9 ended 399 1\n", 2);
        // A vertical bar 20 x 200 at the bottom-left; its handle fills its sliding area.
        bar = AddControl<Scrollbar>("B", 0, 0, 20, 200);
        Ref<DivivUvozev::GameObject> area = NewRectObject("Sliding Area", bar->gameObject());
        Stretch(As<RectTransform>(area->transform()));
        Ref<DivivUvozev::GameObject> handleObject = NewRectObject("Handle", area);
        handle = As<RectTransform>(handleObject->transform());
        Stretch(handle);
        handleObject->AddComponent<DivivUvozev::UI::Image>();
        // From here on the bar writes the handle's anchors; the tests read them back to learn
        // where the handle is.
        bar->set_handleRect(handle);
        listener = NewListener("B");
        bar->onValueChanged()->AddListener(listener->Bind("FloatChanged"));
        UpdateCanvas();
    }
    // Makes the rect follow its anchors exactly. Anchor fractions can then be read as fractions of
    // the parent's length.
    static void Stretch(const Ref<RectTransform>& rect)
    {
        rect->set_anchorMin({0, 0});
        rect->set_anchorMax({1, 1});
        rect->set_sizeDelta({0, 0});
    }
    void Move(MoveDirection direction)
    {
        Ref<AxisEventData> data = MakeRef<AxisEventData>(system);
        data->set_moveDir(direction);
        ExecuteEvents::Execute(bar->gameObject(), data, ExecuteEvents::moveHandler());
    }
    // Compares the handle's anchors along one axis, 0 for x and 1 for y, as fractions of the
    // track.
    void ExpectHandleSpan(float from, float to, int axis)
    {
        EXPECT_NEAR(handle->anchorMin()[axis], from, 1e-6f);
        EXPECT_NEAR(handle->anchorMax()[axis], to, 1e-6f);
    }

    Ref<Scrollbar> bar;
    Ref<RectTransform> handle;
    Ref<ControlListener> listener;
};

TEST_F(ScrollbarTest, ANewScrollbarIsAtOneWithAFifthSizedHandleAndNoSteps)
{
    EXPECT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(bar->size(), 0.2f);
    EXPECT_EQ(bar->numberOfSteps(), 0);
    // Sizes above 1 are clamped to 1, and a NaN leaves the last good size in place.
    bar->set_size(1.5f);
    EXPECT_EQ(bar->size(), 1.0f);
    bar->set_size(NAN);
    EXPECT_EQ(bar->size(), 1.0f);
}

TEST_F(ScrollbarTest, StepsRoundTheReportedValueAndSetTheKeyboardStep)
{
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1. For 0.3, 0.3 * 4 = 1.2 rounds to 1, so 0.25 is
    // reported while m_Value keeps the raw 0.3.
    bar->set_numberOfSteps(5);
    ControlListener::log.clear();
    bar->set_value(0.3f);
    EXPECT_EQ(bar->m_Value, 0.3f);
    EXPECT_EQ(bar->value(), 0.25f);
    EXPECT_EQ(ControlListener::log, "B:0.25 ");
    // The handle follows the rounded value: it starts at 0.25 * (1 - 0.2) = 0.2 and is 0.2 long.
    ExpectHandleSpan(0.2f, 0.4f, 0);
    bar->set_direction(Scrollbar::Direction::LeftToRight);
    // One key press moves by 1 / (5 - 1) = 0.25.
    Move(MoveDirection::Right);
    EXPECT_EQ(bar->value(), 0.5f);

    struct Case
    {
        int32_t steps;
        float expected;
    };
    // With 0 or 1 steps there is no step length to derive, as 1 / (1 - 1) would divide by zero.
    // The key then moves the value by 0.1.
    for (Case c : {Case{0, 0.6f}, Case{1, 0.6f}})
    {
        bar->set_numberOfSteps(c.steps);
        bar->set_value(0.5f);
        Move(MoveDirection::Right);
        EXPECT_FLOAT_EQ(bar->value(), c.expected) << c.steps;
    }
}

TEST_F(ScrollbarTest, HandleSpansAlongTheAxisInEachDirection)
{
    struct Case
    {
        Scrollbar::Direction direction;
        float value, from, to;
        int axis;
    };
    // The size is 0.2, so the handle starts at value * 0.8, measured from the far end in the
    // reversed directions. At value 0 TopToBottom therefore spans 0.8 to 1. At 0.5 a direction and
    // its reverse look the same, so the rows at the ends tell them apart.
    const Case cases[] = {
        {Scrollbar::Direction::BottomToTop, 0.5f, 0.4f, 0.6f, 1},
        {Scrollbar::Direction::TopToBottom, 0.5f, 0.4f, 0.6f, 1},
        {Scrollbar::Direction::TopToBottom, 0, 0.8f, 1, 1},
        {Scrollbar::Direction::BottomToTop, 0, 0, 0.2f, 1},
        {Scrollbar::Direction::RightToLeft, 1, 0, 0.2f, 0},
        {Scrollbar::Direction::LeftToRight, 1, 0.8f, 1, 0},
    };
    for (const Case& c : cases)
    {
        bar->set_direction(c.direction);
        bar->set_value(c.value);
        ExpectHandleSpan(c.from, c.to, c.axis);
        // Across the axis the handle fills the track.
        EXPECT_EQ(handle->anchorMin()[1 - c.axis], 0.0f);
        EXPECT_EQ(handle->anchorMax()[1 - c.axis], 1.0f);
    }
}

TEST_F(ScrollbarTest, HoldingTheTrackPagesTowardsTheFingerUntilTheHandleCoversIt)
{
    struct Case
    {
        Scrollbar::Direction direction;
        float start;
        const char* log;
        float end;
    };
    // The finger is at 150 / 200 = 0.75 of the track, and each page moves the value by the size,
    // 0.2. Going up, value 0.6 spans 0.48 to 0.68 and misses the finger, while 0.8 spans 0.64 to
    // 0.84 and covers it, so paging stops there. Reversed, 0.2 gives the same span.
    const Case cases[] = {
        {Scrollbar::Direction::BottomToTop, 0, "B:0.2 B:0.4 B:0.6 B:0.8 ", 0.8f},
        {Scrollbar::Direction::TopToBottom, 1, "B:0.8 B:0.6 B:0.4 B:0.2 ", 0.2f},
    };
    for (const Case& c : cases)
    {
        bar->set_direction(c.direction);
        bar->set_value(c.start);
        // Setting the direction and start value may raise events of its own, which do not belong
        // to the paging.
        ControlListener::log.clear();
        // The finger stays down for more frames than the four pages need, so the log also shows
        // that paging does not overrun.
        PlayTouches(kHoldTrack, 11);
        EXPECT_EQ(ControlListener::log, c.log) << int(c.direction);
        EXPECT_NEAR(bar->value(), c.end, 1e-6f);
    }
}

TEST_F(ScrollbarTest, StartingADragEndsThePaging)
{
    bar->set_direction(Scrollbar::Direction::BottomToTop);
    bar->set_value(0);
    ControlListener::log.clear();
    // The first page comes with the press, the next at the end of its frame.
    PlayTouches(kHoldTrack, 1);
    EXPECT_EQ(ControlListener::log, "B:0.2 B:0.4 ");
    Ref<PointerEventData> drag = MakeRef<PointerEventData>(system);
    // The finger is still down, and at 0.4 the handle spans 0.32 to 0.52, short of the finger at
    // 0.75. Without this drag event the paging would go on.
    ExecuteEvents::Execute(bar->gameObject(), drag, ExecuteEvents::beginDragHandler());
    PlayFrames(5);
    EXPECT_EQ(ControlListener::log, "B:0.2 B:0.4 ");
}

TEST_F(ScrollbarTest, DraggingTheHandleMovesTheValueWithTheFinger)
{
    bar->set_direction(Scrollbar::Direction::BottomToTop);
    bar->set_value(0);
    // Lays out the handle at its new place, so the touch below lands on it and not on the bare
    // track.
    UpdateCanvas();
    ControlListener::log.clear();
    // The handle spans y 0 to 40; grabbed at its centre and pulled up 80 units:
    // the free length is 160, so the value is 0.5.
    PlayTouches("touch 0 0 began 10 280\ntouch 1 0 moved 10 240\ntouch 2 0 moved 10 200\ntouch 3 0 ended 10 200\n", 4);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-6f);
    // A handle that fills the track leaves nothing to drag.
    bar->set_size(1);
    float before = bar->value();
    PlayTouches("touch 0 0 began 10 150\ntouch 1 0 moved 10 100\ntouch 2 0 ended 10 100\n", 3);
    EXPECT_EQ(bar->value(), before);
}

TEST_F(ScrollbarTest, NaNAndADestroyedHandleChangeNothingHarmful)
{
    bar->set_value(0.5f);
    ControlListener::log.clear();
    // A NaN is dropped before it reaches the value, the event or the handle's anchors.
    bar->set_value(NAN);
    EXPECT_EQ(bar->value(), 0.5f);
    EXPECT_EQ(ControlListener::log, "");
    EXPECT_FALSE(std::isnan(handle->anchorMin().y));

    DivivUvozev::Object::DestroyImmediate(handle->gameObject());
    // The value and its event do not depend on the handle: both still work after it is destroyed.
    bar->set_value(0.25f);
    EXPECT_EQ(ControlListener::log, "B:0.25 ");
    // Paging compares the finger with the handle, so a press on the track must also cope with the
    // handle being gone.
    PlayTouches(kHoldTrack, 4);
    bar->set_enabled(false);
    bar->set_enabled(true);
    EXPECT_EQ(ConsoleCount("Exception"), 0u);
}
} // namespace UITesting
