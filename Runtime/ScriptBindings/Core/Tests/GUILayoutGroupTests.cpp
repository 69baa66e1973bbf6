// Layout entries and groups measured and placed directly: how options set
// limits, how margins collapse and paddings take over, how spare room is
// shared, where positions are rounded, how a scroll group reports itself,
// and the text form of a tree.
#include <cmath>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/ScriptBindings/Core/Tests/GUIFrameTest.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUIScrollGroup.h"

namespace BindingsTests
{
namespace
{
using S::GUILayout;
using S::GUILayoutEntry;
using S::GUILayoutGroup;
using S::GUIStyle;

// A style without stretch flags, with the same margin and padding on every side.
Ref<GUIStyle> Style(int margin, int padding = 0)
{
    auto style = MakeRef<GUIStyle>();
    // A new style stretches in width, which would make an entry take spare room and spoil the
    // exact widths expected below.
    style->set_stretchWidth(false);
    for (const Ref<S::RectOffset>& offset : {style->margin(), style->padding()})
    {
        // Tells the two offsets apart by object identity, which relies on margin() handing out the
        // same object on every call. If it made a new one, the margin would silently receive the
        // padding value.
        const int value = offset.Get() == style->margin().Get() ? margin : padding;
        offset->set_left(value);
        offset->set_right(value);
        offset->set_top(value);
        offset->set_bottom(value);
    }
    return style;
}

// One height serves as both minimum and maximum, so the entry is rigid vertically and flexible in
// width between its two limits.
Ref<GUILayoutEntry> Entry(float minWidth, float maxWidth, const Ref<GUIStyle>& style, float height = 10)
{
    return MakeRef<GUILayoutEntry>(minWidth, maxWidth, height, height, style);
}

// Entries are added in the given order, which is also the order in which the group places them and
// in which the expected lists are written.
Ref<GUILayoutGroup> Group(bool vertical, const Ref<GUIStyle>& style, std::vector<Ref<GUILayoutEntry>> entries)
{
    auto group = MakeRef<GUILayoutGroup>();
    group->set_style(style);
    group->isVertical = vertical;
    for (Ref<GUILayoutEntry>& e : entries)
        group->Add(e);
    return group;
}

struct Placed
{
    float x, width;
};

// Reads the rects as they stand, so the group must have been through SetHorizontal first.
std::vector<Placed> XsOf(const GUILayoutGroup& group)
{
    std::vector<Placed> placed;
    for (const Ref<GUILayoutEntry>& e : group.entries)
        placed.push_back({e->rect.x(), e->rect.width()});
    return placed;
}

// A failed ASSERT_EQ returns from this helper alone, which protects the indexing in the loop; the
// calling test carries on with its next case. The name is what identifies the failing row.
void ExpectPlaced(const GUILayoutGroup& group, const std::vector<Placed>& expected, const char* name)
{
    const std::vector<Placed> got = XsOf(group);
    ASSERT_EQ(got.size(), expected.size()) << name;
    for (std::size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_FLOAT_EQ(got[i].x, expected[i].x) << name << " entry " << i;
        EXPECT_FLOAT_EQ(got[i].width, expected[i].width) << name << " entry " << i;
    }
}

class GUILayoutGroupTest : public GUIFrameTest
{
protected:
    // Runs body inside an OnGUI pass of the given event type.
    void Pass(int type, std::function<void()> body)
    {
        // Each call makes a behaviour of its own, so a pass does not continue the layout state of
        // an earlier owner. TearDown destroys the objects.
        MonoBehaviour& behaviour = NewGUIScript();
        GUIScript::body = std::move(body);
        Run(behaviour, type);
        // Drops the body, and with it any references it captured to the caller's locals, before
        // those go out of scope.
        GUIScript::body = nullptr;
    }
};

// Options are applied one after another, and each works on the limits the previous one left, so
// the order matters. With MinWidth(150) then MaxWidth(120), the minimum drops to 120; the other
// way round, the maximum rises to 150. A maximum also stops stretching, while a minimum leaves it
// as it was.
TEST_F(GUILayoutGroupTest, OptionsApplyInOrderThenEveryMaximumIsKeptAboveItsMinimum)
{
    struct Case
    {
        const char* name;
        float minWidth, maxWidth;
        std::vector<Ref<S::GUILayoutOption>> options;
        float expectedMin, expectedMax;
        int expectedStretch;
    };
    const Ref<GUIStyle> stretching = MakeRef<GUIStyle>();  // a new style stretches in width
    const Case cases[] = {
        {"a fixed width wins over the limits and the style", 20, 40, {GUILayout::Width(100)}, 100, 100, 0},
        {"a later maximum lowers the minimum", 0, 0, {GUILayout::MinWidth(150), GUILayout::MaxWidth(120)}, 120, 120, 0},
        {"a later minimum raises the maximum", 0, 0, {GUILayout::MaxWidth(120), GUILayout::MinWidth(150)}, 150, 150, 0},
        {"a minimum raises an unset maximum", 0, 0, {GUILayout::MinWidth(200)}, 200, 200, 1},
        {"expanding after a maximum stretches again", 0, 0, {GUILayout::MaxWidth(50), GUILayout::ExpandWidth(true)}, 0, 50, 1},
        {"a maximum after expanding stops it", 0, 0, {GUILayout::ExpandWidth(true), GUILayout::MaxWidth(50)}, 0, 50, 0},
        {"an empty array still repairs a maximum below the minimum", 80, 50, {}, 80, 80, 1},
        {"alignment and spacing options leave an entry alone", 80, 50,
         {MakeRef<S::GUILayoutOption>(S::GUILayoutOption::Type::alignMiddle, ScriptRuntime::Box(1)),
          MakeRef<S::GUILayoutOption>(S::GUILayoutOption::Type::spacing, ScriptRuntime::Box(4))},
         80, 80, 1},
        // Not a number and negative sizes count as 0, so no rect holds them.
        {"a width that is not a number", 0, 0, {GUILayout::Width(std::nanf(""))}, 0, 0, 0},
        {"a negative width", 0, 0, {GUILayout::Width(-30)}, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // The empty options make the constructor run the style settings and the repair already, so
        // an entry given 80 and 50 starts out as 80 and 80. ApplyOptions below then works on that
        // state.
        auto entry = MakeRef<GUILayoutEntry>(c.minWidth, c.maxWidth, 10, 10, stretching, GUILayout::Options({}));
        S::GUILayoutOptions options = S::GUILayoutOptions::New(c.options.size());
        for (std::size_t i = 0; i < c.options.size(); ++i)
            options[i] = c.options[i];
        entry->ApplyOptions(options);
        EXPECT_FLOAT_EQ(entry->minWidth, c.expectedMin) << c.name;
        EXPECT_FLOAT_EQ(entry->maxWidth, c.expectedMax) << c.name;
        EXPECT_EQ(entry->stretchWidth, c.expectedStretch) << c.name;
    }
    // A null array changes nothing, not even the repair.
    auto untouched = MakeRef<GUILayoutEntry>(80, 50, 10, 10, stretching, nullptr);
    EXPECT_FLOAT_EQ(untouched->maxWidth, 50);
    // A style's fixed width keeps the entry from stretching.
    auto fixedStyle = MakeRef<GUIStyle>();
    // The leading :: selects the engine's style; the plain name means the script class here. The
    // fixed width is written into the record behind the script object.
    static_cast<::GUIStyle*>(fixedStyle->m_Ptr)->m_FixedWidth = 30;
    EXPECT_EQ(MakeRef<GUILayoutEntry>(0, 0, 0, 0, fixedStyle)->stretchWidth, 0);
    // ExpandWidth(false) is a stretch option of value 0.
    EXPECT_EQ(*ScriptRuntime::Unbox<int32_t>(GUILayout::ExpandWidth(false)->value.Get()), 0);
}

// Options take effect as they are read and nothing is rolled back: when the second one raises, the
// minimum of 40 set by the first stays in place.
TEST_F(GUILayoutGroupTest, BadOptionsRaiseAndLeaveTheEarlierOnesApplied)
{
    auto entry = MakeRef<GUILayoutEntry>(0, 0, 0, 0, Style(0));
    auto options = S::GUILayoutOptions::New(3);
    options[0] = GUILayout::MinWidth(40);
    // The size is expected as a float, and a boxed int is not converted. The third slot is still
    // null here but is not reached, because this one raises first.
    options[1] = MakeRef<S::GUILayoutOption>(S::GUILayoutOption::Type::fixedHeight, ScriptRuntime::Box(int32_t(5)));
    // rfind with position 0 tests for a prefix, so the check fixes the exception type and leaves
    // its message open.
    EXPECT_EQ(Raised([&] { entry->ApplyOptions(options); }).rfind("System.InvalidCastException", 0), 0u);
    EXPECT_FLOAT_EQ(entry->minWidth, 40);
    options[1] = nullptr;
    EXPECT_EQ(Raised([&] { entry->ApplyOptions(options); }).rfind("System.NullReferenceException", 0), 0u);
    // A group's spacing takes an int only.
    auto group = MakeRef<GUILayoutGroup>();
    auto spacing = S::GUILayoutOptions::New(1);
    // The reverse of the case above: here a float is refused where an int is wanted. A plain entry
    // skips a spacing option without looking at it, so a group is needed to reach this cast.
    spacing[0] = MakeRef<S::GUILayoutOption>(S::GUILayoutOption::Type::spacing, ScriptRuntime::Box(4.0f));
    EXPECT_EQ(Raised([&] { group->ApplyOptions(spacing); }).rfind("System.InvalidCastException", 0), 0u);
    // A null style given with options reaches the style settings.
    EXPECT_EQ(Raised([] { MakeRef<GUILayoutEntry>(0, 0, 0, 0, nullptr, GUILayout::Options({})); }).rfind("System.NullReferenceException", 0),
              0u);
}

// Every row is measured first and then placed in a given room. If the room lies between the total
// minimum and maximum, entries grow in proportion to their own range; beyond the maximum, the rest
// goes to stretching entries; below the minimum, entries keep their minimum and run over the edge.
TEST_F(GUILayoutGroupTest, GroupsMeasureAndPlaceTheirEntries)
{
    const Ref<GUIStyle> padded = Style(0, 2);
    const Ref<GUIStyle> m4 = Style(4);
    // The same limits as the flexible entry of the first row, but stretching, so it may grow past
    // its maximum of 100.
    auto stretchingB = [&] {
        auto b = Entry(20, 100, m4);
        b->stretchWidth = 1;
        return b;
    };
    // minWidth and maxWidth are what CalcWidth must report, x and width are the room then handed
    // to SetHorizontal, and placed lists the resulting entries.
    struct Case
    {
        const char* name;
        Ref<GUILayoutGroup> group;
        float minWidth, maxWidth;
        float x, width;
        std::vector<Placed> placed;
    };
    auto flexible = MakeRef<GUILayoutEntry>(0, 0, 0, 0, S::GUILayoutUtility::spaceStyle());
    // So large a stretch value outweighs ordinary entries. In its row the measured width is 104
    // and the room 300, so the space gets 196, and the last entry follows after the margin of 4 at
    // 50 + 196 + 4 = 250.
    flexible->stretchWidth = 10000;
    auto spaced = [](float spacing, std::vector<Ref<GUILayoutEntry>> entries) {
        Ref<GUILayoutGroup> g = Group(false, GUIStyle::none(), std::move(entries));
        g->spacing = spacing;
        return g;
    };
    // Different left and right margins show which sides face each other: 6 and 4 meet between the
    // entries and the larger counts, so the second starts at 30 + 6 = 36.
    auto asymmetric = [](int left, int right) {
        Ref<GUIStyle> s = Style(0);
        s->margin()->set_left(left);
        s->margin()->set_right(right);
        return Entry(30, 30, s);
    };
    // In the first row the minimum is 50 + 20 + 4 between + 4 + 4 outside = 82, and the maximum
    // 162. A room of 120 leaves 108 for entries. That is 38 above their minimum of 70, out of a
    // range of 80, so the second gets 20 + 80 * 38 / 80 = 58. In 200 it gets 188 - 50 = 138, and
    // in 60 it stays at 20 and ends at 88, past the edge at 70.
    const Case cases[] = {
        // Facing margins 4 and 4 collapse to one gap; the outer margins exceed the padding.
        {"styled row shares the way to the maxima", Group(false, padded, {Entry(50, 50, m4), Entry(20, 100, m4)}), 82, 162, 10, 120,
         {{14, 50}, {68, 58}}},
        {"styled row gives the rest to the stretching entry", Group(false, padded, {Entry(50, 50, m4), stretchingB()}), 82, 162, 10, 200,
         {{14, 50}, {68, 138}}},
        {"styled row overflows below its minimum", Group(false, padded, {Entry(50, 50, m4), stretchingB()}), 82, 162, 10, 60,
         {{14, 50}, {68, 20}}},
        {"styled column clamps each entry to its limits",
         Group(true, Style(0, 3), {Entry(40, 60, Style(5)), Entry(30, 30, Style(2))}), 52, 72, 0, 72, {{5, 60}, {3, 30}}},
        {"a flexible space takes the spare room",
         Group(false, GUIStyle::none(), {Entry(50, 50, m4), flexible, Entry(50, 50, m4)}), 104, 104, 0, 300,
         {{0, 50}, {50, 196}, {250, 50}}},
        {"spacing between entries", spaced(5, {Entry(20, 20, Style(0)), Entry(20, 20, Style(0)), Entry(20, 20, Style(0))}), 70, 70, 0,
         70, {{0, 20}, {25, 20}, {50, 20}}},
        // A space is measured without spacing but placed with it.
        {"spacing around a space",
         spaced(5, {Entry(30, 30, Style(0)), MakeRef<GUILayoutEntry>(10, 10, 0, 0, S::GUILayoutUtility::spaceStyle()),
                    Entry(30, 30, Style(0))}),
         75, 75, 0, 75, {{0, 30}, {35, 10}, {50, 30}}},
        {"facing margins 6 and 4 are 6 apart", Group(false, GUIStyle::none(), {asymmetric(0, 6), asymmetric(4, 0)}), 66, 66, 0, 66,
         {{0, 30}, {36, 30}}},
        {"positions round halves away from zero", Group(false, GUIStyle::none(), {Entry(10.5f, 10.5f, Style(0)), Entry(5, 5, Style(0))}),
         15.5f, 15.5f, 0, 15.5f, {{0, 11}, {11, 5}}},
        {"just below a half rounds down", Group(false, GUIStyle::none(), {Entry(10.49f, 10.49f, Style(0)), Entry(5, 5, Style(0))}),
         15.49f, 15.49f, 0, 15.49f, {{0, 10}, {10, 5}}},
    };
    for (const Case& c : cases)
    {
        GUILayoutGroup& g = *c.group;
        // Measuring has to come first, because SetHorizontal shares the room according to the
        // limits that CalcWidth gathers from the entries.
        g.CalcWidth();
        EXPECT_FLOAT_EQ(g.minWidth, c.minWidth) << c.name;
        EXPECT_FLOAT_EQ(g.maxWidth, c.maxWidth) << c.name;
        // In the styled column each entry takes the larger of its margin and the padding of 3 as
        // its inset: 72 - 10 = 62 is cut to the maximum of 60 at x 5, and the other sits at x 3.
        // In the row with a space, spacing on both sides puts the last entry at 50 to 80, beyond
        // the measured 75.
        g.SetHorizontal(c.x, c.width);
        ExpectPlaced(g, c.placed, c.name);
    }
}

// A group without a style has no padding to absorb the outer margins, so it takes them over as its
// own margin, and the parent column then leaves room for them.
TEST_F(GUILayoutGroupTest, AnUnstyledRowPassesItsEntriesMarginsOutward)
{
    auto edge = [](int left, int right) {
        Ref<GUIStyle> s = Style(0);
        s->margin()->set_left(left);
        s->margin()->set_right(right);
        return Entry(30, 30, s);
    };
    Ref<GUILayoutGroup> row = Group(false, GUIStyle::none(), {edge(6, 3), edge(2, 8)});
    Ref<GUILayoutGroup> column = Group(true, Style(0, 0), {row});
    // Measuring the column measures the row inside it, so the row's own values can be read right
    // after. The row is 30 + 3 + 30 = 63 wide, with the larger of the facing margins 3 and 2 as
    // the gap, and the column adds 6 and 8 to reach 77.
    column->CalcWidth();
    EXPECT_FLOAT_EQ(row->maxWidth, 63);
    EXPECT_EQ(row->margin()->left(), 6);
    EXPECT_EQ(row->margin()->right(), 8);
    EXPECT_FLOAT_EQ(column->maxWidth, 77);
    // The row starts at its left margin of 6, so its second entry lies at 6 + 30 + 3 = 39.
    column->SetHorizontal(0, 77);
    ExpectPlaced(*row, {{6, 30}, {39, 30}}, "row in column");
}

TEST_F(GUILayoutGroupTest, HeightsAreComputedLikeWidthsWithTheDirectionsExchanged)
{
    // A row is as high as its highest entry, without the entries' margins.
    Ref<GUILayoutGroup> row = Group(false, Style(0, 2), {Entry(10, 10, Style(4), 20), Entry(10, 10, Style(1), 30)});
    row->CalcHeight();
    EXPECT_FLOAT_EQ(row->minHeight, 34);  // 30 and the larger of padding 2 and the smallest margins 1
    // A column stacks them with collapsed margins and shares spare room downwards.
    Ref<GUILayoutGroup> column = Group(true, GUIStyle::none(), {Entry(10, 10, Style(4), 20), Entry(10, 10, Style(1), 30)});
    // The larger facing margin, 4, separates the two: 20 + 4 + 30 = 54. The outer margins are not
    // counted because the group has no style. Starting at 100, the second entry lies at 100 + 20 +
    // 4 = 124.
    column->CalcHeight();
    EXPECT_FLOAT_EQ(column->maxHeight, 54);
    column->SetVertical(100, 54);
    EXPECT_FLOAT_EQ(column->entries[0]->rect.y(), 100);
    EXPECT_FLOAT_EQ(column->entries[1]->rect.y(), 124);
    // An empty group is as large as its padding, whatever its options say.
    Ref<GUILayoutGroup> empty = Group(true, Style(0, 3), {});
    // Applied before measuring, so the check below shows that CalcWidth overwrites the 300 with 3
    // + 3 when there are no entries.
    empty->ApplyOptions(GUILayout::Options({GUILayout::Width(300)}));
    empty->CalcWidth();
    empty->CalcHeight();
    EXPECT_FLOAT_EQ(empty->maxWidth, 6);
    EXPECT_FLOAT_EQ(empty->minHeight, 6);
}

TEST_F(GUILayoutGroupTest, AWidthOptionFixesAGroupAndMarksItsHeightAsUserSpecified)
{
    Ref<GUILayoutGroup> group = Group(false, GUIStyle::none(), {Entry(50, 80, Style(0))});
    group->ApplyOptions(GUILayout::Options({GUILayout::Width(300)}));
    EXPECT_TRUE(group->userSpecifiedHeight);
    EXPECT_FALSE(group->userSpecifiedWidth);
    // Measuring after the option is the point: the entry's own limits of 50 and 80 must not
    // replace the fixed 300.
    group->CalcWidth();
    EXPECT_FLOAT_EQ(group->minWidth, 300);
    EXPECT_FLOAT_EQ(group->maxWidth, 300);
    EXPECT_EQ(group->stretchWidth, 0);
}

TEST_F(GUILayoutGroupTest, AScrollGroupReportsItselfSmallAndLaysItsContentOutAtItsOwnSize)
{
    // One size is fixed per bar and the other left at 0: the horizontal bar is 15 high and the
    // vertical one 15 wide, which is the room each takes from the content.
    auto scrollbar = [](float width, float height) {
        auto s = MakeRef<GUIStyle>();
        static_cast<::GUIStyle*>(s->m_Ptr)->m_FixedWidth = width;
        static_cast<::GUIStyle*>(s->m_Ptr)->m_FixedHeight = height;
        return s;
    };
    auto make = [&](float contentMin, float contentMax, float contentHeight) {
        auto g = MakeRef<S::GUIScrollGroup>();
        g->resetCoords = true;
        g->horizontalScrollbar = scrollbar(0, 15);
        g->verticalScrollbar = scrollbar(15, 0);
        g->Add(Entry(contentMin, contentMax, Style(0), contentHeight));
        return g;
    };
    // space is the width handed to the group, alwaysVertical asks for the vertical bar in advance,
    // and the expected fields describe the outcome for the group and its content.
    struct Case
    {
        const char* name;
        float contentMin, contentMax, space;
        bool alwaysVertical;
        bool expectHorizontal;
        float expectClientWidth, expectContentWidth;
    };
    // Content with a minimum of 500 does not fit in 200, so it keeps 500 and needs the horizontal
    // bar. Between 500 and 700 it simply fills 600. With a vertical bar requested, 600 - 15 = 585
    // remains, which just matches the content's maximum.
    const Case cases[] = {
        {"too wide: laid out at its minimum", 500, 500, 200, false, true, 500, 500},
        {"fits: fills the room", 500, 700, 600, false, false, 600, 600},
        {"room left by an asked-for vertical bar", 300, 585, 600, true, false, 585, 585},
    };
    for (const Case& c : cases)
    {
        Ref<S::GUIScrollGroup> g = make(c.contentMin, c.contentMax, 10);
        g->needsVerticalScrollbar = c.alwaysVertical;
        g->CalcWidth();
        // The group reports a minimum of 32 even for content that needs 500, so a parent can make
        // it smaller than what it scrolls.
        EXPECT_FLOAT_EQ(g->minWidth, 32) << c.name;
        // The group is placed at 7, yet its content must start at 0, which tells the two
        // coordinate spaces apart.
        g->SetHorizontal(7, c.space);
        EXPECT_EQ(g->needsHorizontalScrollbar, c.expectHorizontal) << c.name;
        EXPECT_FLOAT_EQ(g->clientWidth, c.expectClientWidth) << c.name;
        EXPECT_FLOAT_EQ(g->rect.width(), c.space) << c.name;
        EXPECT_FLOAT_EQ(g->entries[0]->rect.x(), 0) << c.name;  // content coordinates start at 0
        EXPECT_FLOAT_EQ(g->entries[0]->rect.width(), c.expectContentWidth) << c.name;
    }
    // Too high: clientHeight is the content's minimum, and the content is
    // first laid out again at the width the vertical bar leaves.
    Ref<S::GUIScrollGroup> tall = make(100, 400, 800);
    // The calls follow the order of a real layout, widths before heights, because the vertical
    // step falls back on the measured widths when it has to lay the content out again.
    tall->CalcWidth();
    tall->SetHorizontal(0, 300);
    EXPECT_FLOAT_EQ(tall->entries[0]->rect.width(), 300);
    tall->CalcHeight();
    EXPECT_FLOAT_EQ(tall->minHeight, 32);
    // 300 is less than the content's 800, so a vertical bar is needed. The content is narrowed
    // from 300 to 300 - 15 = 285, while the group's own rect keeps the full 300 by 300.
    tall->SetVertical(0, 300);
    EXPECT_FLOAT_EQ(tall->clientHeight, 800);
    EXPECT_FLOAT_EQ(tall->clientWidth, 285);
    EXPECT_FLOAT_EQ(tall->entries[0]->rect.width(), 285);
    EXPECT_FLOAT_EQ(tall->rect.width(), 300);
    EXPECT_FLOAT_EQ(tall->rect.height(), 300);
    // Options replace what the group reports, not how its content is measured.
    Ref<S::GUIScrollGroup> fixed = make(500, 500, 10);
    fixed->ApplyOptions(GUILayout::Options({GUILayout::Width(300)}));
    fixed->CalcWidth();
    EXPECT_FLOAT_EQ(fixed->minWidth, 300);
    EXPECT_FLOAT_EQ(fixed->maxWidth, 300);
    EXPECT_EQ(fixed->stretchWidth, 0);
    // The content's measured minimum is kept apart from the reported one, so the group can appear
    // 300 wide and still know that its content needs 500.
    EXPECT_FLOAT_EQ(fixed->calcMinWidth, 500);
}

// The group is its own cursor: each GetNext moves on by one, and the widths 1 and 2 identify which
// entry came back. The third call has index 2 in a group of 2 and raises. It runs inside a pass
// because the message includes the type of the current event.
TEST_F(GUILayoutGroupTest, GetNextHandsOutTheEntriesInOrderThenNamesTheEvent)
{
    Ref<GUILayoutGroup> group = Group(true, GUIStyle::none(), {Entry(1, 1, Style(0)), Entry(2, 2, Style(0))});
    Pass(InputEvent::kRepaint, [&] {
        EXPECT_FLOAT_EQ(group->GetNext()->minWidth, 1);
        EXPECT_FLOAT_EQ(group->GetNext()->minWidth, 2);
        EXPECT_EQ(Raised([&] { group->GetNext(); }),
                  "System.ArgumentException: Getting control 2's position in a group with only 2 controls when doing Repaint\nAborting");
    });
}

TEST_F(GUILayoutGroupTest, TheTextFormIndentsEachLevelByFour)
{
    auto button = Style(0);
    button->set_name(Str("button"));
    auto entry = Entry(100, 100, button, 30);
    // The text gives both ends of each range, so position 10 with size 100 prints as 10-110 and 20
    // with 30 as 20-50.
    entry->SetHorizontal(10, 100);
    entry->SetVertical(20, 30);
    // Prints as the plus sign after the maximum width; the height does not stretch and has none.
    entry->stretchWidth = 1;
    const std::string line = "DivivUvozev.GUILayoutEntry-button (x:10-110, y:20-50)   -   W: 100-100+, H: 30-30";
    EXPECT_EQ(entry->ToString()->ToUTF8(), line);
    Ref<GUILayoutGroup> root = Group(true, GUIStyle::none(), {entry});
    // The number printed after Margins depends on this call: it comes out as 30, the height of the
    // single entry in a group without padding.
    root->CalcHeight();
    const std::string rootLine = root->ToString()->ToUTF8();
    // The start of the line, with the group's own rect and limits, is skipped here, and the next
    // check covers its class name. The nested entry must be its stand-alone text with four spaces
    // in front.
    EXPECT_EQ(rootLine.substr(rootLine.find(" Margins: ")), " Margins: 30 {\n    " + line + "\n}");
    EXPECT_EQ(rootLine.rfind("DivivUvozev.GUILayoutGroup-", 0), 0u);
    // The indent is shared by all entries, so it must be back at 0 after a nested print, or later
    // texts would start further in.
    EXPECT_EQ(S::GUILayoutEntry::indent, 0);
    // Without options a null style is accepted by the constructor, and the text form must cope
    // with it as well.
    EXPECT_EQ(MakeRef<GUILayoutEntry>(0, 0, 0, 0, nullptr)->ToString()->ToUTF8().rfind("DivivUvozev.GUILayoutEntry-", 0), 0u);
    // The style setter stores a null style before its settings raise.
    auto nullStyled = MakeRef<GUILayoutEntry>(0, 0, 0, 0, button);
    EXPECT_EQ(Raised([&] { nullStyled->set_style(nullptr); }).rfind("System.NullReferenceException", 0), 0u);
    EXPECT_EQ(nullStyled->ToString()->ToUTF8().rfind("DivivUvozev.GUILayoutEntry-NULL (x:", 0), 0u);
}
} // namespace
} // namespace BindingsTests
