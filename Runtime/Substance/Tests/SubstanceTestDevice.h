#pragma once
// A recording device that also keeps each 2D upload whole: its bytes,
// skipped levels, usage mode and colour space.
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

#include <cstdint>
#include <vector>

struct Upload2D
{
    TextureID texture = 0;
    std::vector<std::uint8_t> bytes;
    int width = 0;
    int height = 0;
    int format = 0;
    int mipCount = 0;
    std::uint32_t flags = 0;
    int skipMipLevels = 0;
    int usageMode = 0;
    int colorSpace = 0;
};

class SubstanceTestDevice : public RecordingGfxDevice
{
public:
    void UploadTexture2D(TextureID texture, int dimension, const std::uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, std::uint32_t flags, int skipMipLevels, int usageMode,
                         int colorSpace) override
    {
        RecordingGfxDevice::UploadTexture2D(texture, dimension, data, dataSize, width, height, format, mipCount, flags,
                                            skipMipLevels, usageMode, colorSpace);
        uploads.push_back(Upload2D{texture, std::vector<std::uint8_t>(data, data + dataSize), width, height, format,
                                   mipCount, flags, skipMipLevels, usageMode, colorSpace});
    }
    std::vector<Upload2D> uploads;
};

// The device the test program installs.
inline SubstanceTestDevice& Device() { return static_cast<SubstanceTestDevice&>(*GetRealGfxDevice()); }
