// Rectangles that follow anchors and pivots, their message order, and the
// rect transform's re-parenting hooks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/Testing/UITestObjects.h"

using UI::RectTransform;

namespace
{
// Runs each test with an empty message log and no hook. Both are static members of the recorder,
// so entries or a callback left by one test would otherwise show up in the next. The tests build
// small hierarchies, clear the log again once the set-up has made its own noise, change one value
// and then compare both the rectangles and the exact list of messages.
class RectTransformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UIMessageRecorder::Log().clear();
        UIMessageRecorder::onMessage = nullptr;
    }
    // A hook may capture pointers to objects of its own test, so it is dropped here as well as in
    // SetUp.
    void TearDown() override { UIMessageRecorder::onMessage = nullptr; }
};

// A root rect transform whose rectangle is (-w/2, -h/2, w, h).
RectTransform* MakeRoot(const char* name, float width, float height)
{
    RectTransform* root = MakeRectObject(name);
    // Without a parent the parent rectangle is zero, so the anchors add nothing and the size is
    // sizeDelta itself. The default pivot in the middle then puts the lower left corner at minus
    // half the size.
    root->SetSizeDelta(Vector2f{width, height});
    return root;
}

// Sets all five layout values through the public setters, so the returned child has already been
// laid out against its parent. The size is parent size * (anchorMax - anchorMin) + sizeDelta: with
// anchors (0, 0) and (1, 1), a 200 x 100 parent and sizeDelta (-20, -20) give 180 x 80.
RectTransform* MakeChild(const char* name, Transform* parent, Vector2f anchorMin, Vector2f anchorMax, Vector2f anchored,
                         Vector2f sizeDelta, Vector2f pivot = {0.5f, 0.5f})
{
    RectTransform* child = MakeRectObject(name, parent);
    child->SetAnchorMin(anchorMin);
    child->SetAnchorMax(anchorMax);
    child->SetPivot(pivot);
    child->SetSizeDelta(sizeDelta);
    child->SetAnchoredPosition(anchored);
    return child;
}

