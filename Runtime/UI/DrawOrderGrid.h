#pragma once
// A uniform grid over the members of the draw order's groups: each member
// is listed in every cell its rect covers, newest group first, so that an
// element meets only the members near it instead of every group made
// before it. An element conflicts with a group only where it overlaps one of
// the group's members, so no conflict is missed. Members with a NaN edge or
// over most of the grid are kept in one list that every query meets. Only
// a filter: the caller still tests each member it is handed, so the order
// found is the one a scan of every group finds.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "Runtime/Core/Math/Rect.h"
#include "Runtime/UI/CanvasBatch.h"

namespace UI
{
class DrawOrderGrid
{
public:
    // Empties the grid and lays about one cell per element over the
    // elements' finite extent.
    void Reset(const BatchElement* elements, int count);

    // The cells a rect covers, between its edges as the overlap test
    // computes them (x and x + width, either way round); `valid` is false
    // when an edge is NaN or infinite.
    struct CellRange
    {
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        bool valid = false;
        int Cells() const { return (x1 - x0 + 1) * (y1 - y0 + 1); }
    };
    CellRange CellsOf(const Rectf& rect) const;

    // Lists member `member` of group `group` (no smaller than every group
    // listed before) in its cells.
    void Add(int group, int member, const CellRange& cells);

    // Whether a query over these cells can go through the grid: they are
    // valid and few. Otherwise the caller scans.
    static bool CanQuery(const CellRange& range) { return range.valid && range.Cells() <= kMaxQueryCells; }

    // Hands `test` (group, member) for the members listed in these cells
    // of every group below `end`, newest group first (a member may come
    // more than once), until `test` answers true; returns that group, or
    // -1. Requires CanQuery(range).
    template <class Test>
    int FindNewest(const CellRange& range, int end, Test test) const;

private:
    struct Member
    {
        int group, member;
    };
    struct Entry
    {
        Member listed;
        int next; // the next older entry of the same cell, or -1
    };
    // A member over more cells than this and over half the grid is listed
    // in m_Wide: nearly every element meets it anyway.
    static constexpr int kManyCells = 64;
    static constexpr int kMaxQueryCells = 16; // more: the caller scans
    static constexpr int kMaxLists = kMaxQueryCells + 1;

    static int Cell(float value, float origin, float inverse, float lastCell);

    float m_OriginX = 0, m_OriginY = 0, m_InverseW = 0, m_InverseH = 0;
    int m_Columns = 1, m_Rows = 1;
    std::vector<int> m_Heads; // by cell: the newest entry, or -1
    std::vector<Entry> m_Entries;
    std::vector<Member> m_Wide; // members met by every query, oldest first
};

inline int DrawOrderGrid::Cell(float value, float origin, float inverse, float lastCell)
{
    // Rounding keeps the order of values, so rects that overlap always
    // share a cell; the edge cells take everything beyond the extent.
    return int(std::min(std::max((value - origin) * inverse, 0.0f), lastCell));
}

inline DrawOrderGrid::CellRange DrawOrderGrid::CellsOf(const Rectf& rect) const
{
    const float right = rect.x + rect.width, top = rect.y + rect.height;
    CellRange range;
    // A NaN or infinite edge makes the sum NaN.
    if (std::isnan((rect.x - rect.x) + (right - right) + (rect.y - rect.y) + (top - top)))
        return range;
    const float lastColumn = float(m_Columns - 1), lastRow = float(m_Rows - 1);
    range.x0 = Cell(std::min(rect.x, right), m_OriginX, m_InverseW, lastColumn);
    range.x1 = Cell(std::max(rect.x, right), m_OriginX, m_InverseW, lastColumn);
    range.y0 = Cell(std::min(rect.y, top), m_OriginY, m_InverseH, lastRow);
    range.y1 = Cell(std::max(rect.y, top), m_OriginY, m_InverseH, lastRow);
    range.valid = true;
    return range;
}

template <class Test>
int DrawOrderGrid::FindNewest(const CellRange& range, int end, Test test) const
{
    // A cursor per covered cell, each walking its list newest first; the
    // wide list is walked from its back. Merged by always taking the
    // largest group, so every member of a group comes before older groups.
    int cursors[kMaxLists];
    int lists = 0;
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x)
        {
            int e = m_Heads[size_t(y * m_Columns + x)];
            while (e != -1 && m_Entries[size_t(e)].listed.group >= end)
                e = m_Entries[size_t(e)].next;
            if (e != -1)
                cursors[lists++] = e;
        }
    int wide = int(m_Wide.size());
    while (wide > 0 && m_Wide[size_t(wide - 1)].group >= end)
        --wide;
    for (;;)
    {
        const Member* best = nullptr;
        int bestList = -1;
        for (int l = 0; l < lists; ++l)
            if (cursors[l] != -1 && (best == nullptr || m_Entries[size_t(cursors[l])].listed.group > best->group))
            {
                best = &m_Entries[size_t(cursors[l])].listed;
                bestList = l;
            }
        if (wide > 0 && (best == nullptr || m_Wide[size_t(wide - 1)].group > best->group))
        {
            best = &m_Wide[size_t(wide - 1)];
            bestList = lists;
        }
        if (best == nullptr)
            return -1;
        if (bestList == lists)
            --wide;
        else
            cursors[bestList] = m_Entries[size_t(cursors[bestList])].next;
        if (test(best->group, best->member))
            return best->group;
    }
}
} // namespace UI
