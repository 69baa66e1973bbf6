#include "Runtime/Terrain/HeightmapNormalCache.h"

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

void HeightmapNormalCache::LearnSquare(size_t slot, int x, int z)
{
    SampleNormal(x, z);
    SampleNormal(x + 1, z);
    SampleNormal(x, z + 1);
    SampleNormal(x + 1, z + 1);
    m_SquareKnown[slot] = 1;
}
