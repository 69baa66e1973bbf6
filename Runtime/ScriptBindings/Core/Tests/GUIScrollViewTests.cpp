// Scroll views as OnGUI code meets them: which scrollbars a view gets and
// so how far it scrolls, the whole-pixel clip offset, the wheel handed to
// the next pass, and the control IDs kept equal from pass to pass.
#include <string>
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/ScriptBindings/Core/Tests/GUIFrameTest.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIClip.h"
#include "ScriptAPI/IMGUI/GUISkin.h"

namespace BindingsTests
{
namespace
{
using S::GUI;
using S::GUIStyle;
using S::Rect;
using S::Vector2;

const Rect kWindow{0, 0, 100, 100};

class GUIScrollViewTest : public GUIFrameTest
{
protected:
    void SetUp() override
    {
        GUIFrameTest::SetUp();
        skin = S::ScriptableObject::CreateInstance<S::GUISkin>();
        skin->Apply();
        // Scrollbars 15 pixels thick, named so their parts come from the skin.
        horizontal = MakeRef<GUIStyle>();
        horizontal->set_name(Str("horizontalscrollbar"));
        static_cast<::GUIStyle*>(horizontal->m_Ptr)->m_FixedHeight = 15;
        vertical = MakeRef<GUIStyle>();
        vertical->set_name(Str("verticalscrollbar"));
        static_cast<::GUIStyle*>(vertical->m_Ptr)->m_FixedWidth = 15;
        behaviour = &NewGUIScript();
    }
    void TearDown() override
    {
        S::Object::DestroyImmediate(skin);
        skin = nullptr;
        GUIFrameTest::TearDown();
    }
    void Pass(int type, Vector2f mouse, const std::function<void()>& body, Vector2f delta = {0, 0})
    {
        GUIScript::body = [&] {
            GUI::set_skin(skin);
            body();
        };
        InputEvent event;
        event.type = type;
        event.mousePosition = mouse;
        event.delta = delta;
        GetGUIState().SetEvent(event);
        behaviour->DispatchOnGUI(1, 0);
    }
    // One view of a pass: the scroll position it answers and where the view's origin lands on screen.
    Vector2 View(int type, Vector2 scroll, Rect view, bool alwaysH = false, bool alwaysV = false, bool noHorizontal = false,
                 Vector2* origin = nullptr)
    {
        Vector2 result = scroll;
        Pass(type, {50, 50}, [&] {
            result = GUI::BeginScrollView(kWindow, scroll, view, alwaysH, alwaysV, noHorizontal ? GUIStyle::none() : horizontal,
                                          vertical, GUIStyle::none());
            if (origin)
                *origin = S::GUIClip::Unclip(Vector2(0, 0));
            GUI::EndScrollView();
        });
        return result;
    }

