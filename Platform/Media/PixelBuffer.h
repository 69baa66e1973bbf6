#pragma once
// The host's media images: a pixel buffer of 32-bit BGRA pixels (bytes B, G,
// R, A), rows top to bottom, each row bytesPerRow long (at least width x 4;
// the bytes past width x 4 are padding), shared by reference; and a sample
// buffer, one such image with its presentation time.
#include "Platform/Media/MediaTime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct PixelBuffer
{
    int width = 0;
    int height = 0;
    std::size_t bytesPerRow = 0;
    std::vector<std::uint8_t> bytes; // bytesPerRow x height

    std::uint8_t* Row(int y) { return bytes.data() + std::size_t(y) * bytesPerRow; }
    const std::uint8_t* Row(int y) const { return bytes.data() + std::size_t(y) * bytesPerRow; }
};
using PixelBufferRef = std::shared_ptr<PixelBuffer>;

// The largest side a pixel buffer may have.
constexpr int kMaxPixelBufferSide = 16384;

// A zeroed buffer; rows of bytesPerRow (0: width x 4, the tight size). Null
// when a side is not in 1..kMaxPixelBufferSide or bytesPerRow is too small.
PixelBufferRef CreatePixelBuffer(int width, int height, std::size_t bytesPerRow = 0);

struct SampleBuffer
{
    PixelBufferRef image;
    MediaTime presentationTime;
};
using SampleBufferRef = std::shared_ptr<const SampleBuffer>;
