#pragma once
// Texture creation and upload on the Metal device: the pixel format for each
// TextureFormat (with the format data is converted to first), full uploads of
// 2D, cube and 3D textures with their graphics-memory records, and sub-image
// uploads.
#include "Runtime/Shaders/TextureID.h"

#include <cstdint>

class MTLTexture;

struct MetalTextureFormat
{
    uint32_t pixelFormat = 0; // 0: Metal holds no such format
    int uploadFormat = 0;     // the TextureFormat the data is converted to
};
// sRGB picks the sRGB pixel format where there is one.
MetalTextureFormat GetMetalTextureFormat(int textureFormat, bool sRGB);

// Writes one level of one slice at depth z, converting the data to the
// upload format when it differs.
void UploadMetalTextureLevel(const uint8_t* data, int format, int width, int height, MTLTexture* texture,
                             int uploadFormat, int level, int slice, int z);

void UploadMetalTexture2D(TextureID texture, const uint8_t* data, int width, int height, int format, int mipCount,
                          int colorSpace);
void UploadMetalTextureCube(TextureID texture, const uint8_t* data, int faceDataSize, int size, int format,
                            int mipCount, int colorSpace);
void UploadMetalTexture3D(TextureID texture, const uint8_t* data, int width, int height, int depth, int format,
                          int mipCount);
// Level 0 at (x, y), the caller's bytes as they are; nothing without an
// entry.
void UploadMetalTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                 int height, int format, int colorSpace);
