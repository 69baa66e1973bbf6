// Screen-point containment and pixel snapping on an overlay-like canvas.
#include <gtest/gtest.h>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/RectTransformUtility.h"
#include "Runtime/UI/Testing/UITestObjects.h"

using UI::RectTransform;
namespace RTU = UI::RectTransformUtility;

namespace
{
// A 1024 x 768 root canvas rectangle starting at (-512, -384).
RectTransform* MakeCanvasRoot()
{
    RectTransform* root = MakeRectObject("Canvas");
    // Both sizes are even, so the centre and the corners all lie on whole units and any fraction
    // in a test comes from the child.
    root->SetSizeDelta(Vector2f{1024, 768});
    return root;
}

// The child keeps the default 100 x 100 size and sits at the parent's centre, so its anchored
// position is also its local position.
RectTransform* MakeSnapChild(Transform* parent, Vector2f anchored)
{
    RectTransform* child = MakeRectObject("Child", parent);
    child->SetAnchoredPosition(anchored);
    return child;
}
} // namespace

TEST(RectTransformUtilityTest, ScreenPointsOnEdgesAreInsideAndAMissingRectContainsAll)
{
    RectTransform* rect = MakeRectObject("R"); // (-50, -50, 100, 100) at the origin
    // Points on the border count as inside, and 50.01 shows that any tolerance at the right edge
    // is below a hundredth of a unit here.
    struct
    {
        Vector2f point;
        bool inside;
    } cases[] = {{{0, 0}, true}, {{50, 0}, true}, {{-50, -50}, true}, {{0, 50}, true},
                 {{50.01f, 0}, false}, {{0, -51}, false}, {{200, 200}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.inside, RTU::RectangleContainsScreenPoint(rect, c.point)) << c.point.x << "," << c.point.y;
    // A null rect means no restriction, so even a point far away is accepted.
    EXPECT_TRUE(RTU::RectangleContainsScreenPoint(nullptr, Vector2f{1e9f, -1e9f}));

    // Moved and scaled: the world corners are what counts.
    rect->SetLocalScale(Vector3f(2, 1, 1));
    rect->SetAnchoredPosition(Vector2f{100, 0});
    // Half the width, 50, doubled by the scale and centred on 100 covers x from 0 to 200, so 199
    // is inside and -1 is not.
    EXPECT_TRUE(RTU::RectangleContainsScreenPoint(rect, Vector2f{199, 0}));
    EXPECT_FALSE(RTU::RectangleContainsScreenPoint(rect, Vector2f{-1, 0}));
}

// Corners and edge midpoints, as the world matrix maps them, stay inside far
// from the origin and when turned; the box around a turned rect is not the rect.
TEST(RectTransformUtilityTest, WorldCornersAreInsideAtAnyPlacement)
{
    RectTransform* rect = MakeRectObject("R");
    // Near 100000 neighbouring floats are about 0.008 apart, so mapped corners come out rounded
    // and a strict edge test could lose them. The negative scale reverses the order in which the
    // corners go round.
    struct
    {
        const char* name;
        Vector2f position;
        Vector3f scale;
        float turn;
    } placements[] = {
        {"at the origin", {0, 0}, {1, 1, 1}, 0},
        {"far away", {100000.5f, -73000.25f}, {1, 1, 1}, 0},
        {"far, scaled and turned", {-4097.3f, 2049.7f}, {3.3f, 0.7f, 1}, 0.3f},
        {"mirrored", {10, 10}, {-2, 1, 1}, 0},
        {"a quarter turn", {0, 0}, {1, 1, 1}, 1.5707964f},
    };
    for (const auto& p : placements)
    {
        // All three values are set on each pass, so nothing carries over from the previous
        // placement.
        rect->SetAnchoredPosition(p.position);
        rect->SetLocalScale(p.scale);
        rect->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), p.turn));
        const Rectf r = rect->GetRect();
        const Matrix4x4f world = rect->GetLocalToWorldMatrix();
        const Vector3f points[] = {
            world.MultiplyPoint3(Vector3f(r.x, r.y, 0)),
            world.MultiplyPoint3(Vector3f(r.x + r.width, r.y + r.height, 0)),
            world.MultiplyPoint3(Vector3f(r.x, r.y + r.height, 0)),
            world.MultiplyPoint3(Vector3f(r.x + r.width, r.y + r.height * 0.5f, 0)),
        };
        for (const Vector3f& q : points)
            EXPECT_TRUE(RTU::RectangleContainsScreenPoint(rect, Vector2f{q.x, q.y})) << p.name << " " << q.x << "," << q.y;
        const Vector3f centre = world.MultiplyPoint3(Vector3f(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0));
        EXPECT_TRUE(RTU::RectangleContainsScreenPoint(rect, Vector2f{centre.x, centre.y})) << p.name;
        // The largest placement is 330 x 70, so a shift of 10000 is outside whatever the turn.
        EXPECT_FALSE(RTU::RectangleContainsScreenPoint(rect, Vector2f{centre.x + 1e4f, centre.y})) << p.name;
    }
    // Turned by 45 degrees: a corner of the bounding box lies outside the rect.
    rect->SetAnchoredPosition(Vector2f{0, 0});
    rect->SetLocalScale(Vector3f(1, 1, 1));
    rect->SetLocalRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), 0.7853982f));
    // Turned, the corners lie on the axes at 50 * sqrt(2), about 70.7, and a point is inside while
    // |x| + |y| stays below that. (65, 65) sums to 130 and is outside although the bounding box
    // holds it; (0, 70) is just inside.
    EXPECT_FALSE(RTU::RectangleContainsScreenPoint(rect, Vector2f{65, 65}));
    EXPECT_TRUE(RTU::RectangleContainsScreenPoint(rect, Vector2f{0, 70}));
}

