/*
 * Allocates zero-filled BGRA images after checking the sides and the row length.
 */
#include "Platform/Media/PixelBuffer.h"

PixelBufferRef CreatePixelBuffer(int width, int height, std::size_t bytesPerRow)
{
    if (width < 1 || height < 1 || width > kMaxPixelBufferSide || height > kMaxPixelBufferSide)
        return nullptr;
    const std::size_t tight = std::size_t(width) * 4;
    if (bytesPerRow == 0)
        bytesPerRow = tight;
    // Padding is limited to 4096 bytes a row: a width of 100 accepts 400 to 4496 bytes.
    if (bytesPerRow < tight || bytesPerRow > tight + 4096)
        return nullptr;
    auto buffer = std::make_shared<PixelBuffer>();
    buffer->width = width;
    buffer->height = height;
    buffer->bytesPerRow = bytesPerRow;
    buffer->bytes.assign(bytesPerRow * std::size_t(height), 0);
    return buffer;
}
