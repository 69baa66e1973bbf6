/*
 * Notes each frame call in the player trace before passing it on, so device and behaviour calls
 * share one order.
 */
#include "Runtime/Player/Testing/TracingGfxDevice.h"

#include "Runtime/Player/Testing/PlayerTestClasses.h"

void TracingGfxDevice::BeginFrame()
{
    PlayerTrace().push_back("BeginFrame");
    RecordingGfxDevice::BeginFrame();
}

void TracingGfxDevice::EndFrame()
{
    PlayerTrace().push_back("EndFrame");
    RecordingGfxDevice::EndFrame();
}

void TracingGfxDevice::PresentFrame()
{
    PlayerTrace().push_back("PresentFrame");
    RecordingGfxDevice::PresentFrame();
}

bool TracingGfxDevice::CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba)
{
    RecordingGfxDevice::CaptureScreenshot(x, y, width, height, rgba);
    // A failed capture uses up a number too: if capture 0 fails, the next one writes 1.
    const int tile = captureCount++;
    if (failCaptures)
        return false;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
        {
            // Rows are packed at 4 bytes a pixel: with width 300, column 260 of row 1 starts at
            // byte 2240, and its first byte is 260 - 256 = 4.
            uint8_t* pixel = rgba + (size_t(row) * width + column) * 4;
            pixel[0] = uint8_t(column);
            pixel[1] = uint8_t(row);
            pixel[2] = uint8_t(tile);
            pixel[3] = 255;
        }
    return true;
}
