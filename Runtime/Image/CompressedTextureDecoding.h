#pragma once
// The one entry that turns compressed texture data into RGBA32 pixels: DXT
// (10-12), PVRTC (30-33) and ETC2 (45-47). Pixel (x, y) lands at
// dest + (y x destRowPixels + x) x 4; block formats write no pixel at or
// beyond destRowPixels x destRows. False, with nothing written, for other
// formats, empty sizes, a destination smaller than the image and PVRTC
// sides that are not powers of two. The source holds CalculateImageSize bytes.
bool DecompressNativeTextureFormat(int format, int width, int height, const void* source, int destRowPixels,
                                   int destRows, void* dest);
// The same; the fourth argument is not used.
bool DecompressNativeTextureFormat(int format, int width, int height, int unused, const void* source,
                                   int destRowPixels, int destRows, void* dest);
