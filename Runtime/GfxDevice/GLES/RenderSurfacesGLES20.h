#pragma once
// Render targets of the OpenGL ES 2.0 device: colour and depth surfaces on
// GL textures or renderbuffers, framebuffers cached per target set, and the
// lazy binding of the requested set (nothing reaches GL before the next
// draw or clear). The state is the device's RenderSurfacesGLES20;
// InitRenderSurfacesGLES resets it.
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>
#include <map>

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

// Orders sets by their surfaces, then level and face.
struct RenderTargetSetLessGLES
{
    bool operator()(const RenderTargetSetGLES& a, const RenderTargetSetGLES& b) const;
};

// The render-target state of one OpenGL ES 2.0 device: the null and
// back-buffer records, the requested and the bound set, the saved viewport
// and scissor, and the framebuffer of every set drawn to (their names
// belong to the device's context).
struct RenderSurfacesGLES20
{
    RenderColorSurfaceGLES nullColor;
    RenderDepthSurfaceGLES nullDepth;
    RenderColorSurfaceGLES backBufferColor;
    RenderDepthSurfaceGLES backBufferDepth;
    RenderTargetSetGLES defaultSet;
    RenderTargetSetGLES current;
    RenderTargetSetGLES bound;
    bool isBound = false;
    bool defaultKnown = false;
    int backBufferFormat = 0; // render-texture format, ARGB32 until known
    int viewport[4] = {};
    int scissor[4] = {};
    std::map<RenderTargetSetGLES, uint32_t, RenderTargetSetLessGLES> framebuffers;
};

// Resets the state for a new device and answers the back-buffer surfaces.
void InitRenderSurfacesGLES(RenderSurfacesGLES20& surfaces, RenderSurfaceBase*& backBufferColor,
                            RenderSurfaceBase*& backBufferDepth);

// Null when render to texture or the colour format is unsupported.
RenderSurfaceBase* CreateRenderColorSurfaceGLES(GfxDevice& device, TextureID texture, int width, int height,
                                                int samples, int dimension, int format, uint32_t flags);
RenderSurfaceBase* CreateRenderDepthSurfaceGLES(GfxDevice& device, TextureID texture, int width, int height,
                                                int samples, int depthFormat, uint32_t flags);
// Back-buffer surfaces are left alone. Destroying a surface of the current
// set logs the warning and goes back to the back buffer.
void DestroyRenderSurfaceGLES(RenderSurfacesGLES20& surfaces, GfxDevice& device, RenderSurfaceBase*& surface);

// Records the set; true when it differs from the current one.
bool SetRenderTargetsGLES(RenderSurfacesGLES20& surfaces, GfxDevice& device, int count, RenderSurfaceBase** colors,
                          RenderSurfaceBase* depth, int mipLevel, int cubeFace);
// Binds the current set when it is not bound yet, with the saved viewport
// and scissor and the pending clears.
void BindPendingRenderTargetsGLES(RenderSurfacesGLES20& surfaces, GfxDevice& device);
void SetViewportGLES(RenderSurfacesGLES20& surfaces, const int rect[4]);
void SetScissorGLES(RenderSurfacesGLES20& surfaces, const int rect[4]);

void DiscardContentsGLES(const RenderSurfacesGLES20& surfaces, RenderSurfaceBase* surface);
void ResolveColorSurfaceGLES(RenderSurfacesGLES20& surfaces, GfxDevice& device, RenderSurfaceBase* source,
                             RenderSurfaceBase* destination);
void GrabIntoRenderTextureGLES(RenderSurfacesGLES20& surfaces, GfxDevice& device, RenderSurfaceBase* surface, int x,
                               int y, int width, int height);

RenderSurfaceBase* GetActiveColorSurfaceGLES(const RenderSurfacesGLES20& surfaces);
RenderSurfaceBase* GetActiveDepthSurfaceGLES(const RenderSurfacesGLES20& surfaces);
bool ActiveTargetTakesColorGLES(const RenderSurfacesGLES20& surfaces);
bool ActiveTargetIsMultisampledGLES(const RenderSurfacesGLES20& surfaces);
int GetActiveTargetFormatGLES(const RenderSurfacesGLES20& surfaces);

// Frames: the back buffer becomes current (cleared when bound if asked).
void BeginFrameSurfacesGLES(RenderSurfacesGLES20& surfaces, bool clear);
void DiscardBackBufferDepthGLES(const RenderSurfacesGLES20& surfaces);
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
void RegisterFramebufferGLES(RenderSurfacesGLES20& surfaces, RenderSurfaceBase* color, RenderSurfaceBase* depth,
                             uint32_t framebuffer);
void SetBackBufferSurfacesGLES(RenderSurfacesGLES20& surfaces, RenderSurfaceBase* color, RenderSurfaceBase* depth);
// Also: the back buffer becomes current, cleared when next bound.
void SetActiveBackBufferGLES(RenderSurfacesGLES20& surfaces, RenderSurfaceBase* color, RenderSurfaceBase* depth);

// After a context loss: the cache is dropped without GL calls.
void ForgetFramebuffersGLES(RenderSurfacesGLES20& surfaces);
// The number of cached framebuffers (the default one included).
int GetFramebufferCacheSizeGLES(const RenderSurfacesGLES20& surfaces);
