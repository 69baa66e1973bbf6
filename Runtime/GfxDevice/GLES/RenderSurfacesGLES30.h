#pragma once
// Render targets of the OpenGL ES 3.0 device: surfaces that attach
// themselves to the bound framebuffer, framebuffers built once per
// attachment set, scratch renderbuffers for copies and read-back, binding
// with pending invalidation, and the hooks through which the display layer
// hands over its own GL objects.
#include "Runtime/GfxDevice/RenderSurface.h"

#include <cstdint>
#include <map>
#include <tuple>

class GfxDeviceGLES30;

enum RenderSurfaceKindGLES30
{
    kSurfaceTexture2DGLES30 = 0,
    kSurfaceTextureCubeGLES30 = 1,
    kSurfaceRenderbufferGLES30 = 2,
    kSurfaceRenderbufferCubeGLES30 = 3,
    kSurfaceDummyGLES30 = 4,
};

struct RenderSurfaceGLES30 : RenderSurfaceBase
{
    int kind = kSurfaceDummyGLES30;
    uint32_t internalFormat = 0;
    uint32_t invalidatePending = 0; // bit 0: invalidate when next bound

    virtual ~RenderSurfaceGLES30() = default;
    // Called while the target framebuffer is bound to GL_FRAMEBUFFER.
    virtual void AttachColor(int index, int face) = 0;
    virtual void AttachDepth(int face) = 0;
};

struct RenderTexture2DGLES30 : RenderSurfaceGLES30
{
    RenderTexture2DGLES30(TextureID texture, uint32_t internalFormat, int width, int height, bool withoutStorage);
    ~RenderTexture2DGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;
};

struct RenderTextureCubeGLES30 : RenderSurfaceGLES30
{
    RenderTextureCubeGLES30(TextureID texture, uint32_t internalFormat, int width, int height);
    ~RenderTextureCubeGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;
};

struct RenderBufferGLES30 : RenderSurfaceGLES30
{
    // With an existing name only records it (the owner keeps it).
    RenderBufferGLES30(uint32_t internalFormat, int width, int height, int samples, uint32_t existing);
    ~RenderBufferGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;

    uint32_t renderbuffer = 0;
};

struct RenderBufferCubeGLES30 : RenderSurfaceGLES30
{
    RenderBufferCubeGLES30(uint32_t internalFormat, int width, int height, int samples);
    ~RenderBufferCubeGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;

    RenderBufferGLES30* faces[6] = {};
};

struct DummyRenderSurfaceGLES30 : RenderSurfaceGLES30
{
    DummyRenderSurfaceGLES30(int width, int height, bool color);
    void AttachColor(int, int) override {}
    void AttachDepth(int) override {}
};

struct FramebufferAttachmentsGLES30
{
    int colorCount = 0;
    RenderSurfaceGLES30* colors[4] = {};
    RenderSurfaceGLES30* depth = nullptr;
    int cubeFace = -1;
};

struct FramebufferGLES30
{
    uint32_t framebuffer = 0;
    FramebufferAttachmentsGLES30 attachments;
};

struct FramebufferAttachmentsLessGLES30
{
    bool operator()(const FramebufferAttachmentsGLES30& a, const FramebufferAttachmentsGLES30& b) const;
};

// One per device: framebuffers by attachment set and scratch renderbuffers
// by (internal format, width, height).
struct FramebufferManagerGLES30
{
    FramebufferManagerGLES30() = default;
    ~FramebufferManagerGLES30();
    FramebufferManagerGLES30(const FramebufferManagerGLES30&) = delete;
    FramebufferManagerGLES30& operator=(const FramebufferManagerGLES30&) = delete;

    std::map<FramebufferAttachmentsGLES30, FramebufferGLES30*, FramebufferAttachmentsLessGLES30> framebuffers;
    std::map<std::tuple<uint32_t, int, int>, RenderBufferGLES30*> scratch;
};

// The cached record of an equal set, else a new one (existing: a GL name
// to record without GL calls, or -1 to build one).
FramebufferGLES30* GetFramebufferGLES30(FramebufferManagerGLES30& manager, const FramebufferAttachmentsGLES30& set,
                                        int64_t existing = -1);
RenderBufferGLES30* GetScratchRenderbufferGLES30(FramebufferManagerGLES30& manager, uint32_t internalFormat,
                                                 int width, int height);
