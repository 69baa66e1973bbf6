#pragma once
// Render targets of the OpenGL ES 2.0 device: colour and depth surfaces on
// GL textures or renderbuffers, framebuffers cached per target set, and the
// lazy binding of the requested set (nothing reaches GL before the next
// draw or clear). Process-wide; InitRenderSurfacesGLES resets it.
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>

class GfxDevice;

struct RenderColorSurfaceGLES : RenderSurfaceBase
{
    uint32_t renderbuffer = 0;
    int format = 0;    // render-texture format
    int dimension = 2; // 2 two-dimensional, 4 cube
};

struct RenderDepthSurfaceGLES : RenderSurfaceBase
{
    uint32_t renderbuffer = 0;
    int depthFormat = 0; // 0 none, 1 16-bit, 2 24-bit
    uint8_t hasStencil = 0;
};

struct RenderTargetSetGLES
{
    RenderSurfaceBase* colors[4] = {};
    RenderSurfaceBase* depth = nullptr;
    int colorCount = 0;
    int mipLevel = 0;
    int cubeFace = -1;
};

// Resets the module for a new device and answers the back-buffer surfaces.
void InitRenderSurfacesGLES(RenderSurfaceBase*& backBufferColor, RenderSurfaceBase*& backBufferDepth);

// Null when render to texture or the colour format is unsupported.
RenderSurfaceBase* CreateRenderColorSurfaceGLES(GfxDevice& device, TextureID texture, int width, int height,
                                                int samples, int dimension, int format, uint32_t flags);
RenderSurfaceBase* CreateRenderDepthSurfaceGLES(GfxDevice& device, TextureID texture, int width, int height,
                                                int samples, int depthFormat, uint32_t flags);
// Back-buffer surfaces are left alone. Destroying a surface of the current
// set logs the warning and goes back to the back buffer.
void DestroyRenderSurfaceGLES(GfxDevice& device, RenderSurfaceBase*& surface);

// Records the set; true when it differs from the current one.
bool SetRenderTargetsGLES(GfxDevice& device, int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth,
                          int mipLevel, int cubeFace);
// Binds the current set when it is not bound yet, with the saved viewport
// and scissor and the pending clears.
void BindPendingRenderTargetsGLES(GfxDevice& device);
void SetViewportGLES(const int rect[4]);
void SetScissorGLES(const int rect[4]);

void DiscardContentsGLES(RenderSurfaceBase* surface);
void ResolveColorSurfaceGLES(GfxDevice& device, RenderSurfaceBase* source, RenderSurfaceBase* destination);
void GrabIntoRenderTextureGLES(GfxDevice& device, RenderSurfaceBase* surface, int x, int y, int width, int height);

RenderSurfaceBase* GetActiveColorSurfaceGLES();
RenderSurfaceBase* GetActiveDepthSurfaceGLES();
bool ActiveTargetTakesColorGLES();
bool ActiveTargetIsMultisampledGLES();
int GetActiveTargetFormatGLES();

// Frames: the back buffer becomes current (cleared when bound if asked).
void BeginFrameSurfacesGLES(bool clear);
void DiscardBackBufferDepthGLES();
// Display hooks: wrap the display's GL objects as surface records (no GL
// object is made; a given surface lends its texture ID), free the records
// only, record the display's framebuffer for a pair, and make a pair the
// back buffer (its framebuffer becomes the default one).
RenderSurfaceBase* WrapColorSurfaceGLES(RenderSurfaceBase* surface, uint32_t texture, uint32_t renderbuffer, int width,
                                        int height, bool is32Bit, int samples, bool backBuffer);
RenderSurfaceBase* WrapDepthSurfaceGLES(RenderSurfaceBase* surface, uint32_t texture, uint32_t renderbuffer, int width,
                                        int height, bool is24Bit, int samples, bool backBuffer);
void FreeColorSurfaceRecordGLES(RenderSurfaceBase* surface);
void FreeDepthSurfaceRecordGLES(RenderSurfaceBase* surface);
void RegisterFramebufferGLES(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer);
void SetBackBufferSurfacesGLES(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Also: the back buffer becomes current, cleared when next bound.
void SetActiveBackBufferGLES(RenderSurfaceBase* color, RenderSurfaceBase* depth);

// After a context loss: the cache is dropped without GL calls.
void ForgetFramebuffersGLES();
// The number of cached framebuffers (the default one included).
int GetFramebufferCacheSizeGLES();
