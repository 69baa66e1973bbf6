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

void HeightmapNormalCache::GetInterpolatedNormals4(const float* us, const float* vs, float4 (&out)[4])
{
    // GetSampleCell in every lane.
    const float4 fx = Load4(us) * float(m_Heightmap.m_Width - 1), fz = Load4(vs) * float(m_Heightmap.m_Height - 1);
    const int4 ix = __builtin_convertvector(fx, int4), iz = __builtin_convertvector(fz, int4);
    const float4 tx = fx - __builtin_convertvector(ix, float4), tz = fz - __builtin_convertvector(iz, float4);
    const int4 column = ix - m_FirstX, row = iz - m_FirstZ;
    const int4 inside = (column >= 0) & (row >= 0) & (column < m_Columns - 1) & (row < m_Rows - 1);
    for (int k = 0; k < 4; ++k)
    {
        if (inside[k] == 0)
        {
            const Vector3f normal = GetInterpolatedNormal(us[k], vs[k]);
            out[k] = float4{normal.x, normal.y, normal.z, 0.0f};
            continue;
        }
        const size_t slot = size_t(row[k]) * size_t(m_Columns) + size_t(column[k]), below = slot + size_t(m_Columns);
        if (m_SquareKnown[slot] == 0)
            LearnSquare(slot, ix[k], iz[k]);
        // Sixteen bytes from each sample: the fourth lane, the next
        // sample's x, is carried along unread.
        const auto lanes = [this](size_t at) { return Load4(&m_Normals[at].x); };
        out[k] = Heightmap::BlendSampleNormals(lanes(slot), lanes(slot + 1), lanes(below), lanes(below + 1), tx[k], tz[k]);
    }
}
