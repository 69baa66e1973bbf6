// Automatic layout as OnGUI code meets it: the Layout pass records and
// answers the dummy rect, later passes take the computed rects in the same
// order, mismatched code raises and the next Layout pass starts afresh,
// word-wrapped text is as high as its lines at the final width.
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"
#include "Runtime/ScriptBindings/Core/Tests/GUIFrameTest.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/Input/Screen.h"

namespace BindingsTests
{
namespace
{
using S::GUILayout;
using S::GUILayoutUtility;
using S::GUIStyle;
using S::Rect;

bool SameRect(const Rect& a, const Rect& b) { return a == b; }

class GUILayoutTest : public GUIFrameTest
{
protected:
    void SetUp() override
    {
        GUIFrameTest::SetUp();
        behaviour = &NewGUIScript();
        style = MakeRef<GUIStyle>();
        style->set_stretchWidth(false);
    }
    // One pass of the behaviour's OnGUI for an event of the given type.
    void Pass(int type, const std::function<void()>& body)
    {
        GUIScript::body = body;
        Run(*behaviour, type);
        GUIScript::body = nullptr;
    }
    // A root entry of a tree the last Layout pass recorded for the behaviour.
    const S::GUILayoutGroup& Root() { return *GUILayoutUtility::current()->topLevel; }

