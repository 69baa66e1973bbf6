#pragma once
// The rotation block of a unit quaternion, written into any matrix with
// Get(row, column): the one formula behind the 3x3 and 4x4 conversions, so
// both give the same bits.
#include "Runtime/Core/Math/Quaternion.h"

template <class Matrix>
inline void WriteQuaternionRotation(const Quaternionf& q, Matrix& m)
{
    const float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    m.Get(0, 0) = 1 - (q.y * y2 + q.z * z2);
    m.Get(1, 0) = q.x * y2 + q.w * z2;
    m.Get(2, 0) = q.x * z2 - q.w * y2;
    m.Get(0, 1) = q.x * y2 - q.w * z2;
    m.Get(1, 1) = 1 - (q.x * x2 + q.z * z2);
    m.Get(2, 1) = q.y * z2 + q.w * x2;
    m.Get(0, 2) = q.x * z2 + q.w * y2;
    m.Get(1, 2) = q.y * z2 - q.w * x2;
    m.Get(2, 2) = 1 - (q.x * x2 + q.y * y2);
}