TEST(RectTransformUtilityTest, DistancesToQuadsAndSegments)
{
    // The corners go round the square in order, so each neighbouring pair is an edge.
    const Vector3f quad[4] = {{0, 0, 5}, {0, 10, 5}, {10, 10, 5}, {10, 0, 5}};
    EXPECT_EQ(0, UI::DistancePointToQuad(quad, 5, 5));
    EXPECT_FLOAT_EQ(3, UI::DistancePointToQuad(quad, 13, 5)); // z of the corners is ignored
    // Nearest is the corner (10, 10), 3 across and 4 up, hence 5.
    EXPECT_FLOAT_EQ(5, UI::DistancePointToQuad(quad, 13, 14));
    EXPECT_FLOAT_EQ(2, UI::DistancePointToSegment(Vector3f(1, 2, 0), Vector3f(0, 0, 0), Vector3f(5, 0, 0)));
    // The projection falls before the start of the segment, so the distance is taken to the end
    // point (0, 0).
    EXPECT_FLOAT_EQ(5, UI::DistancePointToSegment(Vector3f(-3, 4, 0), Vector3f(0, 0, 0), Vector3f(5, 0, 0)));
    // Both ends coincide, so the length is zero and a projection would divide by it; the distance
    // to the single point is expected.
    EXPECT_FLOAT_EQ(5, UI::DistancePointToSegment(Vector3f(3, 4, 0), Vector3f(0, 0, 0), Vector3f(0, 0, 0)));
}

// The offset is the rounded pixel position minus the real one, brought back to canvas units. At
// scale 2, 1.25 is pixel 2.5, which rounds down to 2, and -0.5 pixel is -0.25 unit. Just above the
// half, 2.5002 goes up to 3 instead.
TEST(RectTransformUtilityTest, AncestorOffsetsRoundAnExactHalfDown)
{
    struct
    {
        float ancestorX;
        float scale;
        float offset;
    } cases[] = {{2.5f, 1, -0.5f}, {2.5002f, 1, 0.4998f}, {3, 1, 0}, {1.25f, 2, -0.25f}};
    for (const auto& c : cases)
    {
        RectTransform* canvas = MakeCanvasRoot();
        RectTransform* ancestor = MakeSnapChild(canvas, {c.ancestorX, 0});
        // The element adds no offset of its own, so the result comes from the ancestor alone.
        RectTransform* element = MakeSnapChild(ancestor, {0, 0});
        const Vector3f o = UI::GetAncestorRoundingOffset(element, canvas, c.scale);
        EXPECT_NEAR(c.offset, o.x, 1e-4f) << c.ancestorX;
        EXPECT_EQ(0, o.y);
    }
}

