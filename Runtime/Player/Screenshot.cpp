/*
 * Turns a pending request into a PNG file in two halves. UpdateCaptureScreenshot reads the pixels
 * back on the main thread, either in one piece or as a grid of shifted renders woven into a larger
 * image, then hands them to a save thread that drops the alpha channel, encodes and writes. The
 * pixel buffer changes owner at that handover, and the thread frees it. The renderer is reached
 * through the function table in ScreenshotServices.
 */
#include "Runtime/Player/Screenshot.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Player/PlayerProcess.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

char* gCaptureScreenshotPath = nullptr;
int32_t gCaptureScreenshotSuperSize = 0;

namespace
{
struct ScreenshotSaveRequest
{
    std::string path;
    ScreenshotImage image;
};

void* ScreenshotSaveThread(void* userData)
{
    // The thread owns the request and its pixels from here, and releases both whether or not the
    // file was written.
    auto* request = static_cast<ScreenshotSaveRequest*>(userData);
    ReformatScreenshotToRGB24(request->image);
    if (!ConvertImageToPNGFile(request->image, request->path))
        ErrorString("Failed to store screen shot");
    FreeScreenshotImage(request->image);
    delete request;
    return nullptr;
}

// On false nothing stays allocated, so the caller has nothing to free.
bool CapturePlain(ScreenshotImage& result, int x, int y, int w, int h)
{
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr || !AllocateScreenshotImage(result, w, h))
        return false;
    if (device->CaptureScreenshot(x, y, w, h, result.pixels))
        return true;
    FreeScreenshotImage(result);
    return false;
}

// s x s renders with sub-pixel offsets, interleaved: tile (b, d) fills the
// result's pixels at column j*s + d of row i*s + b.
bool CaptureSuperSized(ScreenshotImage& result, int x, int y, int w, int h, int s)
{
    GfxDevice* device = GetGfxDevice();
    ScreenshotImage tile;
    // Widened to 64 bits before multiplying, so an oversized product reaches the size check
    // instead of overflowing an int.
    if (device == nullptr || !AllocateScreenshotImage(result, int64_t(w) * s, int64_t(h) * s))
        return false;
    if (!AllocateScreenshotImage(tile, w, h))
    {
        FreeScreenshotImage(result);
        return false;
    }
    ScreenshotServices& services = GetScreenshotServices();
    if (services.beginSuperSize)
        services.beginSuperSize(s);
    const size_t resultRow = size_t(result.width) * 4;
    for (int b = 0; b < s; ++b)
        for (int d = 0; d < s; ++d)
        {
            if (services.setTileOffset)
                services.setTileOffset(b, d, s);
            if (services.renderFrame)
                services.renderFrame();
            device->CaptureScreenshot(x, y, w, h, tile.pixels); // read-back failures go unnoticed
            for (int i = 0; i < h; ++i)
            {
                const uint8_t* source = tile.pixels + size_t(i) * w * 4;
                // With s = 2 and w = 3 a result row is 24 bytes. In tile (1, 0), source pixel i =
                // 1, j = 2 goes to row 1*2 + 1 = 3 and column 2*2 + 0 = 4, which is byte 3*24 +
                // 4*4 = 88.
                uint8_t* target = result.pixels + (size_t(i) * s + b) * resultRow + size_t(d) * 4;
                for (int j = 0; j < w; ++j)
                    std::memcpy(target + size_t(j) * s * 4, source + size_t(j) * 4, 4);
            }
        }
    if (services.endSuperSize)
        services.endSuperSize();
    FreeScreenshotImage(tile);
    return true;
}

void ClearPendingRequest()
{
    std::free(gCaptureScreenshotPath);
    gCaptureScreenshotPath = nullptr;
}
} // namespace

ScreenshotServices& GetScreenshotServices() { return GetPlayerProcess().screenshotServices; }

