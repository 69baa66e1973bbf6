#pragma once
// Interpolated heightmap normals for many queries inside one rectangle of
// the terrain (a detail patch): each sample normal is computed once, on
// first use, and the answers equal Heightmap::GetInterpolatedNormal's.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GfxDevice/Kernels/Float4.h"
#include "Runtime/Terrain/Heightmap.h"

#include <bit>
#include <cstdint>
#include <vector>


class HeightmapNormalCache
{
public:
    // Covers the normalized rectangle [uMin, uMax] x [vMin, vMax]; queries
    // outside it are answered directly.
    HeightmapNormalCache(const Heightmap& heightmap, float uMin, float vMin, float uMax, float vMax);

    Vector3f GetInterpolatedNormal(float u, float v);
    // The same normal in the first three lanes, the fourth 0. Inside the
    // rectangle the four samples are learned a square at a time: one flag
    // per slot says its square is known.
    float4 GetInterpolatedNormal4(float u, float v)
    {
        const Heightmap::SampleCell cell = m_Heightmap.GetSampleCell(u, v);
        const int column = cell.x - m_FirstX, row = cell.z - m_FirstZ;
        if (column < 0 || row < 0 || column >= m_Columns - 1 || row >= m_Rows - 1)
        {
            const Vector3f normal = GetInterpolatedNormal(u, v);
            return float4{normal.x, normal.y, normal.z, 0.0f};
        }
        const size_t slot = size_t(row) * size_t(m_Columns) + size_t(column), below = slot + size_t(m_Columns);
        if (m_SquareKnown[slot] == 0)
            LearnSquare(slot, cell.x, cell.z);
        return Heightmap::BlendSampleNormals(NormalLanes(slot), NormalLanes(slot + 1), NormalLanes(below),
                                             NormalLanes(below + 1), cell.tx, cell.tz);
    }

private:
    // Inline: four per query.
    Vector3f SampleNormal(int x, int z)
    {
        const int column = x - m_FirstX, row = z - m_FirstZ;
        if (column < 0 || row < 0 || column >= m_Columns || row >= m_Rows)
            return NormalOutside(x, z);
        const size_t slot = size_t(row) * size_t(m_Columns) + size_t(column);
        if (m_Known[slot] == 0)
            Learn(slot, x, z);
        return m_Normals[slot];
    }
    float4 NormalLanes(size_t slot) const
    {
        return std::bit_cast<float4>(std::bit_cast<int4>(Load4(&m_Normals[slot].x)) & int4{-1, -1, -1, 0});
    }
    void LearnSquare(size_t slot, int x, int z);
    Vector3f NormalOutside(int x, int z) const;
    void Learn(size_t slot, int x, int z);

    const Heightmap& m_Heightmap;
    int m_FirstX = 0, m_FirstZ = 0, m_Columns = 0, m_Rows = 0;
    std::vector<Vector3f> m_Normals; // one spare at the end: read as four lanes
    std::vector<uint8_t> m_Known;
    std::vector<uint8_t> m_SquareKnown;
};
