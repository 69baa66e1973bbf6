/*
 * Buckets edges by mapping their boxes to ranges of cells and remembers the range each edge holds,
 * so an edge can be moved or removed without its old coordinates. Reset comes first, since it
 * sizes the cell lists and the per-edge records. Placing and the header's AnyNear share one
 * mapping, RangeOf, so boxes that overlap always have a cell in common.
 */
#include "Runtime/Graphics/Sprites/OutlineEdgeGrid.h"

#include "Runtime/Base/Assert.h"

#include <cmath>

void OutlineEdgeGrid::Reset(Vector2f low, Vector2f high, int edgeCount)
{
    RUVOV_ASSERT(edgeCount >= 0);
    m_Origin = {0, 0};
    m_InverseCell = 1;
    // Bounds that are reversed or not finite leave this single cell: each placed edge lands in it
    // and queries still find them all.
    m_Columns = m_Rows = 1;
    const bool finite = std::isfinite(low.x) && std::isfinite(low.y) && std::isfinite(high.x) && std::isfinite(high.y);
    if (finite && high.x >= low.x && high.y >= low.y)
    {
        // About as many cells across as the square root of the edge count: a
        // cell then holds a few edges of a contour that winds through it.
        const int across = std::clamp(int(std::sqrt(float(edgeCount))) / 2, 1, 64);
        // For 400 edges over a 200 by 50 box, across is 10 and a cell is 20 units, which gives 11
        // columns and 3 rows. A cell is never under one unit, so a box without extent causes no
        // division by zero.
        const float cell = std::max(std::max(high.x - low.x, high.y - low.y) / float(across), 1.0f);
        m_Origin = low;
        m_InverseCell = 1.0f / cell;
        m_Columns = std::min(int((high.x - low.x) * m_InverseCell) + 1, 65);
        m_Rows = std::min(int((high.y - low.y) * m_InverseCell) + 1, 65);
    }
    const size_t cells = size_t(m_Columns) * size_t(m_Rows);
    if (m_Cells.size() < cells)
        m_Cells.resize(cells);
    // Cell lists beyond this grid keep stale entries, but no range reaches them until a later
    // Reset clears them.
    for (size_t i = 0; i < cells; ++i)
        m_Cells[i].clear();
    m_EdgeCells.assign(size_t(edgeCount), CellRange{});
    m_Visited.assign(size_t(edgeCount), 0u);
    m_Query = 0;
}

int32_t OutlineEdgeGrid::CellX(float x) const
{
    // Clamped as a float first: the order of coordinates, infinities
    // included, is kept by the cell numbers.
    const float t = std::clamp((x - m_Origin.x) * m_InverseCell, 0.0f, float(m_Columns - 1));
    return int32_t(t);
}

int32_t OutlineEdgeGrid::CellY(float y) const
{
    const float t = std::clamp((y - m_Origin.y) * m_InverseCell, 0.0f, float(m_Rows - 1));
    return int32_t(t);
}

bool OutlineEdgeGrid::RangeOf(Vector2f low, Vector2f high, CellRange& range) const
{
    if (std::isnan(low.x) || std::isnan(low.y) || std::isnan(high.x) || std::isnan(high.y))
        return false;
    range = {CellX(low.x), CellY(low.y), CellX(high.x), CellY(high.y)};
    return true;
}

void OutlineEdgeGrid::Place(int32_t edge, Vector2f p, Vector2f q)
{
    RUVOV_ASSERT(edge >= 0 && size_t(edge) < m_EdgeCells.size());
    // std::min and std::max drop a NaN in their second place: test the ends.
    const bool nan = std::isnan(p.x) || std::isnan(p.y) || std::isnan(q.x) || std::isnan(q.y);
    CellRange range;
    if (nan || !RangeOf({std::min(p.x, q.x), std::min(p.y, q.y)}, {std::max(p.x, q.x), std::max(p.y, q.y)}, range))
        range = CellRange{};
    // An edge that stays within the same cells needs no list changes.
    if (range == m_EdgeCells[size_t(edge)])
        return;
    // Remove reads the old range from m_EdgeCells, so it must run before the new one is stored.
    Remove(edge);
    for (int32_t y = range.y0; y <= range.y1; ++y)
        for (int32_t x = range.x0; x <= range.x1; ++x)
            Cell(x, y).push_back(edge);
    m_EdgeCells[size_t(edge)] = range;
}

void OutlineEdgeGrid::Remove(int32_t edge)
{
    RUVOV_ASSERT(edge >= 0 && size_t(edge) < m_EdgeCells.size());
    const CellRange range = m_EdgeCells[size_t(edge)];
    for (int32_t y = range.y0; y <= range.y1; ++y)
        for (int32_t x = range.x0; x <= range.x1; ++x)
        {
            std::vector<int32_t>& cell = Cell(x, y);
            for (size_t i = 0; i < cell.size(); ++i)
                if (cell[i] == edge)
                {
                    // The last entry fills the gap, so edges within a cell keep no order.
                    cell[i] = cell.back();
                    cell.pop_back();
                    break;
                }
        }
    m_EdgeCells[size_t(edge)] = CellRange{};
}
