#pragma once
// Interpolated heightmap normals for many queries inside one rectangle of
// the terrain (a detail patch): each sample normal is computed once, on
// first use, and the answers equal Heightmap::GetInterpolatedNormal's.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/GfxDevice/Kernels/Float4.h"

#include <cstdint>
#include <vector>

class Heightmap;


class HeightmapNormalCache
{
public:
    // Covers the normalized rectangle [uMin, uMax] x [vMin, vMax]; queries
    // outside it are answered directly.
    HeightmapNormalCache(const Heightmap& heightmap, float uMin, float vMin, float uMax, float vMax);

    Vector3f GetInterpolatedNormal(float u, float v);
    // Four at once: out[k], k < 4, holds GetInterpolatedNormal(u[k], v[k]) in its
    // first three lanes (the fourth is not meant to be read). Inside the
    // rectangle the samples are learned a square at a time: one flag per
    // slot says its square is known.
    void GetInterpolatedNormals4(const float* u, const float* v, float4* out);
    // Eight at once (out[0] to out[7]), the same way; where the processor has AVX2, two
    // normals are blended in each eight-float register.
    void GetInterpolatedNormals8(const float* u, const float* v, float4* out);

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
    void LearnSquare(size_t slot, int x, int z);
    // The square of cached samples whose corner slot is `slot`, learned if new.
    const Vector3f* KnownSquare(size_t slot, int x, int z)
    {
        if (m_SquareKnown[slot] == 0)
            LearnSquare(slot, x, z);
        return &m_Normals[slot];
    }
    void Normals8InPairs(const float* u, const float* v, float4* out);
    Vector3f NormalOutside(int x, int z) const;
    void Learn(size_t slot, int x, int z);

    const Heightmap& m_Heightmap;
    int m_FirstX = 0, m_FirstZ = 0, m_Columns = 0, m_Rows = 0;
    std::vector<Vector3f> m_Normals; // one spare at the end: read as four lanes
    std::vector<uint8_t> m_Known;
    std::vector<uint8_t> m_SquareKnown;
};
