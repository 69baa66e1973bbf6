/*
 * Records graphics calls as plain data so that tests can compare arguments and bytes without a
 * real device. The upload, parameter and deletion overrides append to public vectors in call
 * order, and surface creation appends its request before handing out a placeholder handle. Calls
 * without an override here go to the recording base class. State lasts across tests until Clear
 * runs.
 */
#pragma once
// The recording device with every 2D upload kept whole (arguments and
// bytes), installed as the process's device for the texture tests.
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

#include <cstdint>
#include <vector>

// Filled by position with a braced list in UploadTexture2D, so the order of the fields must match
// the order there.
struct Upload2D
{
    TextureID texture;
    int dimension, dataSize, width, height, format, mipCount;
    uint32_t flags;
    int skipLevels, usageMode, colorSpace;
    std::vector<uint8_t> bytes;
};

struct UploadCube
{
    TextureID texture;
    int dataSize, faceDataSize, size, format, mipCount;
    uint32_t flags;
    int colorSpace;
    std::vector<uint8_t> bytes;
};

// Covers both kinds of surface: depth tells them apart, and format holds the depth format when it
// is true.
struct SurfaceRequest
{
    bool depth;
    TextureID texture;
    int width, height, samples, format;
    uint32_t flags;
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
    std::vector<UploadCube> cubeUploads;
    std::vector<TextureParams> params;
    std::vector<TextureID> deleted;
    std::vector<SurfaceRequest> surfaces;
    // While true, surface creation still records the request but returns null, which lets tests
    // follow the failure path.
    bool failSurfaces = false;
    int destroyedSurfaces = 0;
    RenderSurfaceBase* activeColor = nullptr;
    RenderSurfaceBase* activeDepth = nullptr;

    // Forgets the recorded calls and ends forced failures. The active surfaces and the handle
    // counter carry on, so new handles do not start over.
    void Clear()
    {
        surfaces.clear();
        failSurfaces = false;
        destroyedSurfaces = 0;
        uploads.clear();
        cubeUploads.clear();
        params.clear();
        deleted.clear();
        log.Clear();
    }

    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t flags, int skipLevels, int usageMode, int colorSpace) override
    {
        // Copies dataSize bytes at once, so the caller may free or change its buffer afterwards.
        uploads.push_back({texture, dimension, dataSize, width, height, format, mipCount, flags, skipLevels, usageMode,
                           colorSpace, std::vector<uint8_t>(data, data + dataSize)});
    }
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size, int format,
                           int mipCount, uint32_t flags, int colorSpace) override
    {
        cubeUploads.push_back({texture, dataSize, faceDataSize, size, format, mipCount, flags, colorSpace,
                               std::vector<uint8_t>(data, data + dataSize)});
    }
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int aniso, bool hasMips,
                          int colorSpace) override
    {
        params.push_back({texture, dimension, filter, wrap, aniso, hasMips, colorSpace});
    }
    void DeleteTexture(TextureID texture) override { deleted.push_back(texture); }

    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int, int,
                                                int format, uint32_t flags) override
    {
        surfaces.push_back({false, texture, width, height, samples, format, flags});
        return NextSurface();
    }
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int,
                                                int depthFormat, uint32_t flags) override
    {
        surfaces.push_back({true, texture, width, height, samples, depthFormat, flags});
        return NextSurface();
    }
    void DestroyRenderSurface(RenderSurfaceBase*) override { ++destroyedSurfaces; }
    void SetRenderTargets(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth, int mipLevel,
                          int face) override
    {
        // The base class still sees the call. colors[0] is read whatever count says, so the array
        // needs at least one entry.
        RecordingGfxDevice::SetRenderTargets(count, colors, depth, mipLevel, face);
        activeColor = colors[0];
        activeDepth = depth;
    }
    // The capability record's limit stands in for the platform's.
    bool IsRenderTargetSizeSupported(int width, int height, int) override
    {
        return width <= GetGraphicsCaps().maxRenderTextureSize && height <= GetGraphicsCaps().maxRenderTextureSize;
    }
    RenderSurfaceBase* GetActiveRenderColorSurface(int) override { return activeColor; }
    RenderSurfaceBase* GetActiveRenderDepthSurface() override { return activeDepth; }

private:
    // Distinct non-null handles; the device never looks inside them.
    RenderSurfaceBase* NextSurface()
    {
        if (failSurfaces)
            return nullptr;
        static char handles[4096];
        // Each address in the array serves as one handle; after 4096 surfaces the modulo starts
        // again at the first.
        return reinterpret_cast<RenderSurfaceBase*>(&handles[m_NextHandle++ % sizeof(handles)]);
    }
    size_t m_NextHandle = 0;
};

// One instance for the process, defined next to main.
TextureTestDevice& TestDevice();
