/*
 * Repeats the last used column and row of an image into the unused space to the right and in the
 * higher rows, so that filtering near the edge meets matching colours.
 */
#include "Runtime/Image/ImageEdges.h"

#include "Runtime/Image/ImageReference.h"

#include <algorithm>
#include <cstring>

void ExtendImageEdges(const ImageReference& image, int usedWidth, int usedHeight)
{
    if (image.GetImageData() == nullptr || usedWidth < 1 || usedHeight < 1)
        return;
    const int width = image.GetWidth(), height = image.GetHeight();
    usedWidth = std::min(usedWidth, width);
    usedHeight = std::min(usedHeight, height);
    const size_t bpp = size_t(GetBytesFromTextureFormat(image.GetFormat()));
    for (int r = 0; r < usedHeight; ++r)
    {
        uint8_t* row = image.GetRowPtr(r);
        const uint8_t* last = row + (usedWidth - 1) * bpp;
        for (int x = usedWidth; x < width; ++x)
            std::memcpy(row + x * bpp, last, bpp);
    }
    // Must follow the column pass: this row is already full width, so copying it also fills the
    // corner with the last used pixel.
    const uint8_t* lastRow = image.GetRowPtr(usedHeight - 1);
    for (int r = usedHeight; r < height; ++r)
        std::memcpy(image.GetRowPtr(r), lastRow, size_t(width) * bpp);
}
