#pragma once
// Fills a Texture2D from PNG or JPEG bytes (downloads, script data): JPEG
// is tried first, then PNG, and data that is neither becomes an 8 x 8 red
// question mark on white. The texture is then uploaded.
#include <array>
#include <cstddef>
#include <cstdint>

class Texture2D;

// The 8 x 8 RGB24 error image, bottom row first.
constexpr int kErrorImageSide = 8;
const std::array<uint8_t, kErrorImageSide * kErrorImageSide * 3>& GetErrorImageRGB24();

// Decodes JPEG or PNG bytes into the texture's first level, sized to the
// picture, and uploads nothing; false when the bytes are neither.
bool DecodePictureIntoTexture(Texture2D& texture, const void* data, size_t size);

// compress (non-zero) asks for DXT, honoured only when the device compresses
// on load; that path uploads nothing and answers false. makeNonReadable drops
// the pixels after the upload for good. True otherwise, error image included.
bool LoadMemoryBufferIntoTexture(Texture2D& texture, const void* data, size_t size, int compress,
                                 bool makeNonReadable);
