#pragma once
// The edges of a small closed contour as a packed list of boxes, kept in
// step while simplification moves and removes vertices. A crossing test
// compares its box with four edges a step; at a few hundred edges that is
// cheaper than keeping a grid of cells up to date. The same interface as
// OutlineEdgeGrid: an edge is named by its first vertex, a visit is offered
// every edge whose box touches the query's, and an edge with a NaN end is
// not listed (it can cross nothing).
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Math/Vector2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class OutlineEdgeList
{
public:
    // Room for edges 0 .. edgeCount - 1, none of them listed.
    void Reset(int edgeCount)
    {
        RUVOV_ASSERT(edgeCount >= 0);
        m_SlotOf.assign(size_t(edgeCount), -1);
        const size_t padded = (size_t(edgeCount) + 3) / 4 * 4;
        for (std::vector<float>* bound : {&m_MinX, &m_MinY, &m_MaxX, &m_MaxY})
            bound->resize(padded);
        m_Edges.resize(padded);
        m_Count = 0;
    }

    // Lists edge p q, or moves it there; with a NaN end, takes it out.
    void Place(int32_t edge, Vector2f p, Vector2f q)
    {
        RUVOV_ASSERT(edge >= 0 && size_t(edge) < m_SlotOf.size());
        if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(q.x) || std::isnan(q.y))
        {
            Remove(edge);
            return;
        }
        int32_t& slot = m_SlotOf[size_t(edge)];
        if (slot < 0)
        {
            slot = m_Count++;
            m_Edges[size_t(slot)] = edge;
        }
        const size_t s = size_t(slot);
        m_MinX[s] = std::min(p.x, q.x);
        m_MinY[s] = std::min(p.y, q.y);
        m_MaxX[s] = std::max(p.x, q.x);
        m_MaxY[s] = std::max(p.y, q.y);
    }

    // Takes the edge out of the list; the last listed edge takes its slot.
    void Remove(int32_t edge)
    {
        RUVOV_ASSERT(edge >= 0 && size_t(edge) < m_SlotOf.size());
        const int32_t slot = m_SlotOf[size_t(edge)];
        if (slot < 0)
            return;
        const int32_t last = --m_Count;
        const int32_t moved = m_Edges[size_t(last)];
        m_Edges[size_t(slot)] = moved;
        m_MinX[size_t(slot)] = m_MinX[size_t(last)];
        m_MinY[size_t(slot)] = m_MinY[size_t(last)];
        m_MaxX[size_t(slot)] = m_MaxX[size_t(last)];
        m_MaxY[size_t(slot)] = m_MaxY[size_t(last)];
        m_SlotOf[size_t(moved)] = slot;
        m_SlotOf[size_t(edge)] = -1;
    }

    // Calls visit(edge) once for each listed edge whose box touches
    // [low, high], until it answers true; answers whether one did. A NaN
    // bound visits none.
    template <typename Visit>
    bool AnyNear(Vector2f low, Vector2f high, Visit&& visit) const
    {
        if (std::isnan(low.x) || std::isnan(low.y) || std::isnan(high.x) || std::isnan(high.y))
            return false;
        const int32_t count = m_Count;
#if defined(__SSE2__)
        const __m128 lowX = _mm_set1_ps(low.x), lowY = _mm_set1_ps(low.y);
        const __m128 highX = _mm_set1_ps(high.x), highY = _mm_set1_ps(high.y);
        for (int32_t i = 0; i < count; i += 4)
        {
            const __m128 beyond = _mm_or_ps(
                _mm_or_ps(_mm_cmplt_ps(_mm_loadu_ps(&m_MaxX[size_t(i)]), lowX),
                          _mm_cmplt_ps(_mm_loadu_ps(&m_MaxY[size_t(i)]), lowY)),
                _mm_or_ps(_mm_cmpgt_ps(_mm_loadu_ps(&m_MinX[size_t(i)]), highX),
                          _mm_cmpgt_ps(_mm_loadu_ps(&m_MinY[size_t(i)]), highY)));
            unsigned near = ~unsigned(_mm_movemask_ps(beyond)) & 15u;
            if (count - i < 4)
                near &= (1u << (count - i)) - 1;
            for (; near != 0; near &= near - 1)
                if (visit(m_Edges[size_t(i) + size_t(__builtin_ctz(near))]))
                    return true;
        }
#else
        for (int32_t i = 0; i < count; ++i)
        {
            const size_t s = size_t(i);
            if (m_MaxX[s] < low.x || m_MaxY[s] < low.y || m_MinX[s] > high.x || m_MinY[s] > high.y)
                continue;
            if (visit(m_Edges[s]))
                return true;
        }
#endif
        return false;
    }

private:
    std::vector<int32_t> m_SlotOf; // -1: not listed
    std::vector<int32_t> m_Edges;  // the edge in each slot
    std::vector<float> m_MinX, m_MinY, m_MaxX, m_MaxY;
    int32_t m_Count = 0;
};
