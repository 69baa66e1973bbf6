#pragma once
// Cooked cloth meshes: points and a 16-bit triangle list, written into a
// stream in the kit's own format ("RCLO", version 1) and read back with every
// count, index and coordinate checked. The SDK owns the meshes it creates.
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/CollisionMesh.h"

namespace PhysicsKit
{
enum ClothMeshFlag : uint32_t
{
    kClothMesh16BitIndices = 0x2,
    kClothMeshTearable = 0x100,
};

struct ClothMeshDesc
{
    const float* points = nullptr; // x, y, z
    uint32_t pointCount = 0;
    uint32_t pointStride = 12;
    const uint16_t* triangles = nullptr;
    uint32_t triangleCount = 0;
    uint32_t triangleStride = 6;
    uint32_t flags = kClothMesh16BitIndices;
};

class ClothMesh
{
public:
    ClothMesh(std::vector<float> points, std::vector<uint16_t> triangles, uint32_t flags)
        : m_Points(std::move(points)), m_Triangles(std::move(triangles)), m_Flags(flags)
    {
    }
    const std::vector<float>& GetPoints() const { return m_Points; }
    const std::vector<uint16_t>& GetTriangles() const { return m_Triangles; }
    uint32_t GetPointCount() const { return uint32_t(m_Points.size() / 3); }
    uint32_t GetFlags() const { return m_Flags; }

private:
    std::vector<float> m_Points;
    std::vector<uint16_t> m_Triangles;
    uint32_t m_Flags;
};

// False for no points or triangles, more than 65536 points, a non-finite
// point, an index past the points or indices that are not 16-bit.
bool CookClothMesh(const ClothMeshDesc& desc, Stream& stream);
// Null for anything truncated or malformed.
ClothMesh* ReadClothMesh(Stream& stream);
} // namespace PhysicsKit
