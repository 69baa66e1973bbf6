/*
 * Stands in for a device texture by keeping the pixels in a vector, row after row without padding.
 * InitTexture must come before WritePixels or At, as it sizes the storage, and neither checks its
 * coordinates. UpdateImageData moves no data; it only marks the texture uploaded and counts the
 * call.
 */
#pragma once
// A glyph texture held in memory, for tests and benchmarks: Alpha8 pixels,
// a settable device limit, counts of writes and full uploads.
#include "Runtime/Fonts/FontGlyphTexture.h"

#include <cstring>
#include <vector>

class MemoryGlyphTexture : public FontGlyphTexture
{
public:
    int GetMaxTextureSize() const override { return maxSize; }
    int GetDataWidth() const override { return width; }
    int GetDataHeight() const override { return height; }
    bool IsUploaded() const override { return uploaded; }
    // Clears the pixels to zero but leaves uploaded and the counters as they were. maxSize isn't
    // enforced here.
    bool InitTexture(int w, int h) override
    {
        width = w;
        height = h;
        pixels.assign(std::size_t(w) * std::size_t(h), 0);
        ++inits;
        return true;
    }
    // The source is tightly packed, w bytes per row. In a texture 4 wide, a write at x 1, y 2
    // starts at byte 9.
    void WritePixels(int x, int y, int w, int h, const std::uint8_t* source) override
    {
        ++writes;
        for (int row = 0; row < h; ++row)
            std::memcpy(&pixels[std::size_t(y + row) * std::size_t(width) + std::size_t(x)],
                        source + std::size_t(row) * std::size_t(w), std::size_t(w));
    }
    bool UploadsSubRectangles() const override { return subRectangles; }
    void UpdateImageData() override
    {
        uploaded = true;
        ++fullUploads;
    }
    std::uint8_t At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }

    int maxSize = 4096;
    bool subRectangles = true;
    int width = 0, height = 0;
    bool uploaded = false;
    int inits = 0, writes = 0, fullUploads = 0;
    std::vector<std::uint8_t> pixels;
};
