// The content-size fitter sizes its own rect from its layout elements inside
// the rebuild; the aspect-ratio fitter keeps a ratio at once, and leaves the
// rect alone for a ratio it cannot use.
#include <limits>
#include <string>
#include <vector>
#include "ScriptAPI/UI/Layout/AspectRatioFitter.h"
#include "ScriptAPI/UI/Layout/ContentSizeFitter.h"
#include "ScriptAPI/UI/Layout/HorizontalLayoutGroup.h"
#include "ScriptAPI/UI/Layout/Tests/LayoutTestSupport.h"

namespace UITesting
{
using DivivUvozev::GameObject;
using DivivUvozev::Vector2;
using DivivUvozev::UI::AspectRatioFitter;
using DivivUvozev::UI::ContentSizeFitter;
using DivivUvozev::UI::HorizontalLayoutGroup;
using FitMode = ContentSizeFitter::FitMode;
using AspectMode = AspectRatioFitter::AspectMode;

namespace
{
// Reads the computed rect, not sizeDelta. Under stretched anchors sizeDelta is only the difference
// to the parent, such as (0, -100) for a 400 x 200 rect in a 400 x 300 parent.
Vector2 SizeOf(const Ref<GameObject>& object)
{
    DivivUvozev::Rect rect = RectOf(object)->rect();
    return {rect.width(), rect.height()};
}

class ContentFitterTest : public UITest
{
protected:
    // A 50 x 60 rect under a 400 x 300 parent, with sizes min 20 x 30, preferred 120 x 140.
    Ref<ContentSizeFitter> Fitter(FitMode horizontal, FitMode vertical)
    {
        Ref<GameObject> parent = SizedRect("Parent", 400, 300);
        object = SizedRect("Fitted", 50, 60, parent);
        // Three numbers for the width, then three for the height, each as min, preferred,
        // flexible. A -1 gives no answer for that size.
        AddElement(object, {20, 120, -1, 30, 140, -1});
        Ref<ContentSizeFitter> fitter = object->AddComponent<ContentSizeFitter>();
        fitter->set_horizontalFit(horizontal);
        fitter->set_verticalFit(vertical);
        return fitter;
    }
    // The object built by the latest Fitter call. Each call replaces it, so check one before
    // building the next.
    Ref<GameObject> object;
};
} // namespace

// The axes are independent: an unconstrained one keeps its starting 50 or 60, while the other
// takes the element's min or preferred size.
TEST_F(ContentFitterTest, EachAxisTakesItsFit)
{
    struct Case
    {
        FitMode horizontal, vertical;
        Vector2 size;
    };
    const Case cases[] = {
        {FitMode::Unconstrained, FitMode::Unconstrained, {50, 60}},
        {FitMode::PreferredSize, FitMode::Unconstrained, {120, 60}},
        {FitMode::Unconstrained, FitMode::MinSize, {50, 30}},
        {FitMode::MinSize, FitMode::PreferredSize, {20, 140}},
        // Outside the enumeration fits as preferred.
        {static_cast<FitMode>(7), static_cast<FitMode>(-1), {120, 140}},
    };
    for (const Case& c : cases)
    {
        // A new parent and object for each case, so no case starts from the size the one before it
        // left behind.
        Fitter(c.horizontal, c.vertical);
        RunLayout();
        Vector2 size = SizeOf(object);
        EXPECT_FLOAT_EQ(size.x, c.size.x) << static_cast<int>(c.horizontal);
        EXPECT_FLOAT_EQ(size.y, c.size.y) << static_cast<int>(c.vertical);
    }
}

TEST_F(ContentFitterTest, WithoutLayoutElementsTheAxisShrinksToZero)
{
    Ref<GameObject> bare = SizedRect("Bare", 50, 60);
    // Only the horizontal fit is set. The vertical one stays at its default, which leaves the
    // height at 60.
    bare->AddComponent<ContentSizeFitter>()->set_horizontalFit(FitMode::PreferredSize);
    RunLayout();
    EXPECT_FLOAT_EQ(SizeOf(bare).x, 0);
    EXPECT_FLOAT_EQ(SizeOf(bare).y, 60);
}

TEST_F(ContentFitterTest, AGroupOnTheObjectArrangesInsideTheFittedSize)
{
    Ref<GameObject> row = SizedRect("Row", 500, 80);
    // The group is both a source of sizes for the fitter and the one that places the children, so
    // its totals must be known before the fit and its placing must follow it.
    Ref<HorizontalLayoutGroup> group = row->AddComponent<HorizontalLayoutGroup>();
    group->set_spacing(10);
    group->padding()->set_left(5);
    std::vector<Ref<GameObject>> children;
    for (float width : {50.0f, 70.0f})
    {
        children.push_back(SizedRect("Child", 7, 9, row));
        AddElement(children.back(), {0, width, -1, 0, 20, -1});
    }
    Ref<ContentSizeFitter> fitter = row->AddComponent<ContentSizeFitter>();
    fitter->set_horizontalFit(FitMode::PreferredSize);
    fitter->set_verticalFit(FitMode::PreferredSize);
    RunLayout();
    // The left padding 5, the children 50 and 70, and the spacing 10 between them. The height is
    // the larger preferred height of the children, 20.
    EXPECT_FLOAT_EQ(SizeOf(row).x, 135);
    EXPECT_FLOAT_EQ(SizeOf(row).y, 20);
    // The second child starts at 5 + 50 + 10 = 65 and keeps its preferred 70. Placed inside the
    // old width of 500, the row would have had 365 left over to hand out.
    EXPECT_TRUE(Near(PlacedIn(RectOf(children[1])), {65, 0, 70, 20})) << PlacedIn(RectOf(children[1]));

    // A layout element of higher priority wins over the group's report.
    AddElement(row, {-1, 200, -1, -1, -1, -1});
    RunLayout();
    EXPECT_FLOAT_EQ(SizeOf(row).x, 200);
}

TEST_F(ContentFitterTest, ARealChangeRefitsAndDisablingLeavesTheSize)
{
    Ref<ContentSizeFitter> fitter = Fitter(FitMode::PreferredSize, FitMode::Unconstrained);
    RunLayout();
    EXPECT_FLOAT_EQ(SizeOf(object).x, 120);
    fitter->set_horizontalFit(FitMode::MinSize);
    RunLayout();
    EXPECT_FLOAT_EQ(SizeOf(object).x, 20);
    // Disabling stops the fitting but restores nothing: the width stays at the fitted 20 and goes
    // back neither to 50 nor to 120, even after another layout run.
    fitter->set_enabled(false);
    RunLayout();
    EXPECT_FLOAT_EQ(SizeOf(object).x, 20);
}

namespace
{
struct AspectCase
{
    const char* name;
    AspectMode mode;
    float ratio;
    Vector2 size;       // the rect's size afterwards
    // Equals the size while the anchors are together at a point. FitInParent and EnvelopeParent
    // stretch the anchors over the parent, so there it is the size minus 400 x 300: an enveloping
    // 600 x 300 gives (200, 0).
    Vector2 sizeDelta;  // for the stretched modes
};

// Every ordered comparison with NaN is false, so a test for "ratio <= 0" alone would let it
// through. Infinity passes a test for "ratio > 0" in the same way, hence a case for each.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Under a 400 x 300 parent, starting 300 x 100.
const AspectCase kAspectCases[] = {
    {"none", AspectMode::None, 2, {300, 100}, {300, 100}},
    {"width controls height", AspectMode::WidthControlsHeight, 1.5f, {300, 200}, {300, 200}},
    {"height controls width", AspectMode::HeightControlsWidth, 3, {300, 100}, {300, 100}},
    {"height controls width, narrow", AspectMode::HeightControlsWidth, 0.5f, {50, 100}, {50, 100}},
    {"fit a wide ratio", AspectMode::FitInParent, 2, {400, 200}, {0, -100}},
    {"envelope a wide ratio", AspectMode::EnvelopeParent, 2, {600, 300}, {200, 0}},
    {"fit a square", AspectMode::FitInParent, 1, {300, 300}, {-100, 0}},
    {"envelope a square", AspectMode::EnvelopeParent, 1, {400, 400}, {0, 100}},
    {"zero ratio", AspectMode::WidthControlsHeight, 0, {300, 100}, {300, 100}},
    {"negative ratio", AspectMode::HeightControlsWidth, -2, {300, 100}, {300, 100}},
    {"NaN ratio", AspectMode::FitInParent, kNaN, {300, 100}, {300, 100}},
    {"infinite ratio", AspectMode::EnvelopeParent, kInf, {300, 100}, {300, 100}},
    {"a ratio so small the height is infinite", AspectMode::WidthControlsHeight, 1e-40f, {300, 100}, {300, 100}},
};

class AspectCaseTest : public UITest, public ::testing::WithParamInterface<AspectCase>
{
};
} // namespace

// Width 300 at ratio 1.5 gives height 200. At ratio 2, fitting inside 400 x 300 is bound by the
// width and gives 400 x 200, while enveloping is bound by the height and gives 600 x 300. The
// ratio 1e-40 is positive and finite, but 300 divided by it exceeds the float range, so the rect
// must stay as it was.
TEST_P(AspectCaseTest, TheRectTakesTheRatio)
{
    const AspectCase& c = GetParam();
    Ref<GameObject> parent = SizedRect("Parent", 400, 300);
    Ref<GameObject> object = SizedRect("Fitted", 300, 100, parent);
    Ref<AspectRatioFitter> fitter = object->AddComponent<AspectRatioFitter>();
    // The ratio goes in before the mode. With the mode first, the default ratio 1 would be applied
    // at once and make the rect 300 x 300, and the cases with an unusable ratio could no longer
    // expect the starting 300 x 100.
    fitter->set_aspectRatio(c.ratio);
    fitter->set_aspectMode(c.mode);
    // Read without a RunLayout, since this fitter acts inside the setter.
    Vector2 size = SizeOf(object);
    EXPECT_FLOAT_EQ(size.x, c.size.x) << c.name;
    EXPECT_FLOAT_EQ(size.y, c.size.y) << c.name;
    EXPECT_FLOAT_EQ(RectOf(object)->sizeDelta().x, c.sizeDelta.x) << c.name;
    EXPECT_FLOAT_EQ(RectOf(object)->sizeDelta().y, c.sizeDelta.y) << c.name;
}

// Named by index because GoogleTest allows no spaces or commas in test names. The readable name is
// streamed with each failure instead.
INSTANTIATE_TEST_SUITE_P(Ratios, AspectCaseTest, ::testing::ValuesIn(kAspectCases),
                         [](const ::testing::TestParamInfo<AspectCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(ContentFitterTest, AspectFollowsTheWidthAtOnce)
{
    Ref<GameObject> object = SizedRect("Fitted", 300, 100);
    Ref<AspectRatioFitter> fitter = object->AddComponent<AspectRatioFitter>();
    fitter->set_aspectMode(AspectMode::WidthControlsHeight);
    fitter->set_aspectRatio(1.5f);
    EXPECT_FLOAT_EQ(SizeOf(object).y, 200);
    // The fitter answers the resize itself: the height 200 given here is replaced by 600 / 1.5 =
    // 400 before the next line reads it.
    RectOf(object)->set_sizeDelta({600, 200});
    EXPECT_FLOAT_EQ(SizeOf(object).y, 400);
}

TEST_F(ContentFitterTest, AnInactiveAspectFitterStoresAndAppliesWhenEnabled)
{
    Ref<GameObject> object = SizedRect("Fitted", 300, 100);
    Ref<AspectRatioFitter> fitter = object->AddComponent<AspectRatioFitter>();
    fitter->set_aspectMode(AspectMode::WidthControlsHeight);
    fitter->set_enabled(false);
    fitter->set_aspectRatio(3);
    EXPECT_FLOAT_EQ(fitter->aspectRatio(), 3);
    EXPECT_FLOAT_EQ(SizeOf(object).y, 300);  // from the ratio 1 applied while enabled
    // Enabling applies the stored ratio: 300 / 3 = 100. That is also the starting height, so only
    // the check for 300 above shows that something changed in between.
    fitter->set_enabled(true);
    EXPECT_FLOAT_EQ(SizeOf(object).y, 100);
}

TEST_F(ContentFitterTest, AspectUnderAPlainTransformSeesAParentOfNoSize)
{
    Ref<GameObject> parent = NewGameObject("Plain");
    Ref<GameObject> object = SizedRect("Fitted", 300, 100);
    SetParent(object, parent);
    Ref<AspectRatioFitter> fitter = object->AddComponent<AspectRatioFitter>();
    // Set after the parenting, so the fit is worked out against the plain parent. With a parent
    // size of 0 x 0 the difference is 0 on both axes, and the earlier 300 x 100 is given up.
    fitter->set_aspectMode(AspectMode::FitInParent);
    EXPECT_FLOAT_EQ(RectOf(object)->sizeDelta().x, 0);
    EXPECT_FLOAT_EQ(RectOf(object)->sizeDelta().y, 0);
}
} // namespace UITesting
