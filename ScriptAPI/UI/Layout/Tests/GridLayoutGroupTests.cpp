// The grid: counts from the room or a fixed constraint, fill from each
// corner along each axis, block alignment and overflow, the sizes it reports,
// and cells that take no room.
#include <string>
#include <vector>
#include "ScriptAPI/UI/Core/LayoutUtility.h"
#include "ScriptAPI/UI/Layout/GridLayoutGroup.h"
#include "ScriptAPI/UI/Layout/Tests/LayoutTestSupport.h"

namespace UITesting
{
using DivivUvozev::GameObject;
using DivivUvozev::TextAnchor;
using DivivUvozev::Vector2;
using DivivUvozev::UI::GridLayoutGroup;
using DivivUvozev::UI::LayoutUtility;
using Corner = GridLayoutGroup::Corner;
using GridAxis = GridLayoutGroup::Axis;
using Constraint = GridLayoutGroup::Constraint;

namespace
{
struct GridCase
{
    const char* name;
    Constraint constraint;
    // Counts only under a fixed constraint. The flexible cases pass 2, the value a new grid
    // already has, and must come out the same whatever it is.
    int count;
    // The corner of the block of cells, not of the group, where the first child goes. From the
    // lower right, a block of 3 x 2 cells held at the group's upper left starts at (220, 110),
    // however large the group is.
    Corner corner;
    GridAxis axis;
    // The cell size is also the size each child must end with.
    Vector2 cell, spacing;
    int padLeft, padTop;
    TextAnchor alignment;
    Vector2 group;
    // Must match the number of entries in expected, as the test reads both with the same index.
    int children;
    // Each child's left and top in the group.
    std::vector<Vector2> expected;
};

// A flexible count comes from the room along the start axis. In 330, three cells of 100 with gaps
// of 10 take 320 and a fourth would need 430, so five children make two rows. By columns, a height
// of 1000 holds all five in one column, while 220 holds exactly two. With a zero step, as from
// width 0 and spacing 0 or height -5 and spacing 5, there is no count to divide out, so everything
// goes into one line.
const GridCase kGridCases[] = {
    {"five flexible from the upper left, by rows", Constraint::Flexible, 2, Corner::UpperLeft, GridAxis::Horizontal, {100, 100},
     {10, 10}, 0, 0, TextAnchor::UpperLeft, {330, 1000}, 5, {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}}},
    {"five flexible from the lower right, by rows", Constraint::Flexible, 2, Corner::LowerRight, GridAxis::Horizontal, {100, 100},
     {10, 10}, 0, 0, TextAnchor::UpperLeft, {330, 1000}, 5, {{220, 110}, {110, 110}, {0, 110}, {220, 0}, {110, 0}}},
    {"five flexible by columns: one tall column", Constraint::Flexible, 2, Corner::UpperLeft, GridAxis::Vertical, {100, 100},
     {10, 10}, 0, 0, TextAnchor::UpperLeft, {330, 1000}, 5, {{0, 0}, {0, 110}, {0, 220}, {0, 330}, {0, 440}}},
    {"five by columns of two from the upper right", Constraint::Flexible, 2, Corner::UpperRight, GridAxis::Vertical, {100, 100},
     {10, 10}, 0, 0, TextAnchor::UpperLeft, {330, 220}, 5, {{220, 0}, {220, 110}, {110, 0}, {110, 110}, {0, 0}}},
    {"five by columns of two from the lower left", Constraint::Flexible, 2, Corner::LowerLeft, GridAxis::Vertical, {100, 100},
     {10, 10}, 0, 0, TextAnchor::UpperLeft, {330, 220}, 5, {{0, 110}, {0, 0}, {110, 110}, {110, 0}, {220, 110}}},
    {"two fixed columns grow the rows", Constraint::FixedColumnCount, 2, Corner::UpperLeft, GridAxis::Horizontal, {100, 100},
     {10, 10}, 0, 0, TextAnchor::UpperLeft, {400, 400}, 5, {{0, 0}, {110, 0}, {0, 110}, {110, 110}, {0, 220}}},
    {"two fixed rows give three columns", Constraint::FixedRowCount, 2, Corner::UpperLeft, GridAxis::Horizontal, {100, 100},
     {10, 10}, 0, 0, TextAnchor::UpperLeft, {1000, 1000}, 5, {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}}},
    {"one fixed row takes every child", Constraint::FixedRowCount, 1, Corner::UpperLeft, GridAxis::Horizontal, {50, 50},
     {0, 0}, 0, 0, TextAnchor::UpperLeft, {100, 100}, 3, {{0, 0}, {50, 0}, {100, 0}}},
    {"a small grid centred as a block", Constraint::Flexible, 2, Corner::UpperLeft, GridAxis::Horizontal, {100, 100},
     {10, 10}, 0, 0, TextAnchor::MiddleCenter, {500, 500}, 2, {{145, 200}, {255, 200}}},
    {"padding moves the grid", Constraint::Flexible, 2, Corner::UpperLeft, GridAxis::Horizontal, {40, 30}, {0, 0}, 20, 10,
     TextAnchor::UpperLeft, {100, 100}, 3, {{20, 10}, {60, 10}, {20, 40}}},
    {"a grid wider than the group overflows on both sides", Constraint::FixedColumnCount, 3, Corner::UpperLeft,
     GridAxis::Horizontal, {100, 100}, {10, 10}, 0, 0, TextAnchor::UpperCenter, {150, 400}, 3, {{-85, 0}, {25, 0}, {135, 0}}},
    {"cells of no width all go into one row", Constraint::Flexible, 2, Corner::UpperLeft, GridAxis::Horizontal, {0, 50},
     {0, 0}, 0, 0, TextAnchor::UpperLeft, {100, 100}, 3, {{0, 0}, {0, 0}, {0, 0}}},
    {"cells of no height all go into one column", Constraint::Flexible, 2, Corner::UpperLeft, GridAxis::Vertical, {50, -5},
     {0, 5}, 0, 0, TextAnchor::UpperLeft, {100, 100}, 3, {{0, 0}, {0, 0}, {0, 0}}},
};

