/*
 * Turns a host's cloth triangles into a checked binary stream and reads such a stream back into a
 * ClothMesh. The layout is five 32-bit words, then packed points, then packed 16-bit indices;
 * CookClothMesh and ReadClothMesh must agree on that order. Both apply the same count limits,
 * finite-value test and index test.
 */
#include "Platform/PhysicsKit/ClothMesh.h"

#include <cmath>

namespace PhysicsKit
{
namespace
{
constexpr uint32_t kClothMagic = 0x4F4C4352; // "RCLO"
constexpr uint32_t kClothVersion = 1;
// Indices have 16 bits, so 65536 points, numbered 0 to 65535, are the most they can reach.
constexpr uint32_t kMaxClothPoints = 65536;
constexpr uint32_t kMaxClothTriangles = 1u << 22;
constexpr uint32_t kKnownClothMeshFlags = kClothMesh16BitIndices | kClothMeshTearable;

void StoreClothWord(Stream& stream, uint32_t value) { stream.StoreBuffer(&value, sizeof(value)); }
bool ReadClothWord(Stream& stream, uint32_t& value) { return stream.ReadBuffer(&value, sizeof(value)); }

bool CountsFit(uint32_t points, uint32_t triangles)
{
    return points > 0 && points <= kMaxClothPoints && triangles > 0 && triangles <= kMaxClothTriangles;
}
} // namespace

bool CookClothMesh(const ClothMeshDesc& desc, Stream& stream)
{
    // Strides are in bytes and have to cover one entry: 12 for three floats, 6 for three 16-bit
    // indices.
    if (!CountsFit(desc.pointCount, desc.triangleCount) || desc.points == nullptr || desc.pointStride < 12 ||
        desc.triangles == nullptr || desc.triangleStride < 6 || !(desc.flags & kClothMesh16BitIndices))
        return false;
    std::vector<float> points;
    points.reserve(size_t(desc.pointCount) * 3);
    for (uint32_t i = 0; i < desc.pointCount; ++i)
    {
        const float* p = reinterpret_cast<const float*>(reinterpret_cast<const char*>(desc.points) + size_t(i) * desc.pointStride);
        for (int axis = 0; axis < 3; ++axis)
        {
            if (!std::isfinite(p[axis]))
                return false;
            points.push_back(p[axis]);
        }
    }
    std::vector<uint16_t> triangles;
    triangles.reserve(size_t(desc.triangleCount) * 3);
    for (uint32_t t = 0; t < desc.triangleCount; ++t)
    {
        const uint16_t* triangle = reinterpret_cast<const uint16_t*>(
            reinterpret_cast<const char*>(desc.triangles) + size_t(t) * desc.triangleStride);
        for (int corner = 0; corner < 3; ++corner)
        {
            if (triangle[corner] >= desc.pointCount)
                return false;
            triangles.push_back(triangle[corner]);
        }
    }
    // Writing starts only after the checks have passed, so a refused mesh leaves the stream
    // untouched. 4 points and 2 triangles take 20 + 48 + 12 = 80 bytes.
    StoreClothWord(stream, kClothMagic);
    StoreClothWord(stream, kClothVersion);
    StoreClothWord(stream, desc.flags & kKnownClothMeshFlags);
    StoreClothWord(stream, desc.pointCount);
    StoreClothWord(stream, desc.triangleCount);
    stream.StoreBuffer(points.data(), points.size() * sizeof(float));
    stream.StoreBuffer(triangles.data(), triangles.size() * sizeof(uint16_t));
    return true;
}

ClothMesh* ReadClothMesh(Stream& stream)
{
    uint32_t magic = 0, version = 0, flags = 0, pointCount = 0, triangleCount = 0;
    // The short-circuit keeps the reads in the order of the cook's writes and stops at the first
    // bad word. Limiting the counts here bounds the allocations below: points take at most 786432
    // bytes.
    if (!ReadClothWord(stream, magic) || magic != kClothMagic || !ReadClothWord(stream, version) ||
        version != kClothVersion || !ReadClothWord(stream, flags) || (flags & ~kKnownClothMeshFlags) != 0 ||
        !ReadClothWord(stream, pointCount) || !ReadClothWord(stream, triangleCount) ||
        !CountsFit(pointCount, triangleCount))
        return nullptr;
    std::vector<float> points(size_t(pointCount) * 3);
    if (!stream.ReadBuffer(points.data(), points.size() * sizeof(float)))
        return nullptr;
    for (float value : points)
        if (!std::isfinite(value))
            return nullptr;
    std::vector<uint16_t> triangles(size_t(triangleCount) * 3);
    if (!stream.ReadBuffer(triangles.data(), triangles.size() * sizeof(uint16_t)))
        return nullptr;
    // An index at or past pointCount would make Cloth::BuildSoftBody read beyond its positions.
    for (uint16_t index : triangles)
        if (index >= pointCount)
            return nullptr;
    // The caller owns the new mesh.
    return new ClothMesh(std::move(points), std::move(triangles), flags);
}
} // namespace PhysicsKit
