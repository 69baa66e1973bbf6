#pragma once
// One fuzz input through DecompressNativeTextureFormat: byte 0 picks the
// format (any of 0-63), bytes 1-4 the small sizes and the destination's
// extra columns and rows, the rest fills a source of exactly the bytes the
// size rule gives (zeros when the input is short). Source and destination
// are blocks of their exact sizes, so the sanitizers see any stray access.
#include "Runtime/Image/CompressedTextureDecoding.h"
#include "Runtime/Image/ImageSizes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

inline void FuzzDecodeInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return;
    const int format = data[0] & 63;
    const int width = 1 + data[1] % 40, height = 1 + data[2] % 40;
    const int rowPixels = width + data[3] % 3 - 1, rows = height + data[4] % 3 - 1; // may be one short
    const int bytes = CalculateImageSize(width, height, format);
    std::vector<uint8_t> source(size_t(std::max(bytes, 1)), 0);
    std::memcpy(source.data(), data + 5, std::min(source.size(), size - 5));
    std::vector<uint8_t> dest(size_t(std::max(rowPixels, 0)) * size_t(std::max(rows, 0)) * 4 + 1);
    DecompressNativeTextureFormat(format, width, height, source.data(), rowPixels, rows, dest.data());
}
