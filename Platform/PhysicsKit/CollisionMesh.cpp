/*
 * Turns point and triangle descriptions into checked binary streams and builds mesh objects back
 * from them. Both directions share one layout: magic, version, counts, packed float points and,
 * for triangle meshes, 16-bit indices, so a change to the writer needs the same change in the
 * reader and a new version. Cooking finishes its checks before storing the first word, so a
 * refused description leaves the stream untouched, while a refused read has already consumed part
 * of it. Triangle meshes count the shapes that use them and may outlive their release; convex
 * meshes go at once.
 */
#include "Platform/PhysicsKit/CollisionMesh.h"

#include <cmath>
#include <cstring>

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

namespace PhysicsKit
{
namespace
{
constexpr uint32_t kTriangleMagic = 0x49525452; // "RTRI"
constexpr uint32_t kConvexMagic = 0x58564352;   // "RCVX"
constexpr uint32_t kCookedVersion = 1;
// The most points a 16-bit index can address, 0 to 65535.
constexpr uint32_t kMaxPoints = 65536;
// Bounds the allocation a count read from a stream can cause: 4194304 triangles take 25165824
// bytes of 16-bit indices.
constexpr uint32_t kMaxTriangles = 1u << 22;

// Words go out as raw memory, in the byte order of the machine that cooks.
void StoreWord(Stream& stream, uint32_t value) { stream.StoreBuffer(&value, sizeof(value)); }

bool ReadWord(Stream& stream, uint32_t& value) { return stream.ReadBuffer(&value, sizeof(value)); }

// The points of a description, packed, or empty when one is not finite.
std::vector<float> PackPoints(const float* points, uint32_t count, uint32_t stride)
{
    std::vector<float> packed;
    // The stride must hold three floats and keep each one aligned. A null pointer or bad stride
    // also gives the empty result, which both callers take as failure since they have already
    // refused a count of 0.
    if (points == nullptr || stride < 12 || stride % 4 != 0)
        return packed;
    packed.reserve(size_t(count) * 3);
    for (uint32_t i = 0; i < count; ++i)
    {
        // The stride counts bytes, hence the char pointer: with stride 16, point 2 starts at byte
        // 32.
        const float* p = reinterpret_cast<const float*>(reinterpret_cast<const char*>(points) + size_t(i) * stride);
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
            return {};
        packed.insert(packed.end(), p, p + 3);
    }
    return packed;
}

// The caller must have bounded count, as it sizes the allocation. On failure points may hold
// partial data and is to be dropped.
bool ReadPoints(Stream& stream, uint32_t count, std::vector<float>& points)
{
    points.resize(size_t(count) * 3);
    if (!stream.ReadBuffer(points.data(), points.size() * sizeof(float)))
        return false;
    for (float value : points)
        if (!std::isfinite(value))
            return false;
    return true;
}
} // namespace

TriangleMesh::TriangleMesh(std::vector<float> vertices, std::vector<int> indices)
    : m_Vertices(std::move(vertices)), m_Indices(std::move(indices))
{
    // Bullet's interface keeps these raw pointers instead of copying, so the two vectors must not
    // be resized or replaced while the mesh lives. They are declared before m_Interface, so they
    // are filled before it is built and destroyed after it.
    m_Interface = std::make_unique<btTriangleIndexVertexArray>(GetTriangleCount(), m_Indices.data(), int(3 * sizeof(int)),
                                                               int(m_Vertices.size() / 3), m_Vertices.data(),
                                                               int(3 * sizeof(float)));
}

// Defined here, where the Bullet type held by the unique_ptr is complete; the header only declares
// it.
TriangleMesh::~TriangleMesh() = default;

bool CookTriangleMesh(const TriangleMeshDesc& desc, Stream& stream)
{
    if (desc.pointCount == 0 || desc.pointCount > kMaxPoints || desc.triangleCount == 0 ||
        desc.triangleCount > kMaxTriangles || desc.triangles == nullptr || desc.triangleStride < 6 ||
        !(desc.flags & kMesh16BitIndices))
        return false;
    const std::vector<float> points = PackPoints(desc.points, desc.pointCount, desc.pointStride);
    if (points.empty())
        return false;
    std::vector<uint16_t> triangles;
    triangles.reserve(size_t(desc.triangleCount) * 3);
    for (uint32_t t = 0; t < desc.triangleCount; ++t)
    {
        const uint16_t* triangle = reinterpret_cast<const uint16_t*>(
            reinterpret_cast<const char*>(desc.triangles) + size_t(t) * desc.triangleStride);
        // With 8 points the valid indices are 0 to 7, so an index of 8 refuses the whole mesh.
        for (int corner = 0; corner < 3; ++corner)
            if (triangle[corner] >= desc.pointCount)
                return false;
        const bool flip = (desc.flags & kMeshFlipNormals) != 0;
        triangles.push_back(triangle[0]);
        // Swapping two corners reverses the winding: 4, 5, 6 becomes 4, 6, 5. The flip is baked
        // into the stored indices, so the stream carries no flag for it.
        triangles.push_back(flip ? triangle[2] : triangle[1]);
        triangles.push_back(flip ? triangle[1] : triangle[2]);
    }
    StoreWord(stream, kTriangleMagic);
    StoreWord(stream, kCookedVersion);
    StoreWord(stream, desc.pointCount);
    StoreWord(stream, desc.triangleCount);
    stream.StoreBuffer(points.data(), points.size() * sizeof(float));
    stream.StoreBuffer(triangles.data(), triangles.size() * sizeof(uint16_t));
    return true;
}

bool CookConvexMesh(const ConvexMeshDesc& desc, Stream& stream)
{
    if (desc.pointCount == 0 || desc.pointCount > kMaxPoints)
        return false;
    const std::vector<float> points = PackPoints(desc.points, desc.pointCount, desc.pointStride);
    if (points.empty())
        return false;
    btConvexHullComputer hull;
    // The last two arguments are the shrink amounts; 0 leaves the hull at its full size.
    hull.compute(points.data(), int(3 * sizeof(float)), int(desc.pointCount), 0.0f, 0.0f);
    if (hull.vertices.size() == 0)
        return false;
    std::vector<float> hullPoints;
    for (int i = 0; i < hull.vertices.size(); ++i)
        for (int axis = 0; axis < 3; ++axis)
            hullPoints.push_back(float(hull.vertices[i][axis]));
    StoreWord(stream, kConvexMagic);
    StoreWord(stream, kCookedVersion);
    // The count is that of the hull, not of the input: a cube's 8 corners plus its centre store 8
    // points.
    StoreWord(stream, uint32_t(hull.vertices.size()));
    stream.StoreBuffer(hullPoints.data(), hullPoints.size() * sizeof(float));
    return true;
}

TriangleMesh* CreateTriangleMesh(Stream& stream)
{
    uint32_t magic = 0, version = 0, pointCount = 0, triangleCount = 0;
    // The short-circuit order is the layout: a word is read only after the one before it has
    // passed, and both counts are bounded before they size anything.
    if (!ReadWord(stream, magic) || magic != kTriangleMagic || !ReadWord(stream, version) ||
        version != kCookedVersion || !ReadWord(stream, pointCount) || !ReadWord(stream, triangleCount) ||
        pointCount == 0 || pointCount > kMaxPoints || triangleCount == 0 || triangleCount > kMaxTriangles)
        return nullptr;
    std::vector<float> points;
    if (!ReadPoints(stream, pointCount, points))
        return nullptr;
    std::vector<uint16_t> triangles(size_t(triangleCount) * 3);
    if (!stream.ReadBuffer(triangles.data(), triangles.size() * sizeof(uint16_t)))
        return nullptr;
    // Widened to int because the Bullet interface is built with a stride of three ints per
    // triangle.
    std::vector<int> indices(triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i)
    {
        if (triangles[i] >= pointCount)
            return nullptr;
        indices[i] = triangles[i];
    }
    return new TriangleMesh(std::move(points), std::move(indices));
}

ConvexMesh* CreateConvexMesh(Stream& stream)
{
    uint32_t magic = 0, version = 0, pointCount = 0;
    if (!ReadWord(stream, magic) || magic != kConvexMagic || !ReadWord(stream, version) ||
        version != kCookedVersion || !ReadWord(stream, pointCount) || pointCount == 0 || pointCount > kMaxPoints)
        return nullptr;
    std::vector<float> points;
    if (!ReadPoints(stream, pointCount, points))
        return nullptr;
    // The stored points are taken as the hull; it is not computed again.
    return new ConvexMesh(std::move(points));
}

void TriangleMesh::RemoveShape()
{
    // The mesh may be gone when this returns. With two shapes on a released mesh, the first call
    // leaves a count of 1 and the second deletes it; an unreleased mesh stays at 0 and can take
    // new shapes.
    if (--m_ShapeCount == 0 && m_Released)
        delete this;
}

void ReleaseTriangleMesh(TriangleMesh* mesh)
{
    if (mesh == nullptr)
        return;
    // Set before the count is looked at, so that with shapes left the last RemoveShape does the
    // deleting.
    mesh->m_Released = true;
    if (mesh->m_ShapeCount == 0)
        delete mesh;
}
// No shapes are counted here, so the hull goes immediately; null is harmless.
void ReleaseConvexMesh(ConvexMesh* mesh) { delete mesh; }
} // namespace PhysicsKit
