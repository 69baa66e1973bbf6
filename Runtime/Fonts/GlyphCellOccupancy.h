#pragma once
// Which pixels of a glyph tile the packed cells cover, one bit a pixel, so
// that asking whether a rectangle is free reads the rows it spans instead of
// comparing it with every cell. Cells never overlap and lie at or beyond
// (0, 0); the map grows to hold each cell added.
#include <cstdint>
#include <vector>

class GlyphCellOccupancy
{
public:
    void Clear();
    // x, y >= 0, width and height > 0.
    void Add(int x, int y, int width, int height);
    // Whether no added cell shares a pixel with the rectangle (width and height > 0).
    bool IsFree(int x, int y, int width, int height) const;
    // Where a rectangle free at x comes to rest when slid left a pixel at a
    // time while it stays free, going no further than stop: the smallest x'
    // in [stop, x] whose columns [x', x) are free over rows [y, y + height).
    int SlideLeft(int x, int y, int height, int stop) const;
    // The same upwards: the smallest y' in [stop, y] whose rows [y', y) are
    // free over columns [x, x + width).
    int SlideUp(int x, int y, int width, int stop) const;

private:
    void Grow(int wordsPerRow, int rows);
    uint64_t* Row(int y) { return m_Bits.data() + size_t(y) * size_t(m_WordsPerRow); }
    const uint64_t* Row(int y) const { return m_Bits.data() + size_t(y) * size_t(m_WordsPerRow); }

    std::vector<uint64_t> m_Bits;
    int m_WordsPerRow = 0;
    int m_Rows = 0;
};
