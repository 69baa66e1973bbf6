#include "Runtime/Terrain/HeightmapNormalCache.h"

#include "Runtime/Terrain/Heightmap.h"

#include <bit>

HeightmapNormalCache::HeightmapNormalCache(const Heightmap& heightmap, float uMin, float vMin, float uMax, float vMax)
    : m_Heightmap(heightmap)
{
    // The samples InterpolateSampleNormals reads for corners of the rectangle.
    m_FirstX = int(uMin * float(heightmap.m_Width - 1));
    m_FirstZ = int(vMin * float(heightmap.m_Height - 1));
    m_Columns = int(uMax * float(heightmap.m_Width - 1)) + 2 - m_FirstX;
    m_Rows = int(vMax * float(heightmap.m_Height - 1)) + 2 - m_FirstZ;
    if (m_Columns <= 0 || m_Rows <= 0)
        m_Columns = m_Rows = 0;
    m_Known.assign(size_t(m_Columns) * size_t(m_Rows), 0);
    m_SquareKnown.assign(m_Known.size(), 0);
    m_Normals.resize(m_Known.size() + 1);
}

Vector3f HeightmapNormalCache::NormalOutside(int x, int z) const { return m_Heightmap.GetNormal(x, z); }

void HeightmapNormalCache::Learn(size_t slot, int x, int z)
{
    m_Normals[slot] = m_Heightmap.GetNormal(x, z);
    m_Known[slot] = 1;
}

Vector3f HeightmapNormalCache::GetInterpolatedNormal(float u, float v)
{
    return m_Heightmap.InterpolateSampleNormals(u, v, [this](int x, int z) { return SampleNormal(x, z); });
}

void HeightmapNormalCache::SquareNormals(int x, int z, float4 (&corners)[4])
{
    const int column = x - m_FirstX, row = z - m_FirstZ;
    if (column < 0 || row < 0 || column >= m_Columns - 1 || row >= m_Rows - 1)
    {
        const Vector3f normals[4] = {SampleNormal(x, z), SampleNormal(x + 1, z), SampleNormal(x, z + 1),
                                     SampleNormal(x + 1, z + 1)};
        for (int k = 0; k < 4; ++k)
            corners[k] = float4{normals[k].x, normals[k].y, normals[k].z, 0.0f};
        return;
    }
    const size_t slot = size_t(row) * size_t(m_Columns) + size_t(column);
    const size_t slots[4] = {slot, slot + 1, slot + size_t(m_Columns), slot + size_t(m_Columns) + 1};
    if (m_SquareKnown[slot] == 0)
    {
        SampleNormal(x, z);
        SampleNormal(x + 1, z);
        SampleNormal(x, z + 1);
        SampleNormal(x + 1, z + 1);
        m_SquareKnown[slot] = 1;
    }
    const int4 firstThree = {-1, -1, -1, 0};
    for (int k = 0; k < 4; ++k)
        corners[k] = std::bit_cast<float4>(std::bit_cast<int4>(Load4(&m_Normals[slots[k]].x)) & firstThree);
}

float4 HeightmapNormalCache::GetInterpolatedNormal4(float u, float v)
{
    // The corners come as a square; the blend asks for them in its order.
    float4 corners[4];
    int cornerX = 0, cornerZ = 0;
    bool known = false;
    return m_Heightmap.InterpolateSampleNormals(u, v, [&](int x, int z) {
        if (!known)
        {
            SquareNormals(x, z, corners);
            cornerX = x;
            cornerZ = z;
            known = true;
        }
        return corners[(x - cornerX) + 2 * (z - cornerZ)];
    });
}
