/*
 * Differing space flags pair localToWorld with its inverse, while equal flags need no conversion.
 */
#include "Runtime/Particles/ParticleSpaceConversion.h"

bool GetSpaceConversionMatrix(Matrix4x4f& out, bool flagA, bool flagB, const Matrix4x4f& localToWorld)
{
    Matrix4x4f back;
    return GetSpaceConversionMatrices(out, back, flagA, flagB, localToWorld);
}

bool GetSpaceConversionMatrices(Matrix4x4f& outForward, Matrix4x4f& outBack, bool flagA, bool flagB,
                                const Matrix4x4f& localToWorld)
{
    if (flagA == flagB)
    {
        // Both matrices are filled even when the result is false, so a caller may apply them
        // without checking.
        outForward.SetIdentity();
        outBack.SetIdentity();
        return false;
    }
    Matrix4x4f inverse;
    InvertAffineMatrix(localToWorld, inverse);
    outForward = flagA ? localToWorld : inverse;
    outBack = flagA ? inverse : localToWorld;
    return true;
}

RemapScaleOffset GetRemapScaleOffset(float x, float y)
{
    // The ends must differ: 2 and 6 give scale 0.25 and offset -0.5.
    const float scale = 1.0f / (y - x);
    return {scale, -x * scale};
}
