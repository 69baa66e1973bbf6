#pragma once
// The recording device with every 2D upload kept whole (arguments and
// bytes), installed as the process's device for the texture tests.
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

#include <cstdint>
#include <vector>

struct Upload2D
{
    TextureID texture;
    int dimension, dataSize, width, height, format, mipCount;
    uint32_t flags;
    int skipLevels, usageMode, colorSpace;
    std::vector<uint8_t> bytes;
};

struct TextureParams
{
    TextureID texture;
    int dimension, filter, wrap, aniso;
    bool hasMips;
    int colorSpace;
};

class TextureTestDevice : public RecordingGfxDevice
{
public:
    std::vector<Upload2D> uploads;
    std::vector<TextureParams> params;
    std::vector<TextureID> deleted;

    void Clear()
    {
        uploads.clear();
        params.clear();
        deleted.clear();
        log.Clear();
    }

    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t flags, int skipLevels, int usageMode, int colorSpace) override
    {
        uploads.push_back({texture, dimension, dataSize, width, height, format, mipCount, flags, skipLevels, usageMode,
                           colorSpace, std::vector<uint8_t>(data, data + dataSize)});
    }
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int aniso, bool hasMips,
                          int colorSpace) override
    {
        params.push_back({texture, dimension, filter, wrap, aniso, hasMips, colorSpace});
    }
    void DeleteTexture(TextureID texture) override { deleted.push_back(texture); }
};

TextureTestDevice& TestDevice();