    Ref<S::GUISkin> skin;
    Ref<GUIStyle> horizontal, vertical;
    MonoBehaviour* behaviour = nullptr;
};

TEST_F(GUIScrollViewTest, TheBarsAViewNeedsDecideHowFarItScrolls)
{
    struct Case
    {
        const char* name;
        Rect view;
        bool alwaysH, alwaysV, noHorizontal;
        Vector2 scroll, expected;
    };
    const Case cases[] = {
        // Only the vertical bar: x is forced to 0 and y stops at 300 - 100.
        {"tall", {0, 0, 80, 300}, false, false, false, {30, 500}, {0, 200}},
        // The vertical bar leaves 85 pixels for 95: the horizontal bar joins, the clip is 85 x 85.
        {"tall and a little wide", {0, 0, 95, 300}, false, false, false, {30, 500}, {10, 215}},
        // Both bars shown over a small view hold the position at 0, never below.
        {"always both", {0, 0, 50, 50}, true, true, false, {30, 30}, {0, 0}},
        // No horizontal bar: no room taken, x stays within the view's overhang.
        {"wide without its bar", {0, 0, 300, 50}, false, false, true, {500, 30}, {200, 0}},
        {"fits", {0, 0, 60, 60}, false, false, false, {-5, 7}, {0, 0}},
    };
    for (const Case& c : cases)
    {
        const Vector2 got = View(InputEvent::kRepaint, c.scroll, c.view, c.alwaysH, c.alwaysV, c.noHorizontal);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.name;
    }
}

TEST_F(GUIScrollViewTest, TheContentLandsOnWholePixelsRoundingHalvesAway)
{
    const Rect tall{0, 0, 80, 300};
    struct Case
    {
        float scroll, originY;
    };
    for (const Case& c : {Case{10.5f, -11}, Case{10.4f, -10}, Case{0, 0}})
    {
        Vector2 origin;
        View(InputEvent::kRepaint, {0, c.scroll}, tall, false, false, false, &origin);
        EXPECT_FLOAT_EQ(origin.y, c.originY) << c.scroll;
        EXPECT_FLOAT_EQ(origin.x, 0);
    }
}

TEST_F(GUIScrollViewTest, TheWheelOverTheViewScrollsTwentyPixelsAUnitFromTheNextPass)
{
    const Rect tall{0, 0, 80, 300};
    auto wheel = [&](Vector2f mouse, Vector2f delta, bool handle) {
        int typeAfter = -1;
        Pass(InputEvent::kScrollWheel, mouse,
             [&] {
                 GUI::BeginScrollView(kWindow, {0, 0}, tall, false, false, horizontal, vertical, GUIStyle::none());
                 GUI::EndScrollView(handle);
                 typeAfter = int(S::Event::current()->rawType());
             },
             delta);
        return typeAfter;
    };
    EXPECT_EQ(wheel({50, 50}, {0, 3}, true), int(S::EventType::Used));
    EXPECT_FLOAT_EQ(View(InputEvent::kRepaint, {0, 0}, tall).y, 60);
    // The caller's value wins again once the wheel's was taken over.
    EXPECT_FLOAT_EQ(View(InputEvent::kRepaint, {0, 0}, tall).y, 0);
    // Clamped to the largest scroll position.
    wheel({50, 50}, {0, 30}, true);
    EXPECT_FLOAT_EQ(View(InputEvent::kRepaint, {0, 0}, tall).y, 200);
    // Outside the view, or when the view does not handle the wheel, nothing moves.
    EXPECT_EQ(wheel({150, 50}, {0, 3}, true), int(S::EventType::ScrollWheel));
    EXPECT_EQ(wheel({50, 50}, {0, 3}, false), int(S::EventType::ScrollWheel));
    EXPECT_FLOAT_EQ(View(InputEvent::kRepaint, {0, 0}, tall).y, 0);
}

TEST_F(GUIScrollViewTest, EveryPassTakesTheSameIDsSoTheContentKeepsItsOwn)
{
    const Rect view{0, 0, 80, 300};
    int contentID[3] = {0, 0, 0};
    Vector2 answered;
    const int types[3] = {InputEvent::kLayout, InputEvent::kRepaint, InputEvent::kMouseDown};
    for (int i = 0; i < 3; ++i)
        Pass(types[i], {150, 150}, [&] {
            answered = GUI::BeginScrollView(kWindow, {30, 500}, view, false, false, horizontal, vertical, GUIStyle::none());
            contentID[i] = S::GUIUtility::GetControlID(S::FocusType::Passive);
            GUI::EndScrollView();
            if (i == 0)  // a Layout pass draws no bar and answers the position as given
            {
                EXPECT_FLOAT_EQ(answered.x, 30);
                EXPECT_FLOAT_EQ(answered.y, 500);
            }
        });
    EXPECT_EQ(contentID[1], contentID[0]);
    EXPECT_EQ(contentID[2], contentID[0]);
}

TEST_F(GUIScrollViewTest, ScrollToBringsARectIntoSightAtTheNextPass)
{
    const Rect tall{0, 0, 80, 300};
    auto scrollTo = [&](Vector2 scroll, Rect target) {
        Pass(InputEvent::kRepaint, {0, 0}, [&] {
            GUI::BeginScrollView(kWindow, scroll, tall, false, false, horizontal, vertical, GUIStyle::none());
            GUI::ScrollTo(target);
            GUI::EndScrollView();
        });
        return View(InputEvent::kRepaint, scroll, tall);
    };
    // Below the visible 100 pixels: scrolled just far enough to show its bottom.
    EXPECT_FLOAT_EQ(scrollTo({0, 0}, Rect(0, 250, 10, 20)).y, 170);
    // Above: its top comes to the top.
    EXPECT_FLOAT_EQ(scrollTo({0, 200}, Rect(0, 40, 10, 20)).y, 40);
    // Already in sight, or taller than the view (its start wins): the caller's position stays, or the start shows.
    EXPECT_FLOAT_EQ(scrollTo({0, 30}, Rect(0, 50, 10, 20)).y, 30);
    EXPECT_FLOAT_EQ(scrollTo({0, 0}, Rect(0, 120, 10, 150)).y, 120);
}

TEST_F(GUIScrollViewTest, OutsideOnGUIOrWithoutABeginTheViewRaises)
{
    EXPECT_EQ(Raised([&] { GUI::BeginScrollView(kWindow, {0, 0}, kWindow); }), kOutsideOnGUI);
    std::string raised;
    Pass(InputEvent::kRepaint, {0, 0}, [&] { raised = Raised([] { GUI::EndScrollView(); }); });
    EXPECT_EQ(raised, "System.InvalidOperationException: Stack empty.");
}
} // namespace
} // namespace BindingsTests