    MonoBehaviour* behaviour = nullptr;
    Ref<GUIStyle> style;
};

TEST_F(GUILayoutTest, LaterPassesTakeTheRectsTheLayoutPassComputedInOrder)
{
    std::vector<Rect> rects;
    auto body = [&] {
        GUILayout::BeginHorizontal();
        rects.push_back(GUILayoutUtility::GetRect(40, 20, style, GUILayout::Options({})));
        rects.push_back(GUILayoutUtility::GetRect(10, 10, style, GUILayout::Options({GUILayout::Width(80)})));
        GUILayout::EndHorizontal();
        rects.push_back(GUILayoutUtility::GetRect(30, 15, style, GUILayout::Options({})));
    };
    Pass(InputEvent::kLayout, body);
    ASSERT_EQ(rects.size(), 3u) << Console();
    for (const Rect& r : rects)
        EXPECT_TRUE(SameRect(r, Rect(0, 0, 1, 1)));
    // The row is as high as its highest entry; the narrower one keeps its own height.
    const std::vector<Rect> expected{{0, 0, 40, 20}, {40, 0, 80, 10}, {0, 20, 30, 15}};
    for (int type : {InputEvent::kMouseDown, InputEvent::kRepaint})
    {
        rects.clear();
        Pass(InputEvent::kLayout, body);
        rects.clear();
        Pass(type, body);
        ASSERT_EQ(rects.size(), 3u) << Console();
        for (std::size_t i = 0; i < rects.size(); ++i)
            EXPECT_TRUE(SameRect(rects[i], expected[i])) << type << " rect " << i << ": " << rects[i].x() << ", " << rects[i].y() << ", "
                                                         << rects[i].width() << ", " << rects[i].height();
    }
    // A pass of type Used records nothing and answers the dummy rect.
    rects.clear();
    Pass(InputEvent::kUsed, body);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_TRUE(SameRect(rects[2], Rect(0, 0, 1, 1)));
    EXPECT_EQ(Console(), "");
}

TEST_F(GUILayoutTest, AnOwnersRootIsAsWideAsItsContentCutToTheScreen)
{
    const float screen = float(S::Screen::width());
    for (float wanted : {120.0f, screen + 500})
    {
        Pass(InputEvent::kLayout, [&] { GUILayoutUtility::GetRect(wanted, 10, style, nullptr); });
        EXPECT_FLOAT_EQ(Root().rect.x(), 0);
        EXPECT_FLOAT_EQ(Root().rect.width(), wanted < screen ? wanted : screen) << wanted;
    }
}

TEST_F(GUILayoutTest, CodeThatDiffersFromTheLayoutPassRaisesAndTheNextLayoutStartsAfresh)
{
    bool grouped = false;
    auto body = [&] {
        if (grouped)
        {
            GUILayout::BeginVertical();
            GUILayout::EndVertical();
        }
        GUILayoutUtility::GetRect(10, 10, style, nullptr);
    };
    Pass(InputEvent::kLayout, body);
    grouped = true;
    Pass(InputEvent::kRepaint, body);
    EXPECT_EQ(console->CountContaining("ArgumentException: GUILayout: Mismatched LayoutGroup.Repaint"), 1u) << Console();
    // More requests than were recorded.
    grouped = false;
    Pass(InputEvent::kLayout, body);
    Pass(InputEvent::kMouseDown, [&] {
        body();
        body();
    });
    EXPECT_EQ(console->CountContaining("Getting control 1's position in a group with only 1 controls when doing MouseDown\nAborting"), 1u)
        << Console();
    // A fresh Layout pass of the new code serves the next pass.
    grouped = true;
    Pass(InputEvent::kLayout, body);
    Rect got;
    Pass(InputEvent::kRepaint, [&] {
        GUILayout::BeginVertical();
        GUILayout::EndVertical();
        got = GUILayoutUtility::GetRect(10, 10, style, nullptr);
    });
    EXPECT_TRUE(SameRect(got, Rect(0, 0, 10, 10)));
    EXPECT_EQ(console->CountContaining("Exception"), 2u) << Console();
}

TEST_F(GUILayoutTest, UnbalancedEndsAndWrongGroupClassesRaise)
{
    std::string tooManyEnds, notAGroup;
    Pass(InputEvent::kLayout, [&] {
        tooManyEnds = Raised([] { GUILayout::EndVertical(); });
        notAGroup = Raised([] { GUILayoutUtility::BeginLayoutGroup(GUIStyle::none(), nullptr, S::TypeOf<S::GUILayoutEntry>().Get()); });
    });
    EXPECT_EQ(tooManyEnds, "System.InvalidOperationException: Stack empty.");
    EXPECT_EQ(notAGroup, "System.ArgumentException: LayoutType needs to be of type GUILayoutGroup");
    EXPECT_EQ(Raised([] { GUILayout::Space(4); }), kOutsideOnGUI);
}

TEST_F(GUILayoutTest, SpacesRecordEntriesAlongTheirGroup)
{
    Pass(InputEvent::kLayout, [&] {
        GUILayout::BeginHorizontal();
        GUILayout::Space(10);
        GUILayout::FlexibleSpace();
        GUILayout::EndHorizontal();
        GUILayout::Space(10);
    });
    const S::GUILayoutGroup& row = static_cast<const S::GUILayoutGroup&>(*Root().entries[0]);
    ASSERT_EQ(row.entries.size(), 2u);
    EXPECT_FLOAT_EQ(row.entries[0]->maxWidth, 10);
    EXPECT_FLOAT_EQ(row.entries[0]->maxHeight, 0);
    EXPECT_EQ(row.entries[1]->stretchWidth, 10000);
    EXPECT_FLOAT_EQ(Root().entries[1]->maxWidth, 0);
    EXPECT_FLOAT_EQ(Root().entries[1]->maxHeight, 10);
    // The shared style of spaces never stretches in width.
    GUILayoutUtility::spaceStyle()->set_stretchWidth(true);
    EXPECT_FALSE(GUILayoutUtility::spaceStyle()->stretchWidth());
}

TEST_F(GUILayoutTest, AWordWrappedLabelTakesTheLinesOfItsColumnsWidth)
{
    // Liberation Sans 16 as the default font, so text has lines to measure.
    MemoryGlyphTexture glyphs;
    FontFixture::RestartEngine({});
    Font* font = FontFixture::MakeDynamicLiberationFont(glyphs);
    SetDefaultFont(font);
    style->set_wordWrap(true);
    style->set_stretchWidth(true);
    auto text = Str("a few words that will not fit on one line of a narrow column");
    Rect got;
    auto body = [&] {
        GUILayout::BeginVertical(GUILayout::Options({GUILayout::Width(100)}));
        GUILayout::DoLabel(S::GUIContent::Temp(text), style, nullptr);
        GUILayout::EndVertical();
    };
    Pass(InputEvent::kLayout, body);
    Pass(InputEvent::kRepaint, [&] {
        GUILayout::BeginVertical(GUILayout::Options({GUILayout::Width(100)}));
        got = GUILayoutUtility::GetRect(S::GUIContent::Temp(text), style, nullptr);
        GUILayout::EndVertical();
    });
    const float lines = style->CalcHeight(MakeRef<S::GUIContent>(text), 100);
    EXPECT_FLOAT_EQ(got.width(), 100);
    EXPECT_FLOAT_EQ(got.height(), lines);
    EXPECT_GT(lines, 2 * style->lineHeight()) << "the text should wrap to three lines or more";
    SetDefaultFont(nullptr);
    TextMeshGenerator::Flush();
    DestroySingleObject(font);
}

TEST_F(GUILayoutTest, AWindowRootWithAFixedSizeIsLaidOutAtThatSize)
{
    Pass(InputEvent::kLayout, [&] {
        GUILayoutUtility::SelectIDList(7, true);
        GUILayoutUtility::BeginWindow(7, GUIStyle::none(), GUILayout::Options({GUILayout::Width(300), GUILayout::Height(200)}));
        GUILayoutUtility::GetRect(20, 20, style, nullptr);
        GUILayoutUtility::Layout();
        const Rect r = GUILayoutUtility::current()->topLevel->rect;
        EXPECT_TRUE(SameRect(r, Rect(0, 0, 300, 200))) << r.width() << " x " << r.height();
    });
}

TEST_F(GUILayoutTest, FiveThousandControlsInOneGroupAreLaidOut)
{
    constexpr int kCount = 5000;
    Rect last;
    auto body = [&] {
        GUILayout::BeginVertical();
        for (int i = 0; i < kCount; ++i)
            last = GUILayoutUtility::GetRect(10, 2, style, nullptr);
        GUILayout::EndVertical();
    };
    Pass(InputEvent::kLayout, body);
    Pass(InputEvent::kRepaint, body);
    // The column is cut to the screen; its entries keep their heights and overflow it.
    EXPECT_FLOAT_EQ(last.y(), (kCount - 1) * 2.0f);
    EXPECT_FLOAT_EQ(last.height(), 2);
}
} // namespace
} // namespace BindingsTests
