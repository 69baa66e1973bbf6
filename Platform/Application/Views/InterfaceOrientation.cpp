/*
 * Turns orientation numbers into mask bits and rotations, and works out the size a view has after
 * a turn. Numbers outside 1 to 4 count as portrait throughout. Points are row vectors, so in
 * Concat the first transform is applied first; Invert and Concat together give the turn from one
 * orientation to another.
 */
#include "Platform/Application/Views/InterfaceOrientation.h"
#include <cmath>
#include <numbers>

namespace
{
AffineTransform Rotation(double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    // For pi / 2 this is about {0, 1, -1, 0}, which takes the point (1, 0) to (0, 1).
    return {c, s, -s, c, 0, 0};
}
} // namespace

bool IsInterfaceOrientation(int orientation) { return orientation >= 1 && orientation <= 4; }

EngineOrientation ConvertToRuvovScreenOrientation(int interfaceOrientation)
{
    const int o = IsInterfaceOrientation(interfaceOrientation) ? interfaceOrientation : 1;
    return {o, 1 << (o - 1)};
}

int ConvertToUIInterfaceOrientation(int engineOrientation)
{
    return IsInterfaceOrientation(engineOrientation) ? engineOrientation : 1;
}

uint32_t InterfaceOrientationMaskBit(int interfaceOrientation)
{
    // One place above the engine's enabledBit: orientation 3 gives 2 << 2 = 8 here, but 1 << 2 = 4
    // there.
    return 2u << (ConvertToUIInterfaceOrientation(interfaceOrientation) - 1);
}

AffineTransform Concat(const AffineTransform& t1, const AffineTransform& t2)
{
    return {t1.a * t2.a + t1.b * t2.c,          t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,          t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

AffineTransform Invert(const AffineTransform& t)
{
    const double det = t.a * t.d - t.b * t.c;
    if (det == 0)
        return t;  // as the host does for a singular transform
    // The offset is negated and passed through the inverted matrix: a plain shift by (5, 0)
    // inverts to (-5, 0).
    return {t.d / det, -t.b / det, -t.c / det, t.a / det, (t.c * t.ty - t.d * t.tx) / det,
            (t.b * t.tx - t.a * t.ty) / det};
}

AffineTransform TransformForOrientation(int engineOrientation)
{
    switch (engineOrientation)
    {
    case 2:
        return Rotation(std::numbers::pi);
    case 3:
        return Rotation(std::numbers::pi / 2);
    case 4:
        return Rotation(-std::numbers::pi / 2);
    default:
        return {};
    }
}

AffineTransform TransformBetweenOrientations(int from, int to)
{
    return Concat(Invert(TransformForOrientation(from)), TransformForOrientation(to));
}

OrientedView OrientView(const ViewSize& size, const AffineTransform& present, const AffineTransform& next)
{
    const AffineTransform m = Concat(Invert(present), next);
    // A size has no position, so tx and ty are left out, and fabs drops the signs a rotation
    // brings in. Turning 320x480 from the identity to +pi/2 gives |480 * -1| = 480 by |320 * 1| =
    // 320, up to rounding.
    return {next, {std::fabs(size.width * m.a + size.height * m.c), std::fabs(size.width * m.b + size.height * m.d)}};
}
