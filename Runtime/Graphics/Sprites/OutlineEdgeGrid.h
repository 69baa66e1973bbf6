#pragma once
// The edges of a closed contour bucketed by the square cells their boxes
// touch, kept in step while simplification moves and removes vertices, so a
// crossing test visits the edges near its segment instead of all of them.
// An edge is named by its first vertex; coordinates past the grid fall into
// its border cells, and an edge with a NaN end is in no cell (it can cross
// nothing).
#include "Runtime/Core/Math/Vector2.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class OutlineEdgeGrid
{
public:
    // A grid over [low, high] with room for edges 0 .. edgeCount - 1, all empty.
    void Reset(Vector2f low, Vector2f high, int edgeCount);
    // Puts edge p q in the cells of its box, or moves it there.
    void Place(int32_t edge, Vector2f p, Vector2f q);
    // Takes the edge out of every cell.
    void Remove(int32_t edge);

    // Calls visit(edge) once for each edge in a cell that [low, high] touches,
    // until it answers true; answers whether one did. A NaN bound visits none.
    template <typename Visit>
    bool AnyNear(Vector2f low, Vector2f high, Visit&& visit);

private:
    struct CellRange
    {
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1; // empty when x1 < x0
        bool operator==(const CellRange&) const = default;
    };

    int32_t CellX(float x) const;
    int32_t CellY(float y) const;
    bool RangeOf(Vector2f low, Vector2f high, CellRange& range) const;
    std::vector<int32_t>& Cell(int32_t x, int32_t y) { return m_Cells[size_t(y) * size_t(m_Columns) + size_t(x)]; }

    Vector2f m_Origin;
    float m_InverseCell = 1;
    int32_t m_Columns = 0, m_Rows = 0;
    std::vector<std::vector<int32_t>> m_Cells;
    std::vector<CellRange> m_EdgeCells;
    std::vector<uint32_t> m_Visited; // the query that last visited each edge
    uint32_t m_Query = 0;
};

template <typename Visit>
bool OutlineEdgeGrid::AnyNear(Vector2f low, Vector2f high, Visit&& visit)
{
    CellRange range;
    if (!RangeOf(low, high, range))
        return false;
    if (++m_Query == 0)
    {
        std::fill(m_Visited.begin(), m_Visited.end(), 0u);
        m_Query = 1;
    }
    for (int32_t y = range.y0; y <= range.y1; ++y)
        for (int32_t x = range.x0; x <= range.x1; ++x)
            for (int32_t edge : Cell(x, y))
            {
                if (m_Visited[size_t(edge)] == m_Query)
                    continue;
                m_Visited[size_t(edge)] = m_Query;
                if (visit(edge))
                    return true;
            }
    return false;
}
