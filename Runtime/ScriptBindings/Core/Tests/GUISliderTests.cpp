// Sliders and scrollbars as OnGUI code meets them: presses, drags and
// releases through the engine's OnGUI driver, paging and arrow steps timed
// on a calendar the test moves.
#include <cmath>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/ScriptBindings/Core/Tests/GUIFrameTest.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/SliderHandler.h"

namespace BindingsTests
{
namespace
{
using S::GUI;
using S::GUIStyle;

// 110 pixels wide at x 20; a thumb of 10 pixels (its padding) leaves one
// pixel per value unit over the range 0..100.
const S::Rect kTrack{20, 10, 110, 20};

double gSeconds = 0;
double CalendarSeconds() { return gSeconds; }
constexpr int64_t kCalendarStart = 638000000000000000;

class GUISliderTest : public GUIFrameTest
{
protected:
    void SetUp() override
    {
        GUIFrameTest::SetUp();
        gSeconds = 0;
        ScriptRuntime::SetCalendarClock(kCalendarStart, &CalendarSeconds);
        skin = S::ScriptableObject::CreateInstance<S::GUISkin>();
        skin->Apply();
        track = MakeRef<GUIStyle>();
        thumb = MakeRef<GUIStyle>();
        thumb->set_padding(MakeRef<S::RectOffset>(5, 5, 0, 0));
        behaviour = &NewGUIScript();
    }
    void TearDown() override
    {
        ScriptRuntime::ClearCalendarClock();
        S::Object::DestroyImmediate(skin);
        skin = nullptr;
        GUIFrameTest::TearDown();
    }
    // One pass of type at mouse x (y inside the track) running body.
    void Pass(int type, float x, const std::function<void()>& body)
    {
        GUIScript::body = [&] {
            GUI::set_skin(skin);
            body();
        };
        Run(*behaviour, type, {x, 15});
    }
    float Slide(int type, float x, float value, float start = 0, float end = 100, float size = 0)
    {
        float result = value;
        Pass(type, x, [&] { result = GUI::Slider(kTrack, value, size, start, end, track, thumb, true, 42); });
        return result;
    }
    static float ThumbX(float value, float start, float end, Ref<GUIStyle> track, Ref<GUIStyle> thumb)
    {
        return S::SliderHandler(kTrack, value, 0, start, end, track, thumb, true, 42).ThumbRect().x();
    }

