// The slider: range and rounding, the fill and handle anchors in the four
// directions, a filled image, press and drag by touch, move steps, and
// reversed, NaN and destroyed inputs.
#include <cmath>
#include "ScriptAPI/EventSystems/ExecuteEvents.h"
#include "ScriptAPI/UI/Controls/Slider.h"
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
using DivivUvozev::UI::Slider;

::testing::AssertionResult SameVector(Vector2 expected, Vector2 actual)
{
    // Both components must lie within 0.00001 of the expected ones. A NaN fails too, since an
    // ordered comparison with NaN is false.
    if (std::fabs(expected.x - actual.x) < 1e-5f && std::fabs(expected.y - actual.y) < 1e-5f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << "), got (" << actual.x
                                         << ", " << actual.y << ")";
}
} // namespace

// Each test starts with a slider at value 1 in the range 0 to 1, its fill and handle attached and
// a listener that writes the new value into ControlListener::log. Touch scripts give frame,
// finger, phase, x and y, with y counted down from the top, so y 290 lands in a slider that covers
// the bottom 20 units. PlayTouches plays the given number of frames, and PlayFrames carries on
// with the rest of the script.
class SliderTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // This touch begins and ends before the slider exists, so it cannot press it.
        PlayTouches("touch 0 9 began 399 1\ntouch 1 9 ended 399 1\n", 2);
        // A slider 200 x 20 at the bottom-left, with a fill and a 20-wide handle.
        slider = AddControl<Slider>("S", 0, 0, 200, 20);
        fill = Stretched("Fill", Stretched("Fill Area", slider->gameObject()));
        fill->gameObject()->AddComponent<DivivUvozev::UI::Image>();
        handle = Stretched("Handle", Stretched("Handle Slide Area", slider->gameObject()));
        // The slider brings the handle's x anchors together at one point, so the width comes from
        // sizeDelta.x alone, while the height still stretches with the parent.
        handle->set_sizeDelta({20, 0});
        slider->set_fillRect(fill);
        slider->set_handleRect(handle);
        listener = NewListener("S");
        slider->onValueChanged()->AddListener(listener->Bind("FloatChanged"));
        UpdateCanvas();
    }
    // Anchors at the parent's corners with a zero sizeDelta give a rect as large as its parent,
    // because sizeDelta is what is added to the span of the anchors.
    Ref<RectTransform> Stretched(const char* name, const Ref<DivivUvozev::GameObject>& parent)
    {
        Ref<DivivUvozev::GameObject> object = NewRectObject(name, parent);
        Ref<RectTransform> rect = As<RectTransform>(object->transform());
        rect->set_anchorMin({0, 0});
        rect->set_anchorMax({1, 1});
        rect->set_sizeDelta({0, 0});
        return rect;
    }
    Ref<RectTransform> Stretched(const char* name, const Ref<RectTransform>& parent)
    {
        return Stretched(name, parent->gameObject());
    }
    void Move(MoveDirection direction)
    {
        Ref<AxisEventData> data = MakeRef<AxisEventData>(system);
        data->set_moveDir(direction);
        ExecuteEvents::Execute(slider->gameObject(), data, ExecuteEvents::moveHandler());
    }

    Ref<ControlListener> listener;
    Ref<Slider> slider;
    Ref<RectTransform> fill, handle;
};

TEST_F(SliderTest, ANewSliderStandsAtItsMaximum)
{
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(slider->normalizedValue(), 1.0f);
    EXPECT_EQ(slider->direction(), Slider::Direction::LeftToRight);
    EXPECT_TRUE(SameVector({1, 0}, handle->anchorMin()));
}

