/*
 * Keeps running draw totals beside a screen memory figure that is recomputed whenever the screen
 * parameters are set.
 */
#include "Runtime/GfxDevice/GfxDeviceStats.h"

#include <algorithm>

GfxDeviceStats::GfxDeviceStats() { UpdateScreenBytes(); }

void GfxDeviceStats::SetScreenParams(int width, int height, int drawingBytes, int presentedBytes, int depthBytes, int samples_)
{
    screenWidth = width;
    screenHeight = height;
    // A negative argument keeps the earlier value; zero is accepted and replaces it.
    if (drawingBytes >= 0)
        drawingBytesPerPixel = drawingBytes;
    if (presentedBytes >= 0)
        presentedBytesPerPixel = presentedBytes;
    if (depthBytes >= 0)
        depthBytesPerPixel = depthBytes;
    if (samples_ >= 0)
        samples = samples_;
    UpdateScreenBytes();
}

void GfxDeviceStats::UpdateScreenBytes()
{
    // Samples multiply drawing and depth bytes but not presented ones, and 0 samples count as one.
    // The defaults give 64 * 64 * (4 + 1 * 8) = 49152.
    screenBytes = screenWidth * screenHeight *
                  (presentedBytesPerPixel + std::max(samples, 1) * (drawingBytesPerPixel + depthBytesPerPixel));
}

void GfxDeviceStats::AddDrawCall(int primitives, int vertices)
{
    ++counters.drawCalls;
    // Both totals grow by the same number, whatever the topology.
    counters.triangles += primitives;
    counters.primitives += primitives;
    counters.vertices += vertices;
}

void GfxDeviceStats::AddBatch(int primitives, int vertices, int drawCalls)
{
    ++counters.batches;
    counters.batchedDrawCalls += drawCalls;
    counters.batchedTriangles += primitives;
    counters.batchedVertices += vertices;
}

void GfxDeviceStats::CopyFrameDataFrom(const GfxDeviceStats& other)
{
    // Screen fields and the timer's start stay the destination's own.
    counters = other.counters;
    frameTime = other.frameTime;
    frameTimeExtra = other.frameTimeExtra;
}
