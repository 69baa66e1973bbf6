#pragma once
// What culling and the render loops read of a renderer's placement: the
// world matrix (non-uniform scale split off), the world and local bounds,
// 1 over the uniform scale left in the matrix, and the transform's scale
// kind (bit 0 uniform, bit 1 non-uniform, bit 2 odd negative scales).
#include <cstdint>

#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"

struct TransformInfo
{
    Matrix4x4f worldMatrix;
    AABB worldAABB{};
    AABB localAABB{};
    float invScale = 1.0f;
    std::uint32_t transformType = 0;
};
