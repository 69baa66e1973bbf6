#pragma once
// Pieces both devices' texture uploads share.
#include "Runtime/Shaders/TextureID.h"

#include <cstdint>
#include <memory>

class GfxDevice;

// One conversion or decompression buffer per upload call: grows to the
// largest request and is reused for every level and face.
class ScratchBufferGLES
{
public:
    uint8_t* Get(int bytes);

private:
    std::unique_ptr<uint8_t[]> m_Data;
    int m_Size = 0;
};

bool IsSRGBColorSpaceGLES(int colorSpace);
bool IsTextureFormatSupportedGLES(int format);
// DecompressNativeTextureFormat, with ETC1 read by the ETC2 decoder (valid
// ETC1 data decodes alike in both).
bool DecompressTextureGLES(int format, int width, int height, const uint8_t* source, int destWidth, int destHeight,
                           uint8_t* dest);
// Converts a w x h image between readable formats, rows tightly packed.
void ConvertImageGLES(const uint8_t* source, int width, int height, int sourceFormat, uint8_t* dest, int destFormat);
// Gives the ID a GL name when it has none, binds it on unit 0 with the
// dimension (2, 3 or 4) and sets unpack alignment 1; unregister drops the
// texture's graphics-memory record first.
void BeginTextureUploadGLES(GfxDevice& device, TextureID texture, int dimension, bool unregister);
void RegisterTextureMemoryGLES(TextureID texture, size_t bytes);