class GridCaseTest : public UITest, public ::testing::WithParamInterface<GridCase>
{
};

// The tests below lean on the values of a new grid: flexible, cells of 100 x 100, no spacing,
// upper left corner and a constraint count of 2.
Ref<GridLayoutGroup> MakeGrid(const Vector2& size)
{
    return SizedRect("Grid", size.x, size.y)->AddComponent<GridLayoutGroup>();
}
} // namespace

// Alignment moves the block as a whole. Two cells of 100 with a gap of 10 are 210 wide, so centred
// in 500 they start at (500 - 210) / 2 = 145. The same sum goes negative when the block is too
// wide: (150 - 320) / 2 = -85, which overflows equally on both sides.
TEST_P(GridCaseTest, ChildrenTakeTheirCells)
{
    const GridCase& c = GetParam();
    Ref<GridLayoutGroup> grid = MakeGrid(c.group);
    grid->set_constraint(c.constraint);
    grid->set_constraintCount(c.count);
    grid->set_startCorner(c.corner);
    grid->set_startAxis(c.axis);
    grid->set_cellSize(c.cell);
    grid->set_spacing(c.spacing);
    grid->set_childAlignment(c.alignment);
    grid->padding()->set_left(c.padLeft);
    grid->padding()->set_top(c.padTop);
    std::vector<Ref<GameObject>> children;
    // Creation order is the order in which cells are filled. The starting 7 x 9 matches no cell
    // size in the table, so a child the grid passed over would show.
    for (int i = 0; i < c.children; ++i)
        children.push_back(SizedRect("Cell", 7, 9, grid->gameObject()));
    RunLayout();
    for (size_t i = 0; i < children.size(); ++i)
    {
        Placed got = PlacedIn(RectOf(children[i]));
        // The wanted size is the cell size exactly as set, with no clamping: the last case expects
        // a height of -5.
        Placed want{c.expected[i].x, c.expected[i].y, c.cell.x, c.cell.y};
        EXPECT_TRUE(Near(got, want)) << c.name << ", child " << i << ": " << got << ", expected " << want;
    }
}

INSTANTIATE_TEST_SUITE_P(Grids, GridCaseTest, ::testing::ValuesIn(kGridCases),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return "Case" + std::to_string(info.index); });

class GridBehaviourTest : public UITest
{
};

// The group is 330 wide, so five children stand in three columns and two rows.
TEST_F(GridBehaviourTest, ReportsTheSizesOfItsColumnsAndRows)
{
    Ref<GridLayoutGroup> grid = MakeGrid({330, 1000});
    grid->set_spacing({10, 10});
    for (int i = 0; i < 5; ++i)
        SizedRect("Cell", 7, 9, grid->gameObject());
    RunLayout();
    // A flexible grid can shrink to a single column, so its min width is one cell. The preferred
    // width is three columns: 3 * 100 + 2 * 10 = 320.
    EXPECT_FLOAT_EQ(grid->minWidth(), 100);
    EXPECT_FLOAT_EQ(grid->preferredWidth(), 320);
    EXPECT_FLOAT_EQ(grid->flexibleWidth(), -1);
    // Min and preferred height agree because the rows follow from the width the grid already has:
    // two rows give 2 * 100 + 10 = 210.
    EXPECT_FLOAT_EQ(grid->minHeight(), 210);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 210);
    EXPECT_FLOAT_EQ(grid->flexibleHeight(), -1);

    // The count is still the default 2. Two columns need three rows, 210 x 320; two rows need
    // three columns, which swaps the numbers.
    grid->set_constraint(Constraint::FixedColumnCount);
    RunLayout();
    EXPECT_FLOAT_EQ(grid->preferredWidth(), 210);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 320);
    grid->set_constraint(Constraint::FixedRowCount);
    RunLayout();
    EXPECT_FLOAT_EQ(grid->preferredWidth(), 320);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 210);
}