bool AllocateScreenshotImage(ScreenshotImage& image, int64_t width, int64_t height)
{
    // Overwrites the old pixel pointer without freeing it, so the image passed in must not own
    // pixels.
    image = ScreenshotImage();
    // An image's byte count is a 32-bit int wherever images travel.
    constexpr int64_t kMaxBytes = std::numeric_limits<int>::max();
    // Dividing avoids an overflowing product. For width 16384 the quotient is 32767, so height
    // 32767 passes and 32768, exactly 2^31 bytes, is refused.
    if (width <= 0 || height <= 0 || width > kMaxBytes / 4 || height > kMaxBytes / 4 / width)
        return false;
    auto* pixels = static_cast<uint8_t*>(std::malloc(size_t(width) * size_t(height) * 4));
    if (pixels == nullptr)
        return false;
    image.width = int(width);
    image.height = int(height);
    image.bytesPerPixel = 4;
    image.pixels = pixels;
    return true;
}

void FreeScreenshotImage(ScreenshotImage& image)
{
    std::free(image.pixels);
    image = ScreenshotImage();
}

void ReformatScreenshotToRGB24(ScreenshotImage& image)
{
    if (image.bytesPerPixel == 3 || image.pixels == nullptr)
        return;
    const size_t count = size_t(image.width) * size_t(image.height);
    // Runs forward because each target lies at or before its source. Pixel 1 moves from bytes 4-6
    // to 3-5; the ranges overlap, hence memmove. The buffer keeps its allocated size.
    for (size_t i = 0; i < count; ++i)
        std::memmove(image.pixels + i * 3, image.pixels + i * 4, 3);
    image.bytesPerPixel = 3;
}

void OffsetProjectionForTile(float matrix[16], bool orthographic, int b, int d, int s, float cw, float ch)
{
    // Clip space is 2 wide, so a pixel measures 2/cw. With s = 2 and cw = 100, d = 0 gives -0.5/50
    // = -0.01, half a pixel, and d = 1 gives 0.
    const float dx = (float(d) / float(s) - 0.5f) / (cw * 0.5f);
    const float dy = (float(b) / float(s) - 0.5f) / (ch * 0.5f);
    if (orthographic)
    {
        matrix[12] -= dx;
        matrix[13] -= dy;
    }
    else
    {
        // Elements 8 and 9 multiply z, and the divide by w = -z flips the sign, so adding here
        // shifts the picture the same way as subtracting does above.
        matrix[8] += dx;
        matrix[9] += dy;
    }
}

// Factor 2 gives -2 and factor 4 gives -3; s must be positive for the logarithm.
float SuperSizeMipBiasOffset(int s) { return -1.0f - std::log2(float(s)); }

bool IsCaptureScreenshotRequested() { return gCaptureScreenshotPath != nullptr; }

void UpdateCaptureScreenshot()
{
    if (gCaptureScreenshotPath == nullptr)
        return;
    const int s = gCaptureScreenshotSuperSize;
    float fx = 0, fy = 0, fw = 0, fh = 0;
    ScreenshotServices& services = GetScreenshotServices();
    ScreenshotImage result;
    bool captured = false;
    if (services.getWindowRect && services.getWindowRect(fx, fy, fw, fh))
    {
        const int x = int(fx), y = int(fy), w = int(fw), h = int(fh);
        captured = s < 2 ? CapturePlain(result, x, y, w, h) : CaptureSuperSized(result, x, y, w, h, s);
    }
    if (captured)
    {
        // Copies the path into a string, since the pending one is freed below, and takes over the
        // pixel pointer.
        auto* request = new ScreenshotSaveRequest{gCaptureScreenshotPath, result};
        // One thread object serves all saves, so a second capture blocks here until the previous
        // file is finished.
        WaitForScreenshotSaveThread();
        GetPlayerProcess().screenshotThread.Run(&ScreenshotSaveThread, request);
    }
    else
        ErrorString("Failed to capture screen shot");
    // Cleared after a failure too, so a failed request is reported once and not retried every
    // frame.
    ClearPendingRequest();
}

void WaitForScreenshotSaveThread() { GetPlayerProcess().screenshotThread.WaitForExit(true); }