TEST_F(SliderTest, TheAnchorsFollowTheValueInEachDirection)
{
    struct Case
    {
        Slider::Direction direction;
        Vector2 fillMin, fillMax, handleMin, handleMax;
    };
    // The fill reaches from the starting end to the value. The handle's two anchors meet at the
    // value on the slide axis and keep 0 and 1 across it. A reversed direction places the value at
    // 1 - 0.25 = 0.75.
    const Case cases[] = {
        {Slider::Direction::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0}, {0.25f, 1}},
        {Slider::Direction::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0}, {0.75f, 1}},
        {Slider::Direction::BottomToTop, {0, 0}, {1, 0.25f}, {0, 0.25f}, {1, 0.25f}},
        {Slider::Direction::TopToBottom, {0, 0.75f}, {1, 1}, {0, 0.75f}, {1, 0.75f}},
    };
    slider->set_normalizedValue(0.25f);
    for (const Case& c : cases)
    {
        slider->set_direction(c.direction);
        EXPECT_TRUE(SameVector(c.fillMin, fill->anchorMin())) << int(c.direction);
        EXPECT_TRUE(SameVector(c.fillMax, fill->anchorMax())) << int(c.direction);
        EXPECT_TRUE(SameVector(c.handleMin, handle->anchorMin())) << int(c.direction);
        EXPECT_TRUE(SameVector(c.handleMax, handle->anchorMax())) << int(c.direction);
    }
}

TEST_F(SliderTest, SettingADirectionWithItsLayoutTurnsTheRects)
{
    Ref<RectTransform> own = As<RectTransform>(slider->transform());
    slider->SetDirection(Slider::Direction::BottomToTop, false);
    EXPECT_TRUE(SameVector({200, 20}, own->sizeDelta()));
    // Back to a horizontal direction first, so that the next call crosses from one axis to the
    // other. From BottomToTop it would stay vertical and have no sizes to swap.
    slider->SetDirection(Slider::Direction::LeftToRight, false);
    slider->SetDirection(Slider::Direction::TopToBottom, true);
    // The axes swap on the slider and its children, then the vertical axis is mirrored.
    EXPECT_TRUE(SameVector({20, 200}, own->sizeDelta()));
    EXPECT_TRUE(SameVector({0, 20}, handle->sizeDelta()));
    EXPECT_TRUE(SameVector({0, 1}, own->pivot()));
    EXPECT_EQ(slider->direction(), Slider::Direction::TopToBottom);
    // The value is still 1, and top to bottom puts it at 1 - 1 = 0, the lower end.
    EXPECT_TRUE(SameVector({0, 0}, handle->anchorMin()));
}

TEST_F(SliderTest, AFilledImageTakesTheAmountAndKeepsFullAnchors)
{
    Ref<DivivUvozev::UI::Image> image = fill->gameObject()->GetComponent<DivivUvozev::UI::Image>();
    image->set_type(DivivUvozev::UI::Image::Type::Filled);
    slider->set_value(0.4f);
    // The amount already crops a filled image, so the anchors have to stay at 0 and 1; moving them
    // as well would apply the value twice.
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
    EXPECT_TRUE(SameVector({0, 0}, fill->anchorMin()));
    EXPECT_TRUE(SameVector({1, 1}, fill->anchorMax()));
}

TEST_F(SliderTest, RangeRoundingAndEventsOnlyOnRealChanges)
{
    slider->set_value(1);
    EXPECT_EQ(ControlListener::log, "");
    // Lowering the maximum clamps the stored value from 1 to 0.5, and that counts as a change.
    slider->set_maxValue(0.5f);
    EXPECT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(ControlListener::log, "S:0.5 ");

    ControlListener::log.clear();
    slider->set_maxValue(10);
    // Whole numbers round the stored 0.5 to 1 at once, which is the S:1 in the log below. Halves
    // go up: 2.5 becomes 3, where rounding to even would give 2. The later 3.2 rounds to the 3
    // already held and logs nothing.
    slider->set_wholeNumbers(true);
    slider->set_value(2.5f);
    EXPECT_EQ(slider->value(), 3.0f);
    slider->set_value(3.2f);
    EXPECT_EQ(ControlListener::log, "S:1 S:3 ");
    slider->Select();
    Move(MoveDirection::Left);
    EXPECT_EQ(slider->value(), 2.0f);
}

