// The selection grid as OnGUI code meets it: the cells its contents get,
// the nearest cell chosen on release, and the warning for no columns.
#include <vector>
#include "Runtime/ScriptBindings/Core/Tests/GUIFrameTest.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"

namespace BindingsTests
{
namespace
{
using S::GUI;
using S::GUIStyle;
using S::Rect;

// Drives selection grids both directly and through OnGUI passes, and checks the cell rectangles,
// the index answered and the warnings logged. The helpers here build contents and a style with one
// margin on all sides; the fixture's Grid runs one event through DoButtonGrid and hands back its
// answer. A click takes two such passes, press then release, tied together by the hot control kept
// in the GUI state, so their order matters. The layout test adds a Layout pass before each event,
// because automatic rects are settled there and read back by the pass that follows.
System::ArrayOf<Ref<S::GUIContent>> GridContents(int count)
{
    auto contents = System::ArrayOf<Ref<S::GUIContent>>::New(std::size_t(count));
    for (int i = 0; i < count; ++i)
        contents[std::size_t(i)] = MakeRef<S::GUIContent>(Str("cell"));
    return contents;
}

Ref<GUIStyle> GridStyle(int margin)
{
    auto style = MakeRef<GUIStyle>();
    // The list holds a single element, so the getter runs once and the four setters act on the
    // same offset object. Nothing assigns it back to the style.
    for (const Ref<S::RectOffset>& m : {style->margin()})
    {
        m->set_left(margin);
        m->set_right(margin);
        m->set_top(margin);
        m->set_bottom(margin);
    }
    return style;
}

class GUISelectionGridTest : public GUIFrameTest
{
protected:
    void SetUp() override
    {
        GUIFrameTest::SetUp();
        behaviour = &NewGUIScript();
    }
    int Grid(int type, Vector2f mouse, int selected, int count, int xCount, const Ref<GUIStyle>& style, Rect position)
    {
        int result = selected;
        // The lambda captures this call's locals by reference, so the body is cleared before they
        // go out of scope.
        GUIScript::body = [&] { result = GUI::DoButtonGrid(position, selected, GridContents(count), xCount, style, style, style, style); };
        Run(*behaviour, type, mouse);
        GUIScript::body = nullptr;
        return result;
    }
    MonoBehaviour* behaviour = nullptr;
};

TEST_F(GUISelectionGridTest, CellsFillRowsOfXCountWithTheMarginsBetweenThem)
{
    struct Case
    {
        const char* name;
        int count, xCount, margin;
        Rect position;
        std::vector<Rect> cells;
    };
    const Case cases[] = {
        {"five in rows of two", 5, 2, 0, {0, 0, 200, 90}, {{0, 0, 100, 30}, {100, 0, 100, 30}, {0, 30, 100, 30}, {100, 30, 100, 30}, {0, 60, 100, 30}}},
        {"margins of 4 between three", 3, 3, 4, {0, 0, 212, 20}, {{0, 0, 68, 20}, {72, 0, 68, 20}, {144, 0, 68, 20}}},
    };
    for (const Case& c : cases)
    {
        const Ref<GUIStyle> style = GridStyle(c.margin);
        // Rounds up so that a partly filled last row counts: (5 + 2 - 1) / 2 = 3 rows, each 90 / 3
        // = 30 high.
        const int rows = (c.count + c.xCount - 1) / c.xCount;
        // Only the gaps between columns are taken off: with margins of 4, (212 - 8) / 3 = 68.
        const float width = (c.position.width() - float(GUI::CalcTotalHorizSpacing(c.xCount, style, style, style, style))) / float(c.xCount);
        const float height = (c.position.height() - float(c.margin * (rows - 1))) / float(rows);
        const System::ArrayOf<Rect> cells = GUI::CalcMouseRects(c.position, c.count, c.xCount, width, height, style, style, style, style, false);
        // Stops the test on a wrong count, since the loop below indexes both lists by the expected
        // size.
        ASSERT_EQ(cells.Count(), int(c.cells.size())) << c.name;
        for (std::size_t i = 0; i < c.cells.size(); ++i)
            EXPECT_TRUE(cells[i] == c.cells[i]) << c.name << " cell " << i << ": " << cells[i].x() << ", " << cells[i].y() << ", "
                                                << cells[i].width() << ", " << cells[i].height();
    }
    // Edges on halves round away from zero before the width is taken.
    const System::ArrayOf<Rect> snapped = GUI::CalcMouseRects({10.5f, 0, 10, 10}, 1, 1, 10, 10, GridStyle(0), GridStyle(0), GridStyle(0),
                                                              GridStyle(0), false);
    // The left edge 10.5 becomes 11 and the right edge 20.5 becomes 21, so the width stays 21 - 11
    // = 10.
    EXPECT_FLOAT_EQ(snapped[0].x(), 11);
    EXPECT_FLOAT_EQ(snapped[0].width(), 10);
}

TEST_F(GUISelectionGridTest, APressOnTheGridSelectsTheCellNearestTheRelease)
{
    const Ref<GUIStyle> style = GridStyle(0);
    const Rect position{0, 0, 200, 90};
    // The press lands on cell 1 but still answers 0: pressing only takes the hot control, and the
    // choice waits for the release.
    EXPECT_EQ(Grid(InputEvent::kMouseDown, {150, 10}, 0, 5, 2, style, position), 0);
    EXPECT_NE(GetGUIState().GetHotControl(), 0);
    // Released far below the grid: the nearest cell, the lone one of the last row.
    EXPECT_EQ(Grid(InputEvent::kMouseUp, {40, 400}, 0, 5, 2, style, position), 4);
    EXPECT_EQ(GetGUIState().GetHotControl(), 0);
    // A press outside the grid is ignored and the release changes nothing.
    EXPECT_EQ(Grid(InputEvent::kMouseDown, {250, 10}, 1, 5, 2, style, position), 1);
    EXPECT_EQ(Grid(InputEvent::kMouseUp, {150, 10}, 1, 5, 2, style, position), 1);
}

TEST_F(GUISelectionGridTest, NoColumnsWarnsAndTakesNoControlID)
{
    int before = 0, after = 0, result = 0;
    GUIScript::body = [&] {
        // IDs are handed out in sequence within a pass, so taking one on either side of the grid
        // shows whether it used any.
        before = S::GUIUtility::GetControlID(S::FocusType::Passive);
        result = GUI::DoButtonGrid({0, 0, 100, 100}, 3, GridContents(2), 0, GridStyle(0), GridStyle(0), GridStyle(0), GridStyle(0));
        after = S::GUIUtility::GetControlID(S::FocusType::Passive);
    };
    Run(*behaviour, InputEvent::kRepaint);
    GUIScript::body = nullptr;
    // The selection comes back as given, even though 3 is no valid index into two contents.
    EXPECT_EQ(result, 3);
    EXPECT_EQ(after, before + 1);
    EXPECT_EQ(console->CountContaining("You are trying to create a SelectionGrid with zero or less elements to be displayed in the horizontal "
                                       "direction. Set xCount to a positive value."),
              1u)
        << Console();
}

TEST_F(GUISelectionGridTest, TheLayoutFormAsksForXCountCellsARowWithTheMarginsBetween)
{
    // This fixture measures no text: a cell is the style's padding.
    const Ref<GUIStyle> style = GridStyle(4);
    // Without stretching, cells keep their measured width, which the click position worked out
    // below depends on.
    style->set_stretchWidth(false);
    style->set_padding(MakeRef<S::RectOffset>(12, 12, 6, 6));
    auto contents = GridContents(5);
    float cellWidth = 0, cellHeight = 0;
    for (const Ref<S::GUIContent>& content : contents)
    {
        cellWidth = std::max(cellWidth, style->CalcSize(content).x);
        cellHeight = std::max(cellHeight, style->CalcSize(content).y);
    }
    // A cell without width would leave the click below no column to hit.
    ASSERT_GT(cellWidth, 0);
    int result = -1;
    Rect after;
    auto body = [&](int32_t grid) {
        S::GUILayoutUtility::GetRect(10, 10, style, S::GUILayout::Options({}));
        // The selection passed in is 0 on every pass, so the 3 expected later has to come from the
        // click itself.
        result = S::GUILayout::SelectionGrid(0, grid > 0 ? contents : GridContents(0), 2, style);
        after = S::GUILayoutUtility::GetRect(10, 10, style, S::GUILayout::Options({}));
    };
    auto pass = [&](int type, Vector2f mouse, int32_t grid) {
        GUIScript::body = [&] { body(grid); };
        // The Layout pass runs the same body, so result and after are written twice and the checks
        // see the values of the second pass.
        Run(*behaviour, InputEvent::kLayout, mouse);
        Run(*behaviour, type, mouse);
        GUIScript::body = nullptr;
    };
    // Three rows of two below the first entry (the root takes no outer margin), each gap the margin of 4.
    pass(InputEvent::kRepaint, {0, 0}, 1);
    // With cells 24 by 12 from the padding this is 10 + 4 + 36 + 8 + 4 = 62, where 8 is the two
    // gaps between three rows.
    EXPECT_FLOAT_EQ(after.y(), 10 + 4 + cellHeight * 3 + 8 + 4) << Console();
    // The middle of the fourth cell: second row, second column.
    const Vector2f fourth{4 + cellWidth + 4 + cellWidth / 2, 10 + 4 + cellHeight + 4 + cellHeight / 2};
    // Press and release use the same body and contents, so the grid gets the same control ID in
    // both and recognises its own press.
    pass(InputEvent::kMouseDown, fourth, 1);
    pass(InputEvent::kMouseUp, fourth, 1);
    EXPECT_EQ(result, 3) << Console();
    // No contents take no room.
    pass(InputEvent::kRepaint, {0, 0}, 0);
    EXPECT_FLOAT_EQ(after.y(), 10 + 4 + 0 + 4) << Console();
}
} // namespace
} // namespace BindingsTests
