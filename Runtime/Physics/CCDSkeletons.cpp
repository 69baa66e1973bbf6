/*
 * Builds closed triangle hulls for box, sphere and capsule and hands them to the physics kit. Each
 * builder computes its points from the sizes, pairs them with a constant index table and goes
 * through MakeSkeleton, which returns the kit's result.
 */
#include "Runtime/Physics/CCDSkeletons.h"

#include <cstdint>
#include <iterator>

#include "Platform/PhysicsKit/SDK.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace
{
template<std::size_t P, std::size_t T>
PhysicsKit::CCDSkeleton* MakeSkeleton(const float (&points)[P], const std::uint32_t (&triangles)[T])
{
    static_assert(P % 3 == 0 && T % 3 == 0);
    PhysicsKit::SDK* sdk = GetPhysicsSDK();
    if (sdk == nullptr)
        return nullptr;
    PhysicsKit::SimpleTriangleMesh mesh;
    mesh.pointCount = std::uint32_t(P / 3);
    mesh.triangleCount = std::uint32_t(T / 3);
    // The mesh only points at these arrays, and the points live on the calling builder's stack, so
    // they are valid just until that builder returns.
    mesh.points = points;
    mesh.triangles = triangles;
    return sdk->CreateCCDSkeleton(mesh);
}
} // namespace

PhysicsKit::CCDSkeleton* CreateBoxCCDSkeleton(const Vector3f& e)
{
    const float points[] = {e.x,  -e.y, -e.z, e.x,  -e.y, e.z, e.x,  e.y, -e.z, e.x,  e.y, e.z,
                            -e.x, -e.y, -e.z, -e.x, -e.y, e.z, -e.x, e.y, -e.z, -e.x, e.y, e.z};
    // The bits of a corner index pick its signs: 4 means -x, 2 means +y, 1 means +z. Corner 6 is
    // therefore (-x, +y, -z).
    static constexpr std::uint32_t kTriangles[] = {0, 1, 3, 0, 3, 2, 3, 7, 6, 3, 6, 2, 1, 5, 7, 1, 7, 3,
                                                   4, 6, 7, 4, 7, 5, 1, 0, 4, 5, 1, 4, 4, 0, 2, 4, 2, 6};
    return MakeSkeleton(points, kTriangles);
}

PhysicsKit::CCDSkeleton* CreateSphereCCDSkeleton(float a)
{
    const float points[] = {0, -a, 0, -a, 0, 0, 0, 0, -a, a, 0, 0, 0, 0, a, 0, a, 0};
    static constexpr std::uint32_t kTriangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1,
                                                   5, 2, 1, 5, 3, 2, 5, 4, 3, 5, 1, 4};
    return MakeSkeleton(points, kTriangles);
}

PhysicsKit::CCDSkeleton* CreateCapsuleCCDSkeleton(float r, float h)
{
    const float points[] = {0, -(r + h), 0, -r, -h, 0, 0, -h, -r, r, -h, 0, 0, -h, r,
                            -r, h,       0, 0,  h,  -r, r, h, 0,  0, h,  r, 0, r + h, 0};
    // Point 0 is the bottom tip, 1 to 4 the lower ring, 5 to 8 the upper ring and 9 the top tip;
    // 48 indices make 16 triangles.
    static constexpr std::uint32_t kTriangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 5, 6, 1, 6, 2,
                                                   2, 6, 7, 2, 7, 3, 3, 7, 8, 3, 8, 4, 4, 8, 5, 4, 5, 1,
                                                   9, 6, 5, 9, 7, 6, 9, 8, 7, 9, 5, 8};
    return MakeSkeleton(points, kTriangles);
}
