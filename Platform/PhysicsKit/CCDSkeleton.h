#pragma once
// A continuous-collision skeleton: the small triangle mesh inside a shape
// that fast bodies are swept with. Made and released by the SDK; a shape
// only points at it. Bullet sweeps the shape itself, so the kit keeps the
// mesh for its owner and reads it back.
#include <cstdint>
#include <vector>

namespace PhysicsKit
{
// The mesh handed to SDK::CreateCCDSkeleton: points as x, y, z floats,
// triangles as three 32-bit point indices.
struct SimpleTriangleMesh
{
    uint32_t pointCount = 0;
    uint32_t triangleCount = 0;
    const float* points = nullptr;
    const uint32_t* triangles = nullptr;
};

struct CCDSkeleton
{
    std::vector<float> points;
    std::vector<uint32_t> triangles;
};
} // namespace PhysicsKit