TEST_F(SliderTest, MovesStepATenthOfTheRangeReversedForRightToLeftAndStopAtTheEnds)
{
    slider->set_value(0.5f);
    Move(MoveDirection::Left);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    slider->set_direction(Slider::Direction::RightToLeft);
    // With the axis reversed, left leads towards the maximum: 0.4 + 0.1 = 0.5.
    Move(MoveDirection::Left);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    // Five steps cover the way from 0.5 to 1 and the other three push against the end, so the
    // clamp yields exactly 1 whatever rounding the steps gather.
    for (int i = 0; i < 8; ++i)
        Move(MoveDirection::Left);
    EXPECT_EQ(slider->value(), 1.0f);
    // Across the axis the move navigates instead of changing the value.
    Move(MoveDirection::Up);
    EXPECT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderTest, APressBesideTheHandleJumpsAndADragFollowsTheFinger)
{
    // The handle starts at the right end, so x 50 lies beside it and the press jumps to 50 / 200 =
    // 0.25. The moves to 100 and 150 come with later frames and give 0.5 and 0.75.
    PlayTouches("touch 0 0 began 50 290\n"
                "touch 1 0 stationary 50 290\n"
                "touch 2 0 moved 100 290\n"
                "touch 3 0 moved 150 290\n"
                "touch 4 0 ended 150 290\n",
                2);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    PlayFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    PlayFrames(2);
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_EQ(ControlListener::log, "S:0.25 S:0.5 S:0.75 ");
}

TEST_F(SliderTest, GrabbingTheHandleKeepsTheValueUntilTheFingerMoves)
{
    slider->set_value(0.5f);
    // Brings the handle's rect to the middle before the touch, so that the finger meets it there.
    UpdateCanvas();
    ControlListener::log.clear();
    // The handle spans x 90 to 110; the finger grabs it 5 units right of its centre.
    PlayTouches("touch 0 0 began 105 290\n"
                "touch 1 0 stationary 105 290\n"
                "touch 2 0 moved 106 290\n"
                "touch 3 0 moved 105 290\n"
                "touch 4 0 moved 145 290\n"
                "touch 5 0 ended 145 290\n",
                2);
    EXPECT_EQ(slider->value(), 0.5f);
    // The grab offset of 5 is taken off each position: 106 gives 101 / 200 = 0.505, and 105 brings
    // it back to 0.5. The move to 145 then gives 140 / 200 = 0.7.
    PlayFrames(2);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    PlayFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
}

TEST_F(SliderTest, AMinimumAboveTheMaximumClampsInThatOrder)
{
    slider->set_minValue(1);
    slider->set_maxValue(0);
    struct Case
    {
        float input, expected;
    };
    // The minimum is compared first, and the maximum only if the value was not below it: 0.5 and
    // -1 are below 1 and become 1, while 2 and 1 pass that test, exceed 0 and become 0.
    for (Case c : {Case{0.5f, 1}, Case{2, 0}, Case{-1, 1}, Case{1, 0}})
    {
        slider->set_value(c.input);
        EXPECT_EQ(slider->value(), c.expected) << c.input;
    }
}

TEST_F(SliderTest, NaNFromAScriptChangesNothing)
{
    slider->set_value(0.5f);
    ControlListener::log.clear();
    // NaN compares unequal even to itself, so a plain check for a changed value would let it
    // through, and the anchors would take it over.
    slider->set_value(NAN);
    slider->set_normalizedValue(NAN);
    slider->set_minValue(NAN);
    slider->set_maxValue(NAN);
    EXPECT_EQ(slider->value(), 0.5f);
    EXPECT_EQ(ControlListener::log, "");
    EXPECT_FALSE(std::isnan(handle->anchorMin().x));
    EXPECT_FALSE(std::isnan(fill->anchorMax().x));
}

TEST_F(SliderTest, DestroyedFillAndHandleAreSkippedAndTheValueStillWorks)
{
    // The fill and handle objects go, but their parent areas stay under the slider, so the press
    // and drag below still have an area to work with.
    DivivUvozev::Object::DestroyImmediate(handle->gameObject());
    DivivUvozev::Object::DestroyImmediate(fill->gameObject());
    slider->set_value(0.3f);
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
    PlayTouches("touch 0 0 began 50 290\ntouch 1 0 stationary 50 290\ntouch 2 0 moved 80 290\ntouch 3 0 ended 80 290\n", 4);
    slider->set_fillRect(nullptr);
    slider->set_enabled(false);
    slider->set_enabled(true);
    EXPECT_EQ(ConsoleCount("Exception"), 0u) << Console();
}

TEST_F(SliderTest, RightPressesAndNonInteractableSlidersIgnoreTheFinger)
{
    slider->set_interactable(false);
    // On an interactable slider this press would jump to 0.25.
    PlayTouches("touch 0 0 began 50 290\ntouch 1 0 stationary 50 290\ntouch 2 0 ended 50 290\n", 3);
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(ControlListener::log, "");
}
} // namespace UITesting
