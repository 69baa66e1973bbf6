/*
 * Puts the video code between two fakes: the recording device takes uploads and native handles,
 * and the synthetic camera supplies frames. VideoTest resets both around a test, so tests can
 * share one device without seeing each other's records. A produced frame travels through the
 * installed callback into WebCamTextureOnNewFrame, and the tests then look at what reached the
 * device.
 */
#pragma once
// A recording device that keeps the pixels of every 2D upload and the
// native textures registered under IDs, the synthetic camera installed as
// the shell's camera, and webcam textures made fresh per test.
#include <gtest/gtest.h>

#include "Platform/CameraCapture/Testing/SyntheticCamera.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Video/CameraCaptureFunctions.h"
#include "Runtime/Video/WebCamTexture.h"

#include <cstring>
#include <map>

struct VideoUpload
{
    TextureID texture;
    int width, height, format, dataSize;
    std::vector<std::uint32_t> pixels;
};

class VideoRecordingDevice : public RecordingGfxDevice
{
public:
    std::vector<VideoUpload> uploads;    // whole textures
    std::vector<VideoUpload> subUploads; // sub-data at (0, 0)
    std::map<TextureID, TextureHandle> natives;

    // Empties the shared device's records between tests, or between a test's preparation and the
    // upload it checks.
    void Clear()
    {
        uploads.clear();
        subUploads.clear();
        natives.clear();
        log.Clear();
    }
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t flags, int skip, int usage, int colorSpace) override
    {
        RecordingGfxDevice::UploadTexture2D(texture, dimension, data, dataSize, width, height, format, mipCount, flags,
                                            skip, usage, colorSpace);
        // The pixels are copied because the data may be gone once the call returns, as with the
        // temporary black fill of CreateGfxTextureAndUploadData.
        uploads.push_back({texture, width, height, format, dataSize, Pixels(data, dataSize)});
    }
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mip, int x, int y, int width,
                                int height, int format, int colorSpace) override
    {
        RecordingGfxDevice::UploadTextureSubData2D(texture, data, dataSize, mip, x, y, width, height, format, colorSpace);
        subUploads.push_back({texture, width, height, format, dataSize, Pixels(data, dataSize)});
    }
    void RegisterNativeTexture(TextureID texture, TextureHandle native) override
    {
        natives[texture] = native;
        GfxDevice::RegisterNativeTexture(texture, native);
    }

private:
    static std::vector<std::uint32_t> Pixels(const uint8_t* data, int bytes)
    {
        // A null data pointer gives an empty vector whatever the byte count.
        std::vector<std::uint32_t> pixels(data != nullptr ? std::size_t(bytes) / 4 : 0);
        if (!pixels.empty())
            std::memcpy(pixels.data(), data, pixels.size() * 4);
        return pixels;
    }
};

VideoRecordingDevice& VideoTestDevice();

inline void InstallSyntheticCamera()
{
    CameraCaptureFunctions functions;
    functions.enumDevices = &SyntheticCamera::EnumDevices;
    functions.initCapture = &SyntheticCamera::InitCapture;
    functions.startCapture = &SyntheticCamera::StartCapture;
    functions.pauseCapture = &SyntheticCamera::PauseCapture;
    functions.stopCapture = &SyntheticCamera::StopCapture;
    functions.frameSize = &SyntheticCamera::FrameSize;
    functions.readToMemory = &SyntheticCamera::ReadToMemory;
    functions.videoRotationDegrees = &SyntheticCamera::VideoRotationDegrees;
    functions.verticallyMirrored = &SyntheticCamera::VerticallyMirrored;
    functions.isTextureCacheSupported = &SyntheticCamera::IsTextureCacheSupported;
    SetCameraCaptureFunctions(functions);
    // This call goes from the camera to the engine, so it is set on the camera and is not an entry
    // of the table.
    SyntheticCamera::SetFrameCallback([](std::uintptr_t native, void* userData) { WebCamTextureOnNewFrame(native, userData); });
}

class VideoTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SyntheticCamera::Reset();
        InstallSyntheticCamera();
        VideoTestDevice().Clear();
        // Undoes the change of a test that lowered this capability.
        GetGraphicsCaps().npotTextures = kNPOTFull;
    }
    void TearDown() override
    {
        // Newest first, and by ID rather than by pointer, so that a texture the test has already
        // destroyed is skipped. The textures go before the camera table is emptied, as stopping an
        // open capture needs its stopCapture entry.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (Object* live = Object::IDToPointer(*it))
                DestroySingleObject(live);
        SetCameraCaptureFunctions(CameraCaptureFunctions());
        SyntheticCamera::Reset();
    }
    WebCamTexture* MakeWebCam()
    {
        auto* texture = static_cast<WebCamTexture*>(
            Object::Produce(WebCamTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        objects.push_back(texture->GetInstanceID());
        return texture;
    }
    std::vector<int> objects;
};