// One row of the table: a hierarchy to build and the values its checked transform must then
// report.
struct RectCase
{
    const char* name;
    // Kept as a function because the table is filled before any test runs, while the objects have
    // to be created inside the test that uses them.
    std::function<RectTransform*()> build; // returns the rect transform checked
    Rectf rect;
    Vector2f localPosition;
    Vector2f anchoredPosition;
    Vector2f sizeDelta;
    Vector3f worldPosition;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

// Takes the clean log and hook from the fixture and the row from GetParam().
class RectTransformCases : public RectTransformTest, public ::testing::WithParamInterface<RectCase>
{
};

// Columns after the builder are rect, local position, anchored position, sizeDelta and world
// position. In the corner case the anchor (1, 1) of a 200 x 100 parent lies at (100, 50), so the
// anchored (-10, -5) gives the local position (90, 45); the pivot (0, 0) makes the rect start at
// its own origin.
const RectCase kRectCases[] = {
    {"DefaultsUnderAParent",
     [] { return MakeRectObject("C", MakeRoot("P", 100, 100)); },
     {-50, -50, 100, 100}, {0, 0}, {0, 0}, {100, 100}, {0, 0, 0}},
    {"StretchedAnchorsFillTheParent",
     [] { return MakeChild("C", MakeRoot("P", 200, 100), {0, 0}, {1, 1}, {0, 0}, {0, 0}); },
     {-100, -50, 200, 100}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 0}},
    {"CornerAnchorWithLowerLeftPivot",
     [] { return MakeChild("C", MakeRoot("P", 200, 100), {1, 1}, {1, 1}, {-10, -5}, {20, 10}, {0, 0}); },
     {0, 0, 20, 10}, {90, 45}, {-10, -5}, {20, 10}, {90, 45, 0}},
    {"ZeroSizeRect",
     [] { return MakeChild("C", MakeRoot("P", 200, 100), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}); },
     {0, 0, 0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 0}},
    {"PlainTransformParentGivesAZeroParentRect",
     [] { return MakeChild("C", MakePlainObject("P"), {0, 0}, {1, 1}, {0, 0}, {10, 20}); },
     {-5, -10, 10, 20}, {0, 0}, {0, 0}, {10, 20}, {0, 0, 0}},
    {"SetPositionMovesTheAnchoredPosition",
     [] {
         RectTransform* c = MakeRectObject("C", MakeRoot("P", 100, 100));
         // The parent sits unscaled at the origin, so world, local and anchored positions all
         // become (7, -3).
         c->SetPosition(Vector3f(7, -3, 0));
         return c;
     },
     {-50, -50, 100, 100}, {7, -3}, {7, -3}, {100, 100}, {7, -3, 0}},
    {"SetPositionUnderAScaledParentMovesInTheParentsSpace",
     [] {
         RectTransform* p = MakeRoot("P", 100, 100);
         p->SetLocalScale(Vector3f(2, 2, 1));
         RectTransform* c = MakeRectObject("C", p);
         // The world position is divided by the parent's scale of 2, so (8, 4) becomes (4, 2) both
         // locally and as the anchored position.
         c->SetPosition(Vector3f(8, 4, 0));
         return c;
     },
     {-50, -50, 100, 100}, {4, 2}, {4, 2}, {100, 100}, {8, 4, 0}},
    {"SiblingOrderChangeKeepsEverything",
     [] {
         RectTransform* p = MakeRoot("P", 100, 100);
         MakeRectObject("First", p);
         RectTransform* c = MakeChild("C", p, {0, 0}, {1, 1}, {3, 4}, {-10, -10});
         c->SetAsFirstSibling();
         return c;
     },
     {-45, -45, 90, 90}, {3, 4}, {3, 4}, {-10, -10}, {3, 4, 0}},
    {"ScaleChangeKeepsEverything",
     [] {
         RectTransform* c = MakeChild("C", MakeRoot("P", 100, 100), {0, 0}, {1, 1}, {3, 4}, {-10, -10});
         // A transform's own scale stays out of its rect: 100 - 10 gives 90 on both axes, whatever
         // the scale.
         c->SetLocalScale(Vector3f(2, 3, 1));
         return c;
     },
     {-45, -45, 90, 90}, {3, 4}, {3, 4}, {-10, -10}, {3, 4, 0}},
    {"ReparentKeepingTheWorldPositionKeepsSizeAndPlace",
     [] {
         RectTransform* a = MakeRoot("A", 200, 100);
         RectTransform* b = MakeRoot("B", 400, 300);
         b->SetLocalPosition(Vector3f(10, 20, 0));
         RectTransform* c = MakeChild("C", a, {0, 0}, {1, 1}, {5, 5}, {-20, -20});
         // World place and size are kept, so the layout values must change. World (5, 5) under a
         // parent at (10, 20) is local (-5, -15), and keeping 180 x 80 inside 400 x 300 takes a
         // sizeDelta of 180 - 400 = 80 - 300 = -220.
         c->SetParent(b, kWorldPositionStays);
         return c;
     },
     {-90, -40, 180, 80}, {-5, -15}, {-5, -15}, {-220, -220}, {5, 5, 0}},
    {"ReparentKeepingLocalValuesMovesToTheNewAnchors",
     [] {
         RectTransform* a = MakeRoot("A", 200, 100);
         RectTransform* b = MakeRoot("B", 400, 300);
         b->SetLocalPosition(Vector3f(10, 20, 0));
         RectTransform* c = MakeChild("C", a, {0, 0}, {1, 1}, {5, 5}, {-20, -20});
         // Here the five values are kept and the rect follows the new parent: 400 - 20 by 300 - 20
         // is 380 x 280, and the world position becomes (10 + 5, 20 + 5).
         c->SetParent(b, kLocalPositionStays);
         return c;
     },
     {-190, -140, 380, 280}, {5, 5}, {5, 5}, {-20, -20}, {15, 25, 0}},
};

// The row's name becomes the end of the test's name, so names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Table, RectTransformCases, ::testing::ValuesIn(kRectCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

TEST_P(RectTransformCases, RectAndPositionFollowTheFiveValues)
{
    const RectCase& c = GetParam();
    RectTransform* rect = c.build();
    EXPECT_EQ(c.rect, rect->GetRect());
    EXPECT_EQ(Vector3f(c.localPosition.x, c.localPosition.y, 0), rect->GetLocalPosition());
    EXPECT_EQ(c.anchoredPosition, rect->GetAnchoredPosition());
    EXPECT_EQ(c.sizeDelta, rect->GetSizeDelta());
    // The world position comes through the parent's transform, so it is compared with a tolerance.
    EXPECT_TRUE(CompareApproximately(c.worldPosition, rect->GetPosition())) << rect->GetPosition().x << ","
                                                                            << rect->GetPosition().y;
}

