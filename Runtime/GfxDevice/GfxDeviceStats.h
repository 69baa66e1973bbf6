#pragma once
// Per-frame draw statistics of a device. The counters are plain fields
// updated inline on every draw; BeginFrameStats resets them, SaveStats and
// RestoreStats copy them aside and back. Screen fields and the frame timer
// survive a reset.
#include <cstdint>

struct GfxDrawCounters
{
    int renderTargetChanges = 0;
    int vertexUploads = 0;
    int vertexUploadBytes = 0;
    int indexUploads = 0;
    int indexUploadBytes = 0;
    int drawCalls = 0;
    int triangles = 0;
    int primitives = 0;
    int vertices = 0;
    int batches = 0;
    int batchedDrawCalls = 0;
    int batchedTriangles = 0;
    int batchedVertices = 0;
    uint64_t drawTicks = 0;
    uint64_t batchTicks = 0;
    int further[7] = {}; // incremented by the render loops
};

class GfxDeviceStats
{
public:
    GfxDeviceStats();
    virtual ~GfxDeviceStats() {}

    // Width and height always; the next four only when not negative. Then
    // recomputes the screen bytes.
    virtual void SetScreenParams(int width, int height, int drawingBytes, int presentedBytes, int depthBytes, int samples);

    void ResetCounters() { counters = GfxDrawCounters(); }
    // One draw of `primitives` primitives over `vertices` vertices.
    void AddDrawCall(int primitives, int vertices);
    void AddBatch(int primitives, int vertices, int drawCalls);
    // What SaveStats and RestoreStats carry: counters and frame time.
    void CopyFrameDataFrom(const GfxDeviceStats& other);

    GfxDrawCounters counters;
    int screenWidth = 64;
    int screenHeight = 64;
    int presentedBytesPerPixel = 4;
    int drawingBytesPerPixel = 4;
    int depthBytesPerPixel = 4;
    int samples = 0;
    int screenBytes = 0; // width x height x (presented + max(samples, 1) x (drawing + depth))
    int reserved[2] = {};
    double frameTimerStart = 0;
    float frameTime = 0;
    int frameTimeExtra = 0; // saved and restored with the frame time
    bool timing = false;

private:
    void UpdateScreenBytes();
};
