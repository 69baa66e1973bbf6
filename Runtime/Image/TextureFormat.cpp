/*
 * Looks up bytes per pixel in a table indexed by format number; entries past 17 are not listed and
 * so are zero.
 */
#include "Runtime/Image/TextureFormat.h"

namespace
{
constexpr unsigned char kBytesPerPixel[kTexFormatCount] = {
    0, 1, 2, 3, 4, 4, 16, 2, 3, 2, // 0-9
    0, 0, 0, 2, 4, 0, 0, 8,        // 10-17
};
} // namespace

int GetBytesFromTextureFormat(int format)
{
    // Both ends are checked because the number indexes the table directly.
    if (format < 0 || format >= kTexFormatCount)
        return 0;
    return kBytesPerPixel[format];
}

int GetRowBytesFromWidthAndFormat(int width, int format)
{
    return width * GetBytesFromTextureFormat(format);
}
