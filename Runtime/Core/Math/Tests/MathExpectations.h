/*
 * Compares vectors or quaternions one component at a time and names the index that differs. Signs
 * count: q and -q differ here, although they are the same rotation.
 */
#pragma once
// Component-wise closeness checks for the math tests.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

#include <gtest/gtest.h>

inline void ExpectNear(const Vector3f& a, const Vector3f& b, float eps = 1e-5f)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], b[i], eps) << i;
}

inline void ExpectNear(const Quaternionf& a, const Quaternionf& b, float eps = 1e-5f)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a[i], b[i], eps) << i;
}
