#pragma once
// One display's Metal buffers: the layer's drawable each frame, an
// off-screen target when the rendering size differs from the system size,
// a multisampled target resolved into the target or the drawable, and
// depth and stencil textures; the engine's records of them; the frame's
// drawable taken, presented on the frame's command buffer and let go.
#include "Platform/GLES/DisplaySurfaceGLES.h"

#include <cstdint>

class CAMetalDrawable;
class CAMetalLayer;
class MTLCommandQueue;
class MTLDevice;
class MTLTexture;

struct RuvovDisplaySurfaceMTL : RuvovDisplaySurfaceBase
{
    CAMetalLayer* layer = nullptr; // owned
    MTLDevice* device = nullptr;   // retained
    MTLCommandQueue* commandQueue = nullptr;
    CAMetalDrawable* drawable = nullptr;     // the frame's, retained; nil between frames
    MTLTexture* systemColorTexture = nullptr; // the drawable's texture, retained
    MTLTexture* targetColorRT = nullptr;
    MTLTexture* targetAAColorRT = nullptr;
    MTLTexture* depthTexture = nullptr;
    MTLTexture* stencilTexture = nullptr;
    uint32_t colorFormat = 0;
    uint32_t depthFormat = 0;
};

// A surface of the shell's device with its own queue and layer.
void InitSurfaceMTL(RuvovDisplaySurfaceMTL& surface, MTLDevice* device);
// Releases every texture, record and object the surface holds.
void ShutdownSurfaceMTL(RuvovDisplaySurfaceMTL& surface);

void CreateSystemSurfaceMTL(RuvovDisplaySurfaceMTL& surface);
void DestroySystemSurfaceMTL(RuvovDisplaySurfaceMTL& surface);
void CreateTargetSurfaceMTL(RuvovDisplaySurfaceMTL& surface);
void DestroyTargetSurfaceMTL(RuvovDisplaySurfaceMTL& surface);
void CreateDepthBufferMTL(RuvovDisplaySurfaceMTL& surface);
void DestroyDepthBufferMTL(RuvovDisplaySurfaceMTL& surface);
void CreateEngineBuffersMTL(RuvovDisplaySurfaceMTL& surface);
void DestroyEngineBuffersMTL(RuvovDisplaySurfaceMTL& surface);

// Per display, around the engine's frame.
void StartFrameRenderingMTL(RuvovDisplaySurfaceMTL& surface);
// Screenshot, the blit of the off-screen target, the frame sink, onFrameResolved.
void PreparePresentMTL(RuvovDisplaySurfaceMTL& surface);
void PresentMTL(RuvovDisplaySurfaceMTL& surface);
void EndFrameRenderingMTL(RuvovDisplaySurfaceMTL& surface);

// Whole frame: the frame number and the back buffer before the engine's
// frame; the command buffer committed after it.
void PrepareFrameRenderingMTL(RuvovDisplaySurfaceMTL* mainSurface);
void TeardownRenderingMTL();
// The shell's frame number (increased once a frame) and the last one whose
// command buffer completed; both start at 0 with each start of the shell.
int32_t GetMetalShellFrameCounter();
int32_t GetMetalShellCompletedFrame();
