#pragma once
// Matrices between a module's space and the simulation space, for modules
// with a world-space or local-space option, and the remap of a range onto
// [0, 1].
#include "Runtime/Core/Math/Matrix4x4.h"

// Exactly one flag set: out = localToWorld when flagA is set, else its
// inverse, and true. Equal flags: identity and false.
bool GetSpaceConversionMatrix(Matrix4x4f& out, bool flagA, bool flagB, const Matrix4x4f& localToWorld);
// As above with both directions; outBack undoes outForward.
bool GetSpaceConversionMatrices(Matrix4x4f& outForward, Matrix4x4f& outBack, bool flagA, bool flagB,
                                const Matrix4x4f& localToWorld);

struct RemapScaleOffset
{
    float scale;
    float offset;
};
// v * scale + offset maps x to 0 and y to 1.
RemapScaleOffset GetRemapScaleOffset(float x, float y);
