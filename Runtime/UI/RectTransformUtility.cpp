/*
 * Tests screen points against a rect transform's world corners and snaps points or rectangles to a
 * canvas's pixel grid. The point test rejects by matrix row ranges, then by corner bounds, and
 * leaves what remains to DistancePointToQuad. Snapping builds a SnapFrame once per call, adds the
 * rounding offset of the ancestors and sends each point through Snap. Nothing is kept here between
 * calls.
 */
#include "Runtime/UI/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/UI/RectTransform.h"

namespace UI
{
namespace
{
// Element space to canvas space and back, with the canvas's rectangle.
struct SnapFrame
{
    Matrix4x4f elementToCanvas;
    Matrix4x4f canvasToElement;
    // The corner of the canvas rectangle and the scale factor, which Snap divides by and which
    // therefore must not be 0.
    float cx, cy, s;
    Vector3f offset;
};

// On false the frame is not filled in, and callers hand back their input unchanged.
bool MakeSnapFrame(Transform& t, const PixelSnapCanvas* canvas, SnapFrame& frame)
{
    if (canvas == nullptr || canvas->renderMode == PixelSnapCanvas::kWorldSpace || canvas->scaleFactor == 0 ||
        canvas->rect == nullptr)
        return false;
    RectTransform& c = *canvas->rect;
    const Matrix4x4f canvasWorldToLocal = c.GetWorldToLocalMatrix();
    const Matrix4x4f elementLocalToWorld = t.GetLocalToWorldMatrix();
    // The element's matrix is applied first, then the canvas's inverse: element to world to
    // canvas.
    MultiplyMatrices4x4(&canvasWorldToLocal, &elementLocalToWorld, &frame.elementToCanvas);
    InvertMatrix4x4Full(frame.elementToCanvas.GetPtr(), frame.canvasToElement.GetPtr());
    const Rectf& canvasRect = c.GetRect();
    frame.cx = canvasRect.x;
    frame.cy = canvasRect.y;
    frame.s = canvas->scaleFactor;
    frame.offset = GetAncestorRoundingOffset(&t, &c, frame.s);
    return true;
}

// A point already offset, through the canvas's pixel grid and back.
Vector3f Snap(const SnapFrame& f, const Vector3f& point)
{
    Vector3f q;
    f.elementToCanvas.PerspectiveMultiplyPoint3(point, q);
    // Rounds to the nearest whole step counted from the canvas corner, halves upwards. At scale 1
    // with cx = -400.5, x = 10.3 gives floor(411.3) = 411 and so 10.5. The depth q.z is carried
    // through so that the way back starts from the same plane.
    const float x = (f.cx + std::floor(f.s * q.x - f.cx + 0.5f)) * (1.0f / f.s);
    const float y = (f.cy + std::floor(f.s * q.y - f.cy + 0.5f)) * (1.0f / f.s);
    Vector3f back;
    f.canvasToElement.PerspectiveMultiplyPoint3(Vector3f(x, y, q.z), back);
    return back;
}

Vector3f Offset(const SnapFrame& f, float x, float y) { return {x + f.offset.x, y + f.offset.y, f.offset.z}; }

// Whether v lies beyond the range one row of the matrix maps the rectangle's
// corners to, by more than the rounding the corners themselves carry: the
// range is the centre's image plus the half extents' absolute image, which
// costs no corner products. Not finite answers false.
bool BeyondRowRange(const Matrix4x4f& m, int row, const Rectf& r, float v)
{
    // The corners have z = 0, yet the product is kept: an infinite or NaN entry makes it NaN, both
    // comparisons fail and the full test decides.
    const float a = m.Get(row, 0), b = m.Get(row, 1), z = m.Get(row, 2) * 0.0f, t = m.Get(row, 3);
    // For x = -50, width 100, an unscaled, unrotated matrix and a translation of 200, the centre
    // is 200, the extent 50 and the margin about 0.0035, so 249 stays in and 251 is rejected.
    const float centre = a * (r.x + r.width * 0.5f) + b * (r.y + r.height * 0.5f) + z + t;
    const float extent = std::abs(a) * std::abs(r.width) * 0.5f + std::abs(b) * std::abs(r.height) * 0.5f;
    const float margin =
        1e-5f * (std::abs(a) * (std::abs(r.x) + std::abs(r.width)) + std::abs(b) * (std::abs(r.y) + std::abs(r.height)) + std::abs(t));
    return v < centre - extent - margin || v > centre + extent + margin;
}
} // namespace

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, const Vector2f& screenPoint)
{
    if (rect == nullptr)
        return true;
    // Fetched before the world matrix, because computing a missing rectangle can move the
    // transform.
    const Rectf r = rect->GetRect();
    // One (cached) world matrix for the four corners: the raycaster asks this
    // for every graphic under every pointer.
    const Matrix4x4f world = rect->GetLocalToWorldMatrix();
    // Most graphics under a pointer are missed by far: those end here,
    // before the corners are made.
    if (BeyondRowRange(world, 0, r, screenPoint.x) || BeyondRowRange(world, 1, r, screenPoint.y))
        return false;
    // Listed in order around the outline, since DistancePointToQuad joins neighbouring entries
    // into edges.
    const Vector3f corners[4] = {
        world.MultiplyPoint3(Vector3f(r.x, r.y, 0)),
        world.MultiplyPoint3(Vector3f(r.x, r.y + r.height, 0)),
        world.MultiplyPoint3(Vector3f(r.x + r.width, r.y + r.height, 0)),
        world.MultiplyPoint3(Vector3f(r.x + r.width, r.y, 0)),
    };
    // Outside the corners' bounds the distance cannot be 0: most graphics under a pointer end here.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3f& c : corners)
    {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    if (screenPoint.x < minX || screenPoint.x > maxX || screenPoint.y < minY || screenPoint.y > maxY)
        return false;
    // An exact 0 is meant: the inside case returns it outright, and a point on an edge can reach
    // it through the segment distance.
    return DistancePointToQuad(corners, screenPoint.x, screenPoint.y) == 0;
}

Vector2f RectTransformUtility::PixelAdjustPoint(const Vector2f& point, Transform* t, const PixelSnapCanvas* canvas)
{
    SnapFrame frame;
    if (t == nullptr || !MakeSnapFrame(*t, canvas, frame))
        return point;
    const Vector3f snapped = Snap(frame, Offset(frame, point.x, point.y));
    return {snapped.x, snapped.y};
}

Rectf RectTransformUtility::PixelAdjustRect(RectTransform* rect, const PixelSnapCanvas* canvas)
{
    if (rect == nullptr)
        return Rectf();
    const Rectf r = rect->GetRect();
    SnapFrame frame;
    if (!MakeSnapFrame(*rect, canvas, frame))
        return r;
    // Each side is snapped at its midpoint, so the size comes from snapped sides instead of being
    // rounded itself. On a plain grid at scale 1, sides at 10.3 and 50.6 go to 10 and 51, and the
    // width from 40.3 to 41.
    const Vector3f left = Snap(frame, Offset(frame, r.x, r.y + r.height * 0.5f));
    const Vector3f bottom = Snap(frame, Offset(frame, r.x + r.width * 0.5f, r.y));
    const Vector3f right = Snap(frame, Offset(frame, r.x + r.width, r.y + r.height * 0.5f));
    const Vector3f top = Snap(frame, Offset(frame, r.x + r.width * 0.5f, r.y + r.height));
    return {left.x, bottom.y, right.x - left.x, top.y - bottom.y};
}

float DistancePointToQuad(const Vector3f quad[4], float x, float y)
{
    bool inside = false;
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& a = quad[(i + 3) % 4];
        const Vector3f& b = quad[i];
        // A corner exactly at y counts as not above, so an edge pair meeting there is not counted
        // twice for one crossing. The test also rules out a.y == b.y, which keeps the division
        // below from being by zero.
        if ((a.y > y) != (b.y > y))
        {
            const float xi = b.x + (y - b.y) * (a.x - b.x) / (a.y - b.y);
            // Counts crossings to the right of the point; an odd number means inside.
            if (x < xi)
                inside = !inside;
        }
    }
    if (inside)
        return 0;
    const Vector3f p(x, y, 0);
    float best = DistancePointToSegment(p, Vector3f(quad[0].x, quad[0].y, 0), Vector3f(quad[1].x, quad[1].y, 0));
    for (int i = 1; i < 4; ++i)
    {
        const Vector3f& a = quad[i];
        const Vector3f& b = quad[(i + 1) % 4];
        best = std::min(best, DistancePointToSegment(p, Vector3f(a.x, a.y, 0), Vector3f(b.x, b.y, 0)));
    }
    return best;
}