    Ref<S::GUISkin> skin;
    Ref<GUIStyle> track, thumb;
    MonoBehaviour* behaviour = nullptr;
};

TEST_F(GUISliderTest, ThumbSitsByValueAndReversedRangesRunRightToLeft)
{
    struct Case
    {
        float value, start, end, x;
    };
    const Case cases[] = {
        {50, 0, 100, 70},  {0, 0, 100, 20},   {100, 0, 100, 120}, {150, 0, 100, 120},  // clamped to the end
        {100, 100, 0, 20}, {0, 100, 0, 120}, {50, 100, 0, 70},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ThumbX(c.value, c.start, c.end, track, thumb), c.x) << c.value << " in " << c.start << ".." << c.end;
}

TEST_F(GUISliderTest, PressesJumpGrabOrMissAndDragsFollowThePointer)
{
    struct Step
    {
        int type;
        float x;
        float result;
    };
    struct Case
    {
        const char* name;
        float start, end, value;
        std::vector<Step> steps;
        int hotAfter;  // 0: released or never taken
    };
    const Case cases[] = {
        // The thumb (70..80) centres on a trough press at 100, then drags.
        {"jump", 0, 100, 50, {{InputEvent::kMouseDown, 100, 75}, {InputEvent::kMouseDrag, 110, 85}, {InputEvent::kMouseUp, 110, 85}}, 0},
        // 80.5 misses the 10-pixel thumb but is inside its 12-pixel grab area: no jump.
        {"grab", 0, 100, 50, {{InputEvent::kMouseDown, 80.5f, 50}, {InputEvent::kMouseDrag, 90.5f, 60}}, 42},
        {"reversed", 100, 0, 100, {{InputEvent::kMouseDown, 25, 100}, {InputEvent::kMouseDrag, 35, 90}}, 42},
        {"outside", 0, 100, 50, {{InputEvent::kMouseDown, 5, 50}, {InputEvent::kMouseDrag, 60, 50}}, 0},
        {"empty range", 30, 30, 30, {{InputEvent::kMouseDown, 60, 30}, {InputEvent::kMouseDrag, 90, 30}, {InputEvent::kRepaint, 90, 30}}, 0},
    };
    for (const Case& c : cases)
    {
        S::GUIUtility::set_hotControl(0);
        float value = c.value;
        for (const Step& step : c.steps)
        {
            value = Slide(step.type, step.x, value, c.start, c.end);
            EXPECT_FLOAT_EQ(value, step.result) << c.name << " at " << step.x;
        }
        EXPECT_EQ(S::GUIUtility::hotControl(), c.hotAfter) << c.name;
    }
    EXPECT_EQ(console->CountContaining("Exception"), 0u) << Console();
}

TEST_F(GUISliderTest, BadNumbersNeverReachTheValue)
{
    // NaN starts from the lower end; a thumb wider than the track and an
    // empty range answer finite values on presses, drags and repaints.
    EXPECT_FLOAT_EQ(Slide(InputEvent::kRepaint, 60, NAN), 0);
    thumb->set_padding(MakeRef<S::RectOffset>(100, 100, 0, 0));
    for (int type : {InputEvent::kMouseDown, InputEvent::kMouseDrag, InputEvent::kRepaint, InputEvent::kMouseUp})
        EXPECT_TRUE(std::isfinite(Slide(type, 60, 40))) << type;
    for (int type : {InputEvent::kMouseDown, InputEvent::kMouseDrag, InputEvent::kRepaint})
        EXPECT_FLOAT_EQ(Slide(type, 60, 7, 7, 7), 7) << type;
}

TEST_F(GUISliderTest, TroughPressPagesAtOnceThenAfter250msThenEvery30msUntilTheThumbReachesThePointer)
{
    // A scrollbar of visible size 10: the thumb is 20 pixels, a page is 9.
    float value = Slide(InputEvent::kMouseDown, 120, 0, 0, 100, 10);
    EXPECT_FLOAT_EQ(value, 9);
    struct Tick
    {
        double seconds;
        float value;
    };
    const Tick ticks[] = {{0.1, 9},   {0.24, 9},  {0.25, 18}, {0.27, 18}, {0.28, 27}, {0.31, 36},
                          {0.34, 45}, {0.37, 54}, {0.40, 63}, {0.43, 72}, {0.46, 81}, {0.49, 81}};
    for (const Tick& tick : ticks)
    {
        gSeconds = tick.seconds;
        value = Slide(InputEvent::kRepaint, 120, value, 0, 100, 10);
        EXPECT_FLOAT_EQ(value, tick.value) << tick.seconds;
    }
    // At 81 the thumb (101..121) covers the pointer: the press ended, nothing moves.
    EXPECT_EQ(S::GUIUtility::hotControl(), 0);
    gSeconds = 1;
    EXPECT_FLOAT_EQ(Slide(InputEvent::kRepaint, 120, value, 0, 100, 10), 81);
    // Paging towards the start stops at the start.
    EXPECT_FLOAT_EQ(Slide(InputEvent::kMouseDown, 21, 5, 0, 100, 10), 0);
}

TEST_F(GUISliderTest, ScrollerClampsToTheVisibleRangeAndArrowsStepByTenAgainstTheDirection)
{
    Ref<GUIStyle> left = MakeRef<GUIStyle>(), right = MakeRef<GUIStyle>();
    static_cast<::GUIStyle*>(left->m_Ptr)->m_FixedWidth = 15;
    static_cast<::GUIStyle*>(right->m_Ptr)->m_FixedWidth = 15;
    auto scroll = [&](int type, float x, float value, float from, float to) {
        float result = value;
        Pass(type, x, [&] { result = GUI::Scroller(kTrack, value, 20, from, to, track, thumb, left, right, true); });
        return result;
    };
    EXPECT_FLOAT_EQ(scroll(InputEvent::kRepaint, 0, 95, 0, 100), 80);
    EXPECT_FLOAT_EQ(scroll(InputEvent::kRepaint, 0, 95, 100, 0), 80);
    EXPECT_FLOAT_EQ(scroll(InputEvent::kRepaint, 0, -5, 100, 0), 0);
    struct Case
    {
        float from, to, x, stepped;
    };
    // A press on an arrow (the right one at 125, the left at 25) steps on the next repaint.
    const Case cases[] = {{0, 100, 125, 40}, {0, 100, 25, 20}, {100, 0, 125, 20}, {100, 0, 25, 40}};
    for (const Case& c : cases)
    {
        GUI::scrollControlID = 0;
        float value = scroll(InputEvent::kMouseDown, c.x, 30, c.from, c.to);
        EXPECT_FLOAT_EQ(value, 30);
        value = scroll(InputEvent::kRepaint, c.x, value, c.from, c.to);
        EXPECT_FLOAT_EQ(value, c.stepped) << c.from << ".." << c.to << " at " << c.x;
        // Held: nothing more until 250 ms have passed.
        gSeconds += 0.1;
        EXPECT_FLOAT_EQ(scroll(InputEvent::kRepaint, c.x, value, c.from, c.to), value);
        gSeconds += 0.2;
        EXPECT_FLOAT_EQ(scroll(InputEvent::kRepaint, c.x, value, c.from, c.to), 2 * c.stepped - 30);
        scroll(InputEvent::kMouseUp, c.x, value, c.from, c.to);
        EXPECT_EQ(GUI::scrollControlID, 0);
    }
}

TEST_F(GUISliderTest, ScrollbarsTakeTheirPartsFromTheSkinByTheStylesName)
{
    Ref<GUIStyle> missing = MakeRef<GUIStyle>();
    missing->set_name(Str("nosuch"));
    float result = -1;
    Pass(InputEvent::kRepaint, 0, [&] { result = GUI::HorizontalScrollbar(kTrack, 50, 10, 0, 100, missing); });
    // The three missing parts are warned about and drawn with the error style.
    EXPECT_FLOAT_EQ(result, 50);
    EXPECT_EQ(console->CountContaining("nosuchthumb"), 1u) << Console();
    EXPECT_EQ(console->CountContaining("nosuchrightbutton"), 1u) << Console();
    console->Clear();
    Pass(InputEvent::kRepaint, 0, [&] { result = GUI::VerticalScrollbar(kTrack, 50, 10, 0, 100); });
    EXPECT_FLOAT_EQ(result, 50);
    EXPECT_EQ(console->CountContaining("Unable to find style"), 0u) << Console();
}

TEST_F(GUISliderTest, SlidersOutsideOnGUIRaise)
{
    EXPECT_EQ(Raised([&] { GUI::Slider(kTrack, 1, 0, 0, 10, track, thumb, true, 1); }), kOutsideOnGUI);
    EXPECT_EQ(Raised([&] { GUI::Scroller(kTrack, 1, 0, 0, 10, track, thumb, track, track, true); }), kOutsideOnGUI);
}
} // namespace
} // namespace BindingsTests