// Sizes flow down from the parent, yet messages go out from the deepest object up, so a handler on
// Mid hears of the change after Leaf. Fixed has both anchors at one point, so its size does not
// depend on Mid; it stays 30 x 30, and neither it nor UnderFixed sends a dimension message.
TEST_F(RectTransformTest, DimensionMessagesRunDeepestFirstAndSkipUnchangedSubtrees)
{
    RectTransform* root = MakeRoot("Root", 200, 100);
    RectTransform* mid = MakeChild("Mid", root, {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    RectTransform* leaf = MakeChild("Leaf", mid, {0, 0}, {1, 1}, {0, 0}, {-10, -10});
    RectTransform* fixed = MakeChild("Fixed", mid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 30});
    RectTransform* underFixed = MakeChild("UnderFixed", fixed, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    for (Transform* t : {static_cast<Transform*>(root), static_cast<Transform*>(mid), static_cast<Transform*>(leaf),
                         static_cast<Transform*>(fixed), static_cast<Transform*>(underFixed)})
        AddRecorder(*t);
    UIMessageRecorder::Log().clear();

    root->SetSizeDelta(Vector2f{300, 200});
    EXPECT_EQ((std::vector<std::string>{"Leaf:OnRectTransformDimensionsChange", "Mid:OnRectTransformDimensionsChange",
                                        "Root:OnRectTransformDimensionsChange"}),
              UIMessagesNamed("Dimensions"));
    EXPECT_TRUE(UIMessagesNamed("Fixed").empty());
    // Each level takes its margin off the new size: 300 x 200 less 20 is 280 x 180, and less
    // another 10 is 270 x 170.
    EXPECT_EQ((Rectf{-140, -90, 280, 180}), mid->GetRect());
    EXPECT_EQ((Rectf{-135, -85, 270, 170}), leaf->GetRect());
    EXPECT_EQ((Rectf{-15, -15, 30, 30}), fixed->GetRect());

    // Setting a value approximately equal to the current one does nothing.
    UIMessageRecorder::Log().clear();
    root->SetSizeDelta(Vector2f{300, 200.000001f});
    EXPECT_TRUE(UIMessageRecorder::Log().empty());
}

TEST_F(RectTransformTest, ItsOwnMovesDoNotFeedBackIntoTheAnchoredPosition)
{
    RectTransform* root = MakeRoot("Root", 200, 100);
    RectTransform* corner = MakeChild("Corner", root, {1, 1}, {1, 1}, {-10, -10}, {20, 20});
    AddRecorder(*corner);
    UIMessageRecorder::Log().clear();

    root->SetSizeDelta(Vector2f{400, 300});
    // The anchored corner goes from (100, 50) to (200, 150), so the offset (-10, -10) now gives
    // (190, 140). If that move were read back as a move by the user, the anchored position would
    // drift with each resize of the parent.
    EXPECT_EQ(Vector3f(190, 140, 0), corner->GetLocalPosition());
    EXPECT_EQ((Vector2f{-10, -10}), corner->GetAnchoredPosition());
    // The corner moved itself: position changed plus the rect transform's own mark.
    EXPECT_EQ((std::vector<std::string>{"Corner:OnTransformChanged:65"}), UIMessagesNamed("OnTransformChanged"));
    // Only the place changed; the size is still 20 x 20.
    EXPECT_TRUE(UIMessagesNamed("Dimensions").empty());
}

// A plain Transform has no rectangle, so the update stops there. Below sees a zero parent rect,
// its size is just its sizeDelta of 10 x 10, and resizing Root cannot alter it.
TEST_F(RectTransformTest, PlainTransformsAreSkippedWithTheirSubtrees)
{
    RectTransform* root = MakeRoot("Root", 200, 100);
    Transform* plain = MakePlainObject("Plain", root);
    RectTransform* below = MakeChild("Below", plain, {0, 0}, {1, 1}, {0, 0}, {10, 10});
    AddRecorder(*below);
    UIMessageRecorder::Log().clear();
    root->SetSizeDelta(Vector2f{300, 300});
    EXPECT_TRUE(UIMessagesNamed("Dimensions").empty());
    EXPECT_EQ((Rectf{-5, -5, 10, 10}), below->GetRect());
}

// Only the deactivation that precedes destruction sends the removal message; a normal one stays
// silent. The order here is parent first, the reverse of the dimension messages.
TEST_F(RectTransformTest, DeactivationForRemovalTellsTheObjectAndItsDescendants)
{
    RectTransform* root = MakeRoot("Root", 100, 100);
    RectTransform* child = MakeRectObject("Child", root);
    AddRecorder(*root);
    AddRecorder(*child);
    UIMessageRecorder::Log().clear();

    root->Deactivate(kNormalDeactivate);
    EXPECT_TRUE(UIMessagesNamed("Removed").empty());
    root->Deactivate(kWillDestroySingleComponentDeactivate);
    EXPECT_EQ((std::vector<std::string>{"Root:OnRectTransformRemoved", "Child:OnRectTransformRemoved"}),
              UIMessagesNamed("Removed"));
}

TEST_F(RectTransformTest, ResetRestoresTheFiveDefaultsAndKeepsTheCache)
{
    RectTransform* rect = MakeChild("C", MakeRoot("P", 200, 100), {0, 0}, {1, 1}, {1, 2}, {3, 4}, {0, 1});
    // Read through GetCachedRect because the point is what is stored: Reset changes the five
    // values but leaves the rectangle computed from the old ones.
    const Rectf cached = rect->GetCachedRect();
    rect->Reset();
    const UI::RectLayout defaults;
    EXPECT_EQ(defaults.anchorMin, rect->GetAnchorMin());
    EXPECT_EQ(defaults.anchorMax, rect->GetAnchorMax());
    EXPECT_EQ(defaults.anchoredPosition, rect->GetAnchoredPosition());
    EXPECT_EQ(defaults.sizeDelta, rect->GetSizeDelta());
    EXPECT_EQ(defaults.pivot, rect->GetPivot());
    EXPECT_EQ(cached, rect->GetCachedRect());
}

TEST_F(RectTransformTest, AHandlerThatDestroysTheParentMidUpdateEndsTheWalk)
{
    RectTransform* root = MakeRoot("Root", 200, 100);
    RectTransform* mid = MakeChild("Mid", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* first = MakeChild("First", mid, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    MakeChild("Second", mid, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddRecorder(*first);
    // Fetched before the update starts, since the handler needs the object to destroy while the
    // walk is still under way.
    Ruvov::GameObject* midObject = mid->GetGameObjectPtr();
    UIMessageRecorder::onMessage = [midObject](UIMessageRecorder& recorder, const char* message) {
        if (std::string(message) == "OnRectTransformDimensionsChange" && recorder.GetGameObjectPtr() != midObject)
        {
            UIMessageRecorder::onMessage = nullptr;
            DestroyObjectHighLevel(midObject, true);
        }
    };
    root->SetSizeDelta(Vector2f{300, 300});
    // Only root may be touched from here on: mid and its children went with the destroyed object.
    // Root's own rectangle was settled before its descendants were told.
    EXPECT_EQ((Rectf{-150, -150, 300, 300}), root->GetRect());
}

// An all-zero rectangle doubles as the mark for "not computed yet". A rect that really is empty is
// therefore worked out again on each GetRect, with the position change and message that brings,
// while any other cache is returned as it stands.
TEST_F(RectTransformTest, OnlyAnAllZeroCacheIsRecomputedByGetRect)
{
    RectTransform* parent = MakeRoot("P", 200, 100);
    RectTransform* sized = MakeRectObject("Sized", parent);
    RectTransform* empty = MakeChild("Empty", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    for (RectTransform* r : {sized, empty})
    {
        AddRecorder(*r);
        r->SetLocalValuesRaw(Vector3f(9, 9, 0), r->GetLocalRotation(), r->GetLocalScale()); // moved silently
    }
    UIMessageRecorder::Log().clear();

    // The GetRect calls have to come before the position checks, because recomputing is what moves
    // Empty back from (9, 9) to (0, 0).
    EXPECT_EQ((Rectf{-50, -50, 100, 100}), sized->GetRect());
    EXPECT_EQ(Rectf(), empty->GetRect());
    EXPECT_EQ(Vector3f(9, 9, 0), sized->GetLocalPosition()); // served from the cache
    EXPECT_EQ(Vector3f(0, 0, 0), empty->GetLocalPosition()); // recomputed, and told
    EXPECT_EQ((std::vector<std::string>{"Empty:OnTransformChanged:65"}), UIMessagesNamed("OnTransformChanged"));
}
