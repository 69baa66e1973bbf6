#include "Runtime/Fonts/GlyphCellOccupancy.h"

#include "Runtime/Base/Assert.h"

#include <algorithm>

namespace
{
// The bits of word `word` that fall in [x0, x1).
inline uint64_t SpanMask(int word, int x0, int x1)
{
    const int first = std::max(x0 - word * 64, 0), last = std::min(x1 - word * 64, 64);
    if (first >= last)
        return 0;
    const uint64_t upTo = last == 64 ? ~uint64_t(0) : (uint64_t(1) << last) - 1;
    return upTo & ~((uint64_t(1) << first) - 1);
}

// Whether a row has any bit set in the span of words first..last, whose
// first and last words take part masks and the ones between count whole.
inline bool SpanHasBits(const uint64_t* bits, int first, int last, uint64_t firstMask, uint64_t lastMask)
{
    uint64_t hit = bits[first] & firstMask;
    for (int word = first + 1; word < last; ++word)
        hit |= bits[word];
    if (last > first)
        hit |= bits[last] & lastMask;
    return hit != 0;
}
} // namespace

void GlyphCellOccupancy::Clear()
{
    std::fill(m_Bits.begin(), m_Bits.end(), 0);
}

void GlyphCellOccupancy::Grow(int wordsPerRow, int rows)
{
    wordsPerRow = std::max(wordsPerRow, m_WordsPerRow);
    rows = std::max(rows, m_Rows);
    std::vector<uint64_t> bits(size_t(wordsPerRow) * size_t(rows), 0);
    for (int y = 0; y < m_Rows; ++y)
        std::copy(Row(y), Row(y) + m_WordsPerRow, bits.begin() + std::ptrdiff_t(size_t(y) * size_t(wordsPerRow)));
    m_Bits = std::move(bits);
    m_WordsPerRow = wordsPerRow;
    m_Rows = rows;
}

void GlyphCellOccupancy::Add(int x, int y, int width, int height)
{
    RUVOV_ASSERT(x >= 0 && y >= 0 && width > 0 && height > 0);
    const int x1 = x + width, y1 = y + height;
    if ((x1 + 63) / 64 > m_WordsPerRow || y1 > m_Rows)
        // Room for the whole tile the cell lies in, most likely, at once.
        Grow(std::max((x1 + 63) / 64, m_WordsPerRow * 2), std::max(y1, m_Rows * 2));
    for (int word = x / 64; word * 64 < x1; ++word)
    {
        const uint64_t mask = SpanMask(word, x, x1);
        uint64_t* bits = Row(y) + word;
        for (int row = y; row < y1; ++row, bits += m_WordsPerRow)
            *bits |= mask;
    }
}

int GlyphCellOccupancy::SlideLeft(int x, int y, int height, int stop) const
{
    RUVOV_ASSERT(stop >= 0);
    if (stop >= x)
        return x;
    const int y0 = std::max(y, 0), y1 = std::min(y + height, m_Rows);
    const int x1 = std::min(x, m_WordsPerRow * 64);
    if (y0 >= y1 || stop >= x1)
        return stop;
    // Columns at or past x1 lie outside the map: free. Nearest covered column first.
    for (int word = (x1 - 1) / 64; word >= stop / 64; --word)
    {
        const uint64_t mask = SpanMask(word, stop, x1);
        uint64_t hit = 0;
        const uint64_t* bits = Row(y0) + word;
        for (int row = y0; row < y1; ++row, bits += m_WordsPerRow)
            hit |= *bits & mask;
        if (hit != 0)
            return word * 64 + (63 - __builtin_clzll(hit)) + 1;
    }
    return stop;
}

int GlyphCellOccupancy::SlideUp(int x, int y, int width, int stop) const
{
    RUVOV_ASSERT(stop >= 0);
    const int x0 = std::max(x, 0), x1 = std::min(x + width, m_WordsPerRow * 64);
    if (stop >= y)
        return y;
    if (x0 >= x1)
        return stop;
    const int first = x0 / 64, last = (x1 - 1) / 64;
    const uint64_t firstMask = SpanMask(first, x0, x1), lastMask = SpanMask(last, x0, x1);
    // Rows at or past the map's last lie outside it: free.
    for (int row = std::min(y, m_Rows) - 1; row >= stop; --row)
        if (SpanHasBits(Row(row), first, last, firstMask, lastMask))
            return row + 1;
    return stop;
}

bool GlyphCellOccupancy::IsFree(int x, int y, int width, int height) const
{
    // What lies outside the map is covered by no cell.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, m_WordsPerRow * 64), y1 = std::min(y + height, m_Rows);
    if (x0 >= x1)
        return true;
    // The span's first and last words take part masks, the ones between are whole.
    const int first = x0 / 64, last = (x1 - 1) / 64;
    const uint64_t firstMask = SpanMask(first, x0, x1), lastMask = SpanMask(last, x0, x1);
    for (int row = y0; row < y1; ++row)
        if (SpanHasBits(Row(row), first, last, firstMask, lastMask))
            return false;
    return true;
}