// Colour or depth format 0: that attachment is absent.
FramebufferGLES30* GetScratchFramebufferGLES30(FramebufferManagerGLES30& manager, uint32_t colorFormat,
                                               uint32_t depthFormat, int width, int height);
void ForgetSurfaceGLES30(FramebufferManagerGLES30& manager, const RenderSurfaceBase* surface);
bool AttachmentsHoldSurfaceGLES30(const FramebufferAttachmentsGLES30& set, const RenderSurfaceBase* surface);
RenderSurfaceGLES30* GetColorAttachmentGLES30(const FramebufferGLES30& framebuffer, int index);
RenderSurfaceGLES30* GetDepthAttachmentGLES30(const FramebufferGLES30& framebuffer);
// Deletes every GL object of the manager and empties it.
void DestroyAllFramebuffersGLES30(FramebufferManagerGLES30& manager);
// After a context loss: empties the manager without any GL call.
void ForgetAllFramebuffersGLES30(FramebufferManagerGLES30& manager);

// The back buffer of one OpenGL ES 3.0 device: its two dummy surfaces and
// a copy of the display's framebuffer record once the display hands it over.
struct BackBufferGLES30
{
    DummyRenderSurfaceGLES30* backBufferColor = nullptr;
    DummyRenderSurfaceGLES30* backBufferDepth = nullptr;
    FramebufferGLES30 backBuffer;
    bool hasBackBuffer = false;
};

// Binds with the record's draw buffers, consuming pending invalidations.
void BindFramebufferGLES30(const FramebufferGLES30& framebuffer);
void BindBackBufferFramebufferGLES30(const BackBufferGLES30& backBuffer);

// Format tables.
uint32_t RTFormatToGLES3(int format);
uint32_t DepthFormatToGLES3(int depthFormat);
uint32_t ShadowDepthFormatToGLES3(int depthFormat);
// (0, 0) for formats without an entry.
void GetGLES3FormatAndType(uint32_t internalFormat, uint32_t& format, uint32_t& type);
// The bound framebuffer's colour format from its channel bits, 0 when none fits.
uint32_t GetBackBufferFormatGLES3();

// The back-buffer dummies; the device makes them its back-buffer surfaces.
// Calling again replaces them.
RenderSurfaceBase* CreateBackBufferColorDummyGLES30(BackBufferGLES30& backBuffer);
RenderSurfaceBase* CreateBackBufferDepthDummyGLES30(BackBufferGLES30& backBuffer);
// Frees both dummies and forgets the back-buffer framebuffer.
void ShutdownRenderSurfacesGLES30(BackBufferGLES30& backBuffer);

// Display hooks: wrap the display's GL texture or renderbuffer as a surface
// (a given surface lends its texture ID), free wrapped surfaces, record the
// display's framebuffer, and make a pair the back buffer.
RenderSurfaceBase* WrapColorSurfaceGLES30(RenderSurfaceBase* surface, uint32_t texture, uint32_t renderbuffer, int width,
                                          int height, bool is32Bit, int samples, bool backBuffer);
RenderSurfaceBase* WrapDepthSurfaceGLES30(RenderSurfaceBase* surface, uint32_t texture, uint32_t renderbuffer, int width,
                                          int height, bool is24Bit, int samples, bool backBuffer);
void FreeColorSurfaceGLES30(RenderSurfaceBase* surface);
void FreeDepthSurfaceGLES30(RenderSurfaceBase* surface);
void RegisterFramebufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth, uint32_t framebuffer);
void SetBackBufferSurfacesGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth);
void SetActiveBackBufferGLES30(RenderSurfaceBase* color, RenderSurfaceBase* depth);
// The same for a given device (the hooks above act on the real device).
void RegisterFramebufferGLES30(GfxDeviceGLES30& device, RenderSurfaceBase* color, RenderSurfaceBase* depth,
                               uint32_t framebuffer);
void SetBackBufferSurfacesGLES30(GfxDeviceGLES30& device, RenderSurfaceBase* color, RenderSurfaceBase* depth);
void SetActiveBackBufferGLES30(GfxDeviceGLES30& device, RenderSurfaceBase* color, RenderSurfaceBase* depth);
// The back-buffer framebuffer record; null before the display hands one over.
const FramebufferGLES30* GetBackBufferFramebufferGLES30(const BackBufferGLES30& backBuffer);