TEST_F(GridBehaviourTest, FixedColumnsGiveTheirRowCounts)
{
    Ref<GridLayoutGroup> grid = MakeGrid({400, 400});
    grid->set_constraint(Constraint::FixedColumnCount);
    for (int i = 0; i < 4; ++i)
        SizedRect("Cell", 7, 9, grid->gameObject());
    RunLayout();
    // Four children fill two rows of two exactly, so rounding up must not add a spare row. The
    // fifth child then opens a third.
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 200);
    SizedRect("Cell", 7, 9, grid->gameObject());
    RunLayout();
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 300);
}

TEST_F(GridBehaviourTest, AnEmptyFlexibleGridPrefersItsMinWidth)
{
    Ref<GridLayoutGroup> grid = MakeGrid({400, 400});
    grid->set_spacing({10, 10});
    RunLayout();
    EXPECT_FLOAT_EQ(grid->minWidth(), 100);
    // No children means no columns, and the sum of cells and gaps less the one trailing gap is 0 *
    // 110 - 10 = -10. The raw value is reported as it is; the query on the next line raises it to
    // the min width.
    EXPECT_FLOAT_EQ(grid->preferredWidth(), -10);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(RectOf(grid->gameObject())), 100);
}

TEST_F(GridBehaviourTest, TheConstraintCountIsAtLeastOne)
{
    Ref<GridLayoutGroup> grid = MakeGrid({400, 400});
    // The setter clamps. Values below 1 are stored as 1, not refused, so the old count 2 is gone
    // after the first pass.
    for (int value : {0, -3})
    {
        grid->set_constraintCount(value);
        EXPECT_EQ(grid->constraintCount(), 1);
    }
    // A stored count below 1 (from data) works as 1 instead of dividing by it.
    grid->m_ConstraintCount = 0;
    grid->set_constraint(Constraint::FixedRowCount);
    Ref<GameObject> a = SizedRect("Cell", 7, 9, grid->gameObject());
    Ref<GameObject> b = SizedRect("Cell", 7, 9, grid->gameObject());
    RunLayout();
    // One row puts the second child in the second column, at 100, and makes the preferred width
    // two cells.
    EXPECT_TRUE(Near(PlacedIn(RectOf(b)), {100, 0, 100, 100})) << PlacedIn(RectOf(b));
    EXPECT_FLOAT_EQ(grid->preferredWidth(), 200);
}

TEST_F(GridBehaviourTest, CellsOfNoWidthGiveAFiniteHeight)
{
    Ref<GridLayoutGroup> grid = MakeGrid({100, 100});
    grid->set_cellSize({0, 50});
    for (int i = 0; i < 3; ++i)
        SizedRect("Cell", 7, 9, grid->gameObject());
    RunLayout();
    // Three cells of width 0 share one row, so the height is a single cell of 50 and not a row
    // count divided out of a zero step.
    EXPECT_FLOAT_EQ(grid->minHeight(), 50);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 50);
}

TEST_F(GridBehaviourTest, SettingAnEqualValueDoesNotRelayOut)
{
    Ref<GridLayoutGroup> grid = MakeGrid({400, 400});
    Ref<GameObject> cell = SizedRect("Cell", 7, 9, grid->gameObject());
    RunLayout();
    // A mark on the child: if the grid lays out again it writes 100 x 100 over it, and if the 1
    // survives, no layout ran. Every value set below is the one the grid already has.
    RectOf(cell)->set_sizeDelta({1, 1});
    grid->set_cellSize({100, 100});
    grid->set_spacing({0, 0});
    grid->set_startCorner(Corner::UpperLeft);
    grid->set_constraintCount(2);
    RunLayout();
    EXPECT_FLOAT_EQ(RectOf(cell)->sizeDelta().x, 1);
    // A change in one component is enough. This also proves that the mark does get overwritten
    // when a layout runs.
    grid->set_cellSize({100, 100.5f});
    RunLayout();
    EXPECT_FLOAT_EQ(RectOf(cell)->sizeDelta().y, 100.5f);
}
} // namespace UITesting