float DistancePointToSegment(const Vector3f& p, const Vector3f& a, const Vector3f& b)
{
    const Vector3f d = b - a;
    const float len2 = Dot(d, d);
    // A segment of no length would divide by zero below, so it is treated as a point.
    if (len2 == 0)
        return Magnitude(p - a);
    // The position along the segment, 0 at a and 1 at b. From (0, 0) to (10, 0), the point (13, 4)
    // gives t = 1.3 and is measured from b, distance 5; (4, 3) gives 0.4 and distance 3.
    const float t = Dot(p - a, d) / len2;
    if (t < 0)
        return Magnitude(p - a);
    if (t > 1)
        return Magnitude(p - b);
    return Magnitude(p - (a + d * t));
}

Vector3f GetAncestorRoundingOffset(Transform* t, Transform* stop, float s)
{
    Vector3f o(0, 0, 0);
    // Starts at the parent, so t's own position does not count. If stop is null or not an
    // ancestor, the walk runs to the root.
    for (Transform* a = t != nullptr ? t->GetParent() : nullptr; a != nullptr && a != stop; a = a->GetParent())
    {
        const Vector3f& local = a->GetLocalPosition();
        // Summed in scaled units and divided by s at the end. At s = 2 a local x of 10.3 is 20.6,
        // goes to 21 and adds 0.4, which is 0.2 after the division.
        o.x += std::floor(s * local.x + 0.4999f) - s * local.x;
        o.y += std::floor(s * local.y + 0.4999f) - s * local.y;
    }
    return o * (1.0f / s);
}
} // namespace UI
