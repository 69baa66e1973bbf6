#pragma once
// Texture uploads of the OpenGL ES devices. Each engine TextureFormat goes
// to GL natively, converted on the CPU into another format, or (compressed
// formats the GPU lacks) decompressed on the CPU. Whole-texture uploads
// make sure the ID has a GL name and account the texture's bytes.
#include "Runtime/Shaders/TextureID.h"

#include <cstdint>

class GfxDevice;
class ImageReference;
struct RenderSurfacesGLES20;

// The format handed to GL for format; compressed tells whether it goes as
// compressed data, decompress whether the CPU decodes it first.
int ChooseUploadFormatGLES2(int format, bool& compressed, bool& decompress);
// GL format and byte size of one compressed level; glFormat -1 when none.
void GetCompressedFormatGLES2(int format, bool sRGB, int width, int height, int& glFormat, int& byteSize);

// data holds the mip chain, largest level first; skippedLevels largest
// levels are left out. colorSpace 1 or 2 selects sRGB.
void UploadTexture2DGLES2(GfxDevice& device, TextureID texture, int dimension, const uint8_t* data, int width, int height, int format,
                          int mipCount, int skippedLevels, int colorSpace);
void UploadTextureSubData2DGLES2(GfxDevice& device, TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                 int height, int format, int colorSpace);
// Six faces (+X, -X, +Y, -Y, +Z, -Z), each bytesPerFace after the previous.
void UploadTextureCubeGLES2(GfxDevice& device, TextureID texture, const uint8_t* data, int bytesPerFace, int faceSize, int format,
                            int mipCount, int colorSpace);
// Copies the rectangle of the active target into image at (destX, destY).
bool ReadbackImageGLES2(GfxDevice& device, RenderSurfacesGLES20& surfaces, ImageReference& image, int left, int bottom,
                        int width, int height, int destX, int destY);

// The OpenGL ES 3.0 uploads; skippedLevels must be below mipCount.
void UploadTexture2DGLES3(GfxDevice& device, TextureID texture, int dimension, const uint8_t* data, int width,
                          int height, int format, int mipCount, int skippedLevels, int colorSpace);
void UploadTextureSubData2DGLES3(GfxDevice& device, TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                 int width, int height, int format);
void UploadTextureCubeGLES3(GfxDevice& device, TextureID texture, const uint8_t* data, int bytesPerFace, int faceSize,
                            int format, int mipCount, int colorSpace);
void UploadTexture3DGLES3(GfxDevice& device, TextureID texture, const uint8_t* data, int width, int height, int depth,
                          int format, int mipCount);
