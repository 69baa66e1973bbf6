#pragma once
// The edges of a closed contour as boxes in edge order, kept in step
// while simplification moves and removes vertices. Edges are grouped in
// blocks of 16 neighbours along the contour, each with a box holding every
// box placed in it: a crossing test skips the blocks whose box misses its
// own and compares the rest four edges a step. Up to a few thousand edges
// that is cheaper than keeping a grid of cells up to date. The interface is
// OutlineEdgeGrid's: an edge is named by its first vertex, a visit is
// offered every edge whose box touches the query's, and an edge with a NaN
// end is not listed (it can cross nothing).
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Math/Vector2.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class OutlineEdgeList
{
public:
    static constexpr int kBlock = 16;

    // Room for edges 0 .. edgeCount - 1, none of them listed.
    void Reset(int edgeCount)
    {
        RUVOV_ASSERT(edgeCount >= 0);
        m_EdgeCount = edgeCount;
        const size_t blocks = (size_t(edgeCount) + kBlock - 1) / kBlock;
        for (std::vector<float>* bound : {&m_MinX, &m_MinY, &m_MaxX, &m_MaxY})
            bound->resize(blocks * kBlock);
        // Whole groups of four blocks, the spare ones empty and never near.
        const size_t blockRoom = (blocks + 3) / 4 * 4;
        m_Live.assign(blockRoom, 0);
        m_BlockMinX.assign(blockRoom, FLT_MAX);
        m_BlockMinY.assign(blockRoom, FLT_MAX);
        m_BlockMaxX.assign(blockRoom, -FLT_MAX);
        m_BlockMaxY.assign(blockRoom, -FLT_MAX);
    }

    // Lists edge p q, or moves it there; with a NaN end, takes it out.
    void Place(int32_t edge, Vector2f p, Vector2f q)
    {
        RUVOV_ASSERT(edge >= 0 && edge < m_EdgeCount);
        if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(q.x) || std::isnan(q.y))
        {
            Remove(edge);
            return;
        }
        const size_t e = size_t(edge), block = e / kBlock;
        m_MinX[e] = std::min(p.x, q.x);
        m_MinY[e] = std::min(p.y, q.y);
        m_MaxX[e] = std::max(p.x, q.x);
        m_MaxY[e] = std::max(p.y, q.y);
        m_Live[block] |= uint16_t(1u << (e % kBlock));
        m_BlockMinX[block] = std::min(m_BlockMinX[block], m_MinX[e]);
        m_BlockMinY[block] = std::min(m_BlockMinY[block], m_MinY[e]);
        m_BlockMaxX[block] = std::max(m_BlockMaxX[block], m_MaxX[e]);
        m_BlockMaxY[block] = std::max(m_BlockMaxY[block], m_MaxY[e]);
    }

    // Takes the edge out of the list (its block's box stays as it was).
    void Remove(int32_t edge)
    {
        RUVOV_ASSERT(edge >= 0 && edge < m_EdgeCount);
        m_Live[size_t(edge) / kBlock] &= uint16_t(~(1u << (size_t(edge) % kBlock)));
    }

    // Calls visit(edge) once for each listed edge whose box touches
    // [low, high], until it answers true; answers whether one did. A NaN
    // bound visits none.
    template <typename Visit>
    bool AnyNear(Vector2f low, Vector2f high, Visit&& visit) const
    {
        if (std::isnan(low.x) || std::isnan(low.y) || std::isnan(high.x) || std::isnan(high.y))
            return false;
        const size_t blockRoom = m_Live.size();
#if defined(__SSE2__)
        const __m128 lowX = _mm_set1_ps(low.x), lowY = _mm_set1_ps(low.y);
        const __m128 highX = _mm_set1_ps(high.x), highY = _mm_set1_ps(high.y);
        for (size_t b = 0; b < blockRoom; b += 4)
        {
            unsigned nearBlocks = NearMask(&m_BlockMinX[b], &m_BlockMinY[b], &m_BlockMaxX[b], &m_BlockMaxY[b], lowX,
                                           lowY, highX, highY);
            for (; nearBlocks != 0; nearBlocks &= nearBlocks - 1)
            {
                const size_t block = b + size_t(__builtin_ctz(nearBlocks));
                const unsigned live = m_Live[block];
                if (live == 0)
                    continue;
                const size_t first = block * kBlock;
                unsigned near = 0;
                for (unsigned k = 0; k < unsigned(kBlock); k += 4)
                    near |= NearMask(&m_MinX[first + k], &m_MinY[first + k], &m_MaxX[first + k], &m_MaxY[first + k],
                                     lowX, lowY, highX, highY)
                            << k;
                for (near &= live; near != 0; near &= near - 1)
                    if (visit(int32_t(first) + __builtin_ctz(near)))
                        return true;
            }
        }
#else
        for (size_t block = 0; block < blockRoom; ++block)
            for (unsigned live = m_Live[block]; live != 0; live &= live - 1)
            {
                const size_t e = block * kBlock + size_t(__builtin_ctz(live));
                if (m_MaxX[e] < low.x || m_MaxY[e] < low.y || m_MinX[e] > high.x || m_MinY[e] > high.y)
                    continue;
                if (visit(int32_t(e)))
                    return true;
            }
#endif
        return false;
    }

private:
#if defined(__SSE2__)
    // Bit k set when box k of the four touches the query's.
    static unsigned NearMask(const float* minX, const float* minY, const float* maxX, const float* maxY, __m128 lowX,
                             __m128 lowY, __m128 highX, __m128 highY)
    {
        const __m128 beyond = _mm_or_ps(
            _mm_or_ps(_mm_cmplt_ps(_mm_loadu_ps(maxX), lowX), _mm_cmplt_ps(_mm_loadu_ps(maxY), lowY)),
            _mm_or_ps(_mm_cmpgt_ps(_mm_loadu_ps(minX), highX), _mm_cmpgt_ps(_mm_loadu_ps(minY), highY)));
        return ~unsigned(_mm_movemask_ps(beyond)) & 15u;
    }
#endif

    int32_t m_EdgeCount = 0;
    std::vector<float> m_MinX, m_MinY, m_MaxX, m_MaxY; // each edge's box
    std::vector<uint16_t> m_Live;                       // each block's listed edges, bit k for edge k
    std::vector<float> m_BlockMinX, m_BlockMinY, m_BlockMaxX, m_BlockMaxY;
};
