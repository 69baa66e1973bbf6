#pragma once
// Test devices: frame calls go to the player trace, and screen captures
// answer a known pattern per tile (capture n fills every pixel with
// {x, y, n, 255}, x and y cut to a byte).
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"

class TracingGfxDevice : public RecordingGfxDevice
{
public:
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba) override;

    int captureCount = 0;
    bool failCaptures = false;
};
