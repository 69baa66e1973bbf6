#pragma once
// The host's interface orientations (1 portrait, 2 upside down, 3 landscape
// right, 4 landscape left) against the engine's screen orientations (1
// Portrait, 2 PortraitUpsideDown, 3 LandscapeLeft, 4 LandscapeRight), and the
// view transforms that turn content between them.
#include <cstdint>

struct EngineOrientation
{
    int orientation = 1;   // 1 to 4
    int enabledBit = 1;    // 1, 2, 4 or 8
};

// 1 to 4: one of the four orientations, the same numbers on either side
// (not auto-rotation, face up or down, or unknown).
bool IsInterfaceOrientation(int orientation);
// Identity on 1 to 4; anything else is portrait.
EngineOrientation ConvertToRuvovScreenOrientation(int interfaceOrientation);
int ConvertToUIInterfaceOrientation(int engineOrientation);
// The interface-orientation mask bit: 2, 4, 8, 16 (portrait for others).
uint32_t InterfaceOrientationMaskBit(int interfaceOrientation);

// An affine transform (x' = a x + c y + tx, y' = b x + d y + ty).
struct AffineTransform
{
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};
AffineTransform Concat(const AffineTransform& first, const AffineTransform& then);
AffineTransform Invert(const AffineTransform& t);

// Rotation by pi for 2, +pi/2 for 3, -pi/2 for 4, identity otherwise.
AffineTransform TransformForOrientation(int engineOrientation);
// Undoes `from`, then turns to `to`.
AffineTransform TransformBetweenOrientations(int from, int to);

struct ViewSize
{
    double width = 0, height = 0;
};
struct OrientedView
{
    AffineTransform transform;
    ViewSize bounds;
};
// OrientView's rule: the view takes the new transform, and its bounds the
// size (w, h) turned by inverse(present) then new, as absolute values.
OrientedView OrientView(const ViewSize& size, const AffineTransform& present, const AffineTransform& next);
