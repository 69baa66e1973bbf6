// Rows and columns: children's min, preferred and flexible sizes, padding,
// spacing, force expand and alignment against the rects they get; the
// totals the group reports; who takes part; when the group marks itself.
#include <limits>
#include <string>
#include <vector>
#include "ScriptAPI/UI/Core/LayoutUtility.h"
#include "ScriptAPI/UI/Layout/HorizontalLayoutGroup.h"
#include "ScriptAPI/UI/Layout/Tests/LayoutTestSupport.h"
#include "ScriptAPI/UI/Layout/VerticalLayoutGroup.h"
#include "ScriptAPI/Serialization/FormerlySerializedAsAttribute.h"

namespace UITesting
{
using DivivUvozev::GameObject;
using DivivUvozev::TextAnchor;
using DivivUvozev::UI::HorizontalOrVerticalLayoutGroup;
using DivivUvozev::UI::HorizontalLayoutGroup;
using DivivUvozev::UI::LayoutUtility;
using DivivUvozev::UI::VerticalLayoutGroup;

namespace
{
// Sizes along the group's axis, then across it.
struct LineChild
{
    // Neutral names let one table serve both groups: along is the width in a row and the height in
    // a column.
    float minAlong, preferredAlong, flexibleAlong;
    float minAcross, preferredAcross, flexibleAcross;
};

// Place along the axis, then across it.
struct LinePlace
{
    float posAlong, sizeAlong, posAcross, sizeAcross;
};

struct LineCase
{
    const char* name;
    bool expandAlong, expandAcross;
    float spacing;
    int padStartAlong, padEndAlong, padStartAcross, padEndAcross;
    TextAnchor alignment;
    float lengthAlong, lengthAcross;
    // One child for each entry in expected, in the same order.
    std::vector<LineChild> children;
    std::vector<LinePlace> expected;
};

// The surplus in the force expand case: 300 less padding 10, spacing 20 and preferred sizes 200
// leaves 70. Force expand counts a flexible size of 0 as 1, so the three children share it
// equally.
const float kThird = 70.0f / 3.0f;

// Along the axis, 120 between the min total 60 and the preferred total 180 is halfway, so each
// child gets the middle of its own range: 20 to 60 gives 40. A centred block of 220 in an inner
// 290 starts at 5 + 35 = 40. Across, a min of 120 in an inner 80 is centred at 10 + (80 - 120) / 2
// = -10. With padding -5 on both sides the inner space is 110, yet the stretched child stops at
// the group's own 100.
const LineCase kLineCases[] = {
    {"surplus to the one flexible child", false, false, 10, 5, 5, 0, 0, TextAnchor::UpperLeft, 300, 100,
     {{0, 50, 0, 0, 20, 0}, {0, 50, 0, 0, 20, 0}, {0, 100, 1, 0, 20, 0}},
     {{5, 50, 0, 20}, {65, 50, 0, 20}, {125, 170, 0, 20}}},
    {"force expand shares the surplus by thirds", true, false, 10, 5, 5, 0, 0, TextAnchor::UpperLeft, 300, 100,
     {{0, 50, 0, 0, 20, 0}, {0, 50, 0, 0, 20, 0}, {0, 100, 1, 0, 20, 0}},
     {{5, 50 + kThird, 0, 20}, {15 + 50 + kThird, 50 + kThird, 0, 20}, {25 + 100 + 2 * kThird, 100 + kThird, 0, 20}}},
    {"a block without flexible children is centred", false, false, 10, 5, 5, 0, 0, TextAnchor::MiddleCenter, 300, 100,
     {{0, 50, 0, 0, 20, 0}, {0, 50, 0, 0, 20, 0}, {0, 100, 0, 0, 20, 0}},
     {{40, 50, 40, 20}, {100, 50, 40, 20}, {160, 100, 40, 20}}},
    {"lower right puts the block at the far edges", false, false, 0, 0, 0, 0, 0, TextAnchor::LowerRight, 200, 100,
     {{0, 50, 0, 0, 20, 0}, {0, 50, 0, 0, 30, 0}},
     {{100, 50, 80, 20}, {150, 50, 70, 30}}},
    {"narrower than the min: min sizes overflow", false, false, 0, 0, 0, 0, 0, TextAnchor::UpperLeft, 100, 100,
     {{60, 80, 0, 0, 20, 0}, {60, 80, 0, 0, 20, 0}, {60, 80, 0, 0, 20, 0}},
     {{0, 60, 0, 20}, {60, 60, 0, 20}, {120, 60, 0, 20}}},
    {"between min and preferred: a common lerp", false, false, 0, 0, 0, 0, 0, TextAnchor::UpperLeft, 120, 100,
     {{20, 60, 0, 0, 20, 0}, {10, 50, 0, 0, 20, 0}, {30, 70, 0, 0, 20, 0}},
     {{0, 40, 0, 20}, {40, 30, 0, 20}, {70, 50, 0, 20}}},
    {"overflowing along: from the padding edge past the far one", false, false, 0, 10, 10, 0, 0, TextAnchor::MiddleCenter, 100,
     100, {{80, 80, 0, 0, 20, 0}, {80, 80, 0, 0, 20, 0}},
     {{10, 80, 40, 20}, {90, 80, 40, 20}}},
    {"force expand across fills the inner length", false, true, 0, 0, 0, 10, 10, TextAnchor::UpperLeft, 100, 100,
     {{0, 50, 0, 0, 20, 0}, {0, 50, 0, 0, 20, 0}},
     {{0, 50, 10, 80}, {50, 50, 10, 80}}},
    {"across never below the min", false, true, 0, 0, 0, 10, 10, TextAnchor::MiddleCenter, 100, 100,
     {{0, 100, 0, 120, 130, 0}},
     {{0, 100, -10, 120}}},
    {"across a flexible child may reach the full length", false, false, 0, 0, 0, 10, 10, TextAnchor::UpperLeft, 100, 100,
     {{0, 100, 0, 0, 20, 1}},
     {{0, 100, 10, 80}}},
    {"negative padding widens the inner space", true, true, 0, -10, -10, -5, -5, TextAnchor::UpperLeft, 100, 100,
     {{0, 20, 0, 0, 20, 0}},
     {{-10, 120, -5, 100}}},
    {"a NaN size counts as 0", false, false, 0, 0, 0, 0, 0, TextAnchor::UpperLeft, 100, 100,
     {{std::numeric_limits<float>::quiet_NaN(), 40, 0, 0, 20, 0}, {0, std::numeric_limits<float>::quiet_NaN(), 0, 0, 20, 0}},
     {{0, 40, 0, 20}, {40, 0, 0, 20}}},
};

// Each case runs twice, the bool choosing row or column, against the same expected numbers.
class LineGroupTest : public UITest, public ::testing::WithParamInterface<std::tuple<LineCase, bool>>
{
};

// Builds the case as a row, or turned a quarter as a column, and answers the places.
std::vector<LinePlace> Arrange(const LineCase& c, bool vertical)
{
    // The lengths swap for a column so that "along" stays the longer or shorter side the case
    // meant.
    Ref<GameObject> object = vertical ? SizedRect("Column", c.lengthAcross, c.lengthAlong) : SizedRect("Row", c.lengthAlong, c.lengthAcross);
    // Held through the shared base type, so the settings below are written once for both kinds of
    // group.
    Ref<HorizontalOrVerticalLayoutGroup> group;
    if (vertical)
        group = object->AddComponent<VerticalLayoutGroup>();
    else
        group = object->AddComponent<HorizontalLayoutGroup>();
    group->set_spacing(c.spacing);
    group->set_childAlignment(c.alignment);
    // Alignments name a corner of the row; the column's table turns them with it.
    if (vertical)
    {
        // Swaps the row and column of the 3 x 3 anchor grid: 1 becomes 3 and 5 becomes 7, while 0,
        // 4 and 8 stay. The table now uses only such diagonal anchors, so the turn matters for a
        // case that names another one.
        int anchor = static_cast<int>(c.alignment);
        group->set_childAlignment(static_cast<TextAnchor>((anchor % 3) * 3 + anchor / 3));
    }
    (vertical ? group->m_ChildForceExpandHeight : group->m_ChildForceExpandWidth) = c.expandAlong;
    (vertical ? group->m_ChildForceExpandWidth : group->m_ChildForceExpandHeight) = c.expandAcross;
    // The group's own offset object, so the four setters change the group's padding directly.
    Ref<DivivUvozev::RectOffset> padding = group->padding();
    padding->set_left(vertical ? c.padStartAcross : c.padStartAlong);
    padding->set_right(vertical ? c.padEndAcross : c.padEndAlong);
    padding->set_top(vertical ? c.padStartAlong : c.padStartAcross);
    padding->set_bottom(vertical ? c.padEndAlong : c.padEndAcross);

    std::vector<Ref<GameObject>> children;
    for (const LineChild& child : c.children)
    {
        children.push_back(SizedRect("Child", 7, 9, object));
        // An element takes its width sizes first, so for a column the across sizes lead and the
        // along sizes follow.
        ElementSizes sizes = vertical ? ElementSizes{child.minAcross, child.preferredAcross, child.flexibleAcross,
                                                     child.minAlong, child.preferredAlong, child.flexibleAlong}
                                      : ElementSizes{child.minAlong, child.preferredAlong, child.flexibleAlong,
                                                     child.minAcross, child.preferredAcross, child.flexibleAcross};
        AddElement(children.back(), sizes);
    }
    RunLayout();
    std::vector<LinePlace> places;
    for (const Ref<GameObject>& child : children)
    {
        Placed p = PlacedIn(RectOf(child));
        // Turns the measured rect back into along and across, undoing the swap made when building,
        // so the caller need not know the direction.
        places.push_back(vertical ? LinePlace{p.top, p.height, p.left, p.width} : LinePlace{p.left, p.width, p.top, p.height});
    }
    return places;
}

TEST_P(LineGroupTest, ChildrenGetTheirPlaces)
{
    const auto& [c, vertical] = GetParam();
    std::vector<LinePlace> places = Arrange(c, vertical);
    // An assertion that ends the test, since the loop below reads expected at every index of
    // places.
    ASSERT_EQ(places.size(), c.expected.size());
    for (size_t i = 0; i < places.size(); ++i)
    {
        // Placed is borrowed here for Near and for printing: its left and width hold the along
        // values, its top and height the across values, in a column as well.
        Placed got{places[i].posAlong, places[i].posAcross, places[i].sizeAlong, places[i].sizeAcross};
        Placed want{c.expected[i].posAlong, c.expected[i].posAcross, c.expected[i].sizeAlong, c.expected[i].sizeAcross};
        EXPECT_TRUE(Near(got, want)) << c.name << (vertical ? " (column)" : " (row)") << ", child " << i << ": along/across "
                                     << got << ", expected " << want;
    }
}

INSTANTIATE_TEST_SUITE_P(RowsAndColumns, LineGroupTest,
                         ::testing::Combine(::testing::ValuesIn(kLineCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<LineCase, bool>>& info) {
                             // Combine changes its last part fastest, so each case takes two
                             // neighbouring indexes, row first. Index 6 becomes Row_3 and index 7
                             // Column_3; the prefix is what keeps the two names apart.
                             std::string name = std::string(std::get<1>(info.param) ? "Column_" : "Row_") +
                                                std::to_string(info.index / 2);
                             return name;
                         });

class LineGroupBehaviourTest : public UITest
{
protected:
    // A new row has force expand on for both axes and aligns to the upper left. Tests that check
    // exact widths therefore switch the width expansion off first.
    Ref<HorizontalLayoutGroup> Row(float width, float height)
    {
        Ref<GameObject> object = SizedRect("Row", width, height);
        return object->AddComponent<HorizontalLayoutGroup>();
    }
    // No min and no flexible size, only a preferred width and height 10. The places expected below
    // are still 100 high, because force expand across the row stretches each child to the full
    // height.
    Ref<GameObject> Child(const Ref<HorizontalLayoutGroup>& row, float preferredWidth)
    {
        Ref<GameObject> child = SizedRect("Child", 7, 9, row->gameObject());
        AddElement(child, {0, preferredWidth, 0, 0, 10, 0});
        return child;
    }
};
} // namespace

// Along the row the children's sizes add up with spacing between them; across it the largest child
// counts. Padding is added to min and preferred on both axes.
TEST_F(LineGroupBehaviourTest, ReportsItsTotalsAsALayoutElement)
{
    Ref<HorizontalLayoutGroup> row = Row(300, 100);
    row->set_childForceExpandWidth(false);
    row->set_spacing(10);
    row->padding()->set_left(5);
    row->padding()->set_right(5);
    row->padding()->set_top(3);
    for (float width : {50.0f, 50.0f, 100.0f})
        AddElement(SizedRect("Child", 1, 1, row->gameObject()), {20, width, 0, 4, 30, 2});
    RunLayout();
    EXPECT_FLOAT_EQ(row->minWidth(), 5 + 20 + 10 + 20 + 10 + 20 + 5);
    // 5 + 50 + 10 + 50 + 10 + 100 + 5. The flexible total stays 0 because force expand is off for
    // the width.
    EXPECT_FLOAT_EQ(row->preferredWidth(), 230);
    EXPECT_FLOAT_EQ(row->flexibleWidth(), 0);
    // The top padding 3 plus a single child's min of 4, and for the preferred height 3 + 30. The
    // flexible height is one child's 2, not the sum 6, and takes no padding.
    EXPECT_FLOAT_EQ(row->minHeight(), 7);
    EXPECT_FLOAT_EQ(row->preferredHeight(), 33);
    EXPECT_FLOAT_EQ(row->flexibleHeight(), 2);
    EXPECT_EQ(row->layoutPriority(), 0);
    // The same number reached through the general query, which is how a parent group or a fitter
    // sees this row.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(RectOf(row->gameObject())), 230);
}

TEST_F(LineGroupBehaviourTest, AnEmptyGroupReportsItsPaddingAndNoSpacing)
{
    Ref<HorizontalLayoutGroup> row = Row(300, 100);
    row->set_spacing(10);
    // The arguments are left, right, top, bottom: 4 + 6 gives the width 10 and 1 + 2 the height 3.
    // Spacing lies only between children, so an empty row must neither add it nor subtract it.
    row->set_padding(MakeRef<DivivUvozev::RectOffset>(4, 6, 1, 2));
    RunLayout();
    EXPECT_FLOAT_EQ(row->minWidth(), 10);
    EXPECT_FLOAT_EQ(row->preferredWidth(), 10);
    EXPECT_FLOAT_EQ(row->minHeight(), 3);
}

TEST_F(LineGroupBehaviourTest, InactiveIgnoredAndPlainChildrenAreLeftAlone)
{
    Ref<HorizontalLayoutGroup> row = Row(300, 100);
    row->set_childForceExpandWidth(false);
    // The first and last child take part; all those made between them must take no room.
    Ref<GameObject> first = Child(row, 40);
    Ref<GameObject> inactive = Child(row, 40);
    inactive->SetActive(false);
    Ref<GameObject> ignored = Child(row, 40);
    ignored->GetComponent<DivivUvozev::UI::LayoutElement>()->set_ignoreLayout(true);
    Ref<GameObject> ignoredByDisabled = Child(row, 40);
    Ref<DivivUvozev::UI::LayoutElement> disabledIgnorer = ignoredByDisabled->GetComponent<DivivUvozev::UI::LayoutElement>();
    disabledIgnorer->set_ignoreLayout(true);
    // Disabling the element does not cancel its ignore flag, so this child stays out of the row
    // just like the one before it.
    disabledIgnorer->set_enabled(false);
    // An object with a plain transform has no rect to place. It must be passed over without
    // upsetting the children after it.
    Ref<GameObject> plain = NewGameObject("Plain");
    SetParent(plain, row->gameObject());
    Ref<GameObject> last = Child(row, 40);
    RunLayout();

    EXPECT_TRUE(Near(PlacedIn(RectOf(first)), {0, 0, 40, 100})) << PlacedIn(RectOf(first));
    // Directly after the first child's 40, so none of the children between them took up width or
    // spacing.
    EXPECT_TRUE(Near(PlacedIn(RectOf(last)), {40, 0, 40, 100})) << PlacedIn(RectOf(last));
    for (const Ref<GameObject>& untouched : {inactive, ignored, ignoredByDisabled})
    {
        // Left out means not written to at all: the size and position from before the layout stay.
        EXPECT_FLOAT_EQ(RectOf(untouched)->sizeDelta().x, 7);
        EXPECT_FLOAT_EQ(RectOf(untouched)->sizeDelta().y, 9);
        EXPECT_FLOAT_EQ(RectOf(untouched)->anchoredPosition().x, 0);
    }
}

// The ignorer that counts is the child's first, in component order, and is
// looked up again after components change between two layouts.
TEST_F(LineGroupBehaviourTest, TheFirstIgnorerDecidesAndIsLookedUpAgainAfterComponentsChange)
{
    Ref<HorizontalLayoutGroup> row = Row(300, 100);
    row->set_childForceExpandWidth(false);
    Child(row, 40);
    Ref<GameObject> middle = Child(row, 40);
    Ref<GameObject> last = Child(row, 40);
    RunLayout();
    EXPECT_TRUE(Near(PlacedIn(RectOf(last)), {80, 0, 40, 100})) << PlacedIn(RectOf(last));

    // Kept before the second element is added, so that exactly the one taking part can be
    // destroyed later.
    Ref<DivivUvozev::UI::LayoutElement> counting = middle->GetComponent<DivivUvozev::UI::LayoutElement>();
    // The child now has two elements that disagree. The older one, which does not ignore, comes
    // first and decides, so the last child stays at 80.
    middle->AddComponent<DivivUvozev::UI::LayoutElement>()->set_ignoreLayout(true);
    RunLayout();
    EXPECT_TRUE(Near(PlacedIn(RectOf(last)), {80, 0, 40, 100})) << PlacedIn(RectOf(last));

    // Gone before the next layout, which leaves the ignoring element as the first. The middle
    // child drops out and the last one moves from 80 to 40. An answer remembered from the earlier
    // layout would keep it at 80.
    DivivUvozev::Object::DestroyImmediate(counting);
    RunLayout();
    EXPECT_TRUE(Near(PlacedIn(RectOf(last)), {40, 0, 40, 100})) << PlacedIn(RectOf(last));
}

TEST_F(LineGroupBehaviourTest, ChangesMarkTheLayoutOnlyWhenTheyChangeSomething)
{
    Ref<HorizontalLayoutGroup> row = Row(300, 100);
    row->set_spacing(10);
    Ref<GameObject> child = Child(row, 40);
    Child(row, 40);
    RunLayout();
    // Leaves a width of 1 on the child and runs a layout, which shows that resizing a child does
    // not itself mark the row. As long as the 1 is there, the row has not been arranged again.
    auto disturb = [&] { RectOf(child)->set_sizeDelta(DivivUvozev::Vector2(1, 1)); RunLayout(); };
    auto relaidOut = [&] { return RectOf(child)->sizeDelta().x != 1; };

    disturb();
    // These four setters all pass the value already held, the last one the very same offset
    // object.
    row->set_spacing(10);
    row->set_childForceExpandWidth(true);
    row->set_childAlignment(TextAnchor::UpperLeft);
    row->set_padding(row->padding());
    RunLayout();
    EXPECT_FALSE(relaidOut()) << "unchanged values marked the layout";

    // The same four sides in a new offset still count as a change.
    row->set_padding(MakeRef<DivivUvozev::RectOffset>());
    RunLayout();
    EXPECT_TRUE(relaidOut());

    // The layout just checked wrote over the mark, so it has to be set again before the next
    // change is tried.
    disturb();
    row->set_spacing(12);
    RunLayout();
    EXPECT_TRUE(relaidOut());
}

TEST_F(LineGroupBehaviourTest, OnlyARootGroupMarksItselfWhenResized)
{
    Ref<HorizontalLayoutGroup> outer = Row(300, 100);
    Ref<GameObject> innerObject = SizedRect("Inner", 200, 100, outer->gameObject());
    Ref<HorizontalLayoutGroup> inner = innerObject->AddComponent<HorizontalLayoutGroup>();
    Ref<GameObject> leaf = SizedRect("Leaf", 7, 9, innerObject);
    AddElement(leaf, {0, 40, 0, 0, 10, 0});
    // With the outer group off, only the inner one can write the leaf's size, so the leaf shows
    // whether the inner group was marked.
    outer->set_enabled(false);
    RunLayout();

    // A disabled group above still makes the inner one nested.
    RectOf(leaf)->set_sizeDelta(DivivUvozev::Vector2(1, 1));
    RectOf(innerObject)->set_sizeDelta(DivivUvozev::Vector2(250, 100));
    RunLayout();
    // The resize to 250 reached no layout: a nested group leaves it to the groups above it to
    // start one.
    EXPECT_FLOAT_EQ(RectOf(leaf)->sizeDelta().x, 1);

    RectOf(innerObject)->SetParent(nullptr, false);
    // Runs whatever the change of parent may have marked. Without it, the check below could pass
    // because of the move and not because of the resize.
    RunLayout();
    RectOf(leaf)->set_sizeDelta(DivivUvozev::Vector2(1, 1));
    RectOf(innerObject)->set_sizeDelta(DivivUvozev::Vector2(260, 100));
    RunLayout();
    // Now a root, the group marked itself when its width became 260, and force expand gives its
    // only child the full width.
    EXPECT_FLOAT_EQ(RectOf(leaf)->sizeDelta().x, 260);
}

TEST_F(LineGroupBehaviourTest, APaddingSetToNoneWorksAsAllZero)
{
    Ref<HorizontalLayoutGroup> row = Row(300, 100);
    row->set_childForceExpandWidth(false);
    row->set_childAlignment(TextAnchor::LowerRight);
    Ref<GameObject> child = Child(row, 40);
    row->set_padding(nullptr);
    RunLayout();
    // With no right padding the child ends at the far edge: 300 - 40 = 260. Its height is
    // stretched to the full 100, so the lower alignment has nothing left to move.
    EXPECT_TRUE(Near(PlacedIn(RectOf(child)), {260, 0, 40, 100})) << PlacedIn(RectOf(child));
    EXPECT_FLOAT_EQ(row->preferredWidth(), 40);
}

TEST_F(LineGroupBehaviourTest, TheDefaultPaddingIsAllZero)
{
    Ref<HorizontalLayoutGroup> row = Row(10, 10);
    // Ends the test on a missing offset, since the next line reads through it.
    ASSERT_TRUE(row->padding().Get());
    EXPECT_EQ(row->padding()->left() + row->padding()->right() + row->padding()->top() + row->padding()->bottom(), 0);
    // Fixes the argument order as left, right, top, bottom: the horizontal sum is 1 + 2 and the
    // vertical one 3 + 4. In any mixed order the sums would differ.
    EXPECT_EQ(MakeRef<DivivUvozev::RectOffset>(1, 2, 3, 4)->horizontal(), 3);
    EXPECT_EQ(MakeRef<DivivUvozev::RectOffset>(1, 2, 3, 4)->vertical(), 7);
}

// The one-pass query answers what the three single queries answer: per size
// the highest priority with an answer, the largest among equals, NaN and
// negative answers passed over, the preferred size never below the min.
TEST_F(LineGroupBehaviourTest, TheSizesOfOnePassMatchTheSingleQueries)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::vector<ElementSizes> elements;
        bool withGroup;  // a row on the object, answering at priority 0
    };
    // In "the largest of equals" each size is picked on its own, so one answer may mix elements:
    // the min width 15 comes from the second and the preferred width 20 from the first, while the
    // NaN min height gives way to the 5. In "preferred below min" the preferred 20 is raised to 30
    // and the 4 to 8.
    const Case cases[] = {
        {"none", {}, false},
        {"the largest of equals", {{10, 20, 1, 5, 6, 0}, {15, 12, -1, nan, 3, 2}}, false},
        {"preferred below min", {{30, 20, 0, 8, 4, 0}}, false},
        {"only NaN and negative", {{nan, -1, nan, -5, nan, -1}}, false},
        {"a higher priority wins over a larger answer", {{5, 6, 0, 1, 2, 0}}, true},
    };
    for (const Case& c : cases)
    {
        Ref<GameObject> object = SizedRect("Sized", 10, 10);
        for (const ElementSizes& sizes : c.elements)
            AddElement(object, sizes);
        if (c.withGroup)
        {
            Ref<HorizontalLayoutGroup> row = object->AddComponent<HorizontalLayoutGroup>();
            // An empty row reports its padding, so this makes it answer 500 against the element's
            // 5. Only priority, not size, can then make the element win.
            row->padding()->set_left(500);
            row->padding()->set_top(500);
        }
        RunLayout();
        Ref<DivivUvozev::RectTransform> rect = RectOf(object);
        // Axis 0 is the width and axis 1 the height.
        for (int axis = 0; axis < 2; ++axis)
        {
            LayoutUtility::Sizes sizes = LayoutUtility::GetSizes(rect, axis);
            EXPECT_FLOAT_EQ(sizes.min, LayoutUtility::GetMinSize(rect, axis)) << c.what << " axis " << axis;
            EXPECT_FLOAT_EQ(sizes.preferred, LayoutUtility::GetPreferredSize(rect, axis)) << c.what << " axis " << axis;
            EXPECT_FLOAT_EQ(sizes.flexible, LayoutUtility::GetFlexibleSize(rect, axis)) << c.what << " axis " << axis;
            EXPECT_GE(sizes.preferred, sizes.min) << c.what;
        }
        if (c.withGroup)
        {
            EXPECT_FLOAT_EQ(LayoutUtility::GetSizes(rect, 0).min, 5) << "the element's priority 1 beats the row's 500";
        }
        // Each case cleans up its object before the next one builds its own under the same name.
        DivivUvozev::Object::DestroyImmediate(object);
    }
    // No rect is a valid question and is answered with 0 for all three sizes.
    const LayoutUtility::Sizes none = LayoutUtility::GetSizes(nullptr, 0);
    EXPECT_EQ(none.min + none.preferred + none.flexible, 0);
}

// Data stored before the alignment field was renamed loads into it.
TEST_F(LineGroupBehaviourTest, TheChildAlignmentKeepsItsFormerName)
{
    // Looked up on the base class that declares the field, so rows, columns and any other group
    // built on it share the old name.
    const ScriptRuntime::Field* field =
        ScriptRuntime::ClassOf<DivivUvozev::UI::LayoutGroup>()->FindField("m_ChildAlignment");
    // Ends the test if the field is not found, as the next line dereferences it.
    ASSERT_NE(field, nullptr);
    // Compares the whole list: m_Alignment has to be there and has to be the only former name. The
    // padding field, with no former name, must give an empty list, so the lookup cannot be
    // answering the same for every field.
    EXPECT_EQ(DivivUvozev::Serialization::FormerNamesOf(*field), (std::vector<std::string>{"m_Alignment"}));
    EXPECT_TRUE(DivivUvozev::Serialization::FormerNamesOf(
                    *ScriptRuntime::ClassOf<DivivUvozev::UI::LayoutGroup>()->FindField("m_Padding"))
                    .empty());
}
} // namespace UITesting