TEST(RectTransformUtilityTest, PointsSnapToTheCanvasPixelGrid)
{
    RectTransform* canvasRect = MakeCanvasRoot();
    RectTransform* element = MakeSnapChild(canvasRect, {0, 0});
    UI::PixelSnapCanvas overlay{0, 1, canvasRect};
    Vector2f snapped = RTU::PixelAdjustPoint(Vector2f{10.3f, 20.6f}, element, &overlay);
    EXPECT_FLOAT_EQ(10, snapped.x);
    EXPECT_FLOAT_EQ(21, snapped.y);

    // At scale 2 the grid is half a unit.
    UI::PixelSnapCanvas doubled{0, 2, canvasRect};
    snapped = RTU::PixelAdjustPoint(Vector2f{10.3f, 20.6f}, element, &doubled);
    // 10.3 * 2 = 20.6 rounds to 21 and 20.6 * 2 = 41.2 rounds to 41; halved again they are 10.5
    // and 20.5.
    EXPECT_FLOAT_EQ(10.5f, snapped.x);
    EXPECT_FLOAT_EQ(20.5f, snapped.y);

    // With a world-space canvas, a zero scale, no canvas rect or no canvas at all there is no
    // pixel grid to snap to, and the point must come back unchanged. A zero scale could not be
    // divided by on the way back either.
    const Vector2f p{10.3f, 20.6f};
    const UI::PixelSnapCanvas world{UI::PixelSnapCanvas::kWorldSpace, 1, canvasRect};
    const UI::PixelSnapCanvas zeroScale{0, 0, canvasRect};
    const UI::PixelSnapCanvas noRect{0, 1, nullptr};
    // The cast gives the null entry the same type as the others; a bare nullptr would stop the
    // list's type from being deduced.
    for (const UI::PixelSnapCanvas* canvas : {&world, &zeroScale, &noRect, static_cast<const UI::PixelSnapCanvas*>(nullptr)})
        EXPECT_EQ(p, RTU::PixelAdjustPoint(p, element, canvas));
    EXPECT_EQ(p, RTU::PixelAdjustPoint(p, nullptr, &overlay));
}

TEST(RectTransformUtilityTest, RectsSnapByTheirEdgeMidpoints)
{
    RectTransform* canvasRect = MakeCanvasRoot();
    RectTransform* element = MakeSnapChild(canvasRect, {0.3f, 0.6f});
    const UI::PixelSnapCanvas overlay{0, 1, canvasRect};
    // On the canvas the left and right edges lie at -49.7 and 50.3 and snap to -50 and 50; bottom
    // and top at -49.4 and 50.6 snap to -49 and 51. Taking off the element's position (0.3, 0.6)
    // gives x = -50.3 and y = -49.6, with both sides still 100.
    const Rectf snapped = RTU::PixelAdjustRect(element, &overlay);
    EXPECT_NEAR(-50.3f, snapped.x, 1e-4f);
    EXPECT_NEAR(-49.6f, snapped.y, 1e-4f);
    EXPECT_NEAR(100, snapped.width, 1e-4f);
    EXPECT_NEAR(100, snapped.height, 1e-4f);

    // A missing element has no rect to fall back on, so the result is the zero rect, whereas an
    // unusable canvas returns the element's own.
    EXPECT_EQ(Rectf(), RTU::PixelAdjustRect(nullptr, &overlay));
    const UI::PixelSnapCanvas world{UI::PixelSnapCanvas::kWorldSpace, 1, canvasRect};
    EXPECT_EQ(element->GetRect(), RTU::PixelAdjustRect(element, &world));
    const UI::PixelSnapCanvas zeroScale{0, 0, canvasRect};
    EXPECT_EQ(element->GetRect(), RTU::PixelAdjustRect(element, &zeroScale));
}
