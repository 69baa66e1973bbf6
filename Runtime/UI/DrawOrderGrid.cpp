/*
 * Sizes the grid and files members into it for FindNewest to search. Reset fixes the layout from
 * the elements' extent, and Add then threads each member onto the lists of its cells or puts it in
 * the wide list. Cell ranges index the current layout, so they must be computed after the Reset
 * they are used with.
 */
#include "Runtime/UI/DrawOrderGrid.h"

#include <algorithm>
#include <cmath>

namespace UI
{
namespace
{
constexpr int kMaxSide = 256; // cells a side

// Orders the edges for negative sizes: start 10 and size -4 give 6 and 10. On false, lo and hi
// stay unset.
bool Edges(float start, float size, float& lo, float& hi)
{
    const float end = start + size;
    if (std::isnan(start) || std::isnan(end))
        return false;
    lo = std::min(start, end);
    hi = std::max(start, end);
    return true;
}
} // namespace

void DrawOrderGrid::Reset(const BatchElement* elements, int count)
{
    float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
    for (int i = 0; i < count; ++i)
    {
        const Rectf& rect = elements[i].rect;
        float x0, x1, y0, y1;
        if (!Edges(rect.x, rect.width, x0, x1) || !Edges(rect.y, rect.height, y0, y1) || !std::isfinite(x0) ||
            !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
            continue;
        left = std::min(left, x0);
        right = std::max(right, x1);
        bottom = std::min(bottom, y0);
        top = std::max(top, y1);
    }
    m_Columns = m_Rows = 1;
    m_OriginX = m_OriginY = m_InverseW = m_InverseH = 0;
    const double width = double(right) - double(left), height = double(top) - double(bottom);
    if (left <= right && bottom <= top && count > 1)
    {
        // Square cells, about one per rect.
        const double area = std::max(width, 1e-3) * std::max(height, 1e-3);
        // For example, 100 elements over 1000 by 250 give a side of 50, hence 20 columns and 5
        // rows.
        const double side = std::sqrt(area / count);
        m_Columns = int(std::clamp(std::ceil(width / side), 1.0, double(kMaxSide)));
        m_Rows = int(std::clamp(std::ceil(height / side), 1.0, double(kMaxSide)));
        m_OriginX = left;
        m_OriginY = bottom;
        // A zero scale sends every value to column 0, avoiding a division by zero.
        m_InverseW = width > 0 ? float(m_Columns / width) : 0;
        m_InverseH = height > 0 ? float(m_Rows / height) : 0;
    }
    m_Heads.assign(size_t(m_Columns) * size_t(m_Rows), -1);
    m_Entries.clear();
    m_Entries.reserve(size_t(count) * 2);
    m_Wide.clear();
}

void DrawOrderGrid::Add(int group, int member, const CellRange& range)
{
    if (!range.valid || (range.Cells() > kManyCells && size_t(range.Cells()) * 2 > m_Heads.size()))
    {
        m_Wide.push_back({group, member});
        return;
    }
    for (int y = range.y0; y <= range.y1; ++y)
        for (int x = range.x0; x <= range.x1; ++x)
        {
            // The old head becomes the new entry's `next`, which keeps each cell's list newest
            // first.
            int& head = m_Heads[size_t(y * m_Columns + x)];
            m_Entries.push_back({{group, member}, head});
            head = int(m_Entries.size()) - 1;
        }
}
} // namespace UI
