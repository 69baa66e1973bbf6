#pragma once
// The OpenGL ES 3.0 device: the OpenGL ES 2.0 device's state handling with
// framebuffers bound at once through the framebuffer manager, blits for
// resolves, grabs and multisampled read-back, invalidation instead of
// discards, uniform blocks for the built-in matrices and 3D textures.
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES30.h"
#include "Runtime/GfxDevice/GLES/RenderSurfacesGLES30.h"

#include <memory>

class TransformFeedbackSkinningGLES;

class GfxDeviceGLES30 : public GfxDeviceGLES20
{
public:
    GfxDeviceGLES30();
    ~GfxDeviceGLES30() override;

    void InvalidateState() override;
    void BeforePluginEvent() override {}
    void SetTexture(int shaderType, int unit, int sampler, TextureID texture, int dimension, float mipBias) override;
    void EnsureConstantBuffer(FastPropertyName name, int byteSize) override;

    VBO* CreateVBO() override;
    // Transform-feedback skinning when the capability is set, else null.
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertexData, const void* boneWeights,
                              bool force) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) override;
    // The skinning programs and queue of this device.
    TransformFeedbackSkinningGLES& GetSkinning() { return *m_Skinning; }
    DynamicVBO& GetDynamicVBO() override;

    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth,
                                                int dimension, int format, uint32_t flags) override;
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                int depthFormat, uint32_t flags) override;
    void DestroyRenderSurface(RenderSurfaceBase* surface) override;
    void SetRenderTargets(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth, int mipLevel,
                          int face) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void ResolveDepthIntoTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth) override;
    void DiscardContents(RenderSurfaceBase*& surface) override;
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() override;
    int GetDefaultRTFormat() const override { return GfxDevice::GetDefaultRTFormat(); }
    int GetDefaultHDRRTFormat() const override { return GfxDevice::GetDefaultHDRRTFormat(); }

    void UploadTexture2D(TextureID, int, const uint8_t*, int, int, int, int, int, uint32_t, int, int, int) override;
    void UploadTextureSubData2D(TextureID, const uint8_t*, int, int, int, int, int, int, int, int) override;
    void UploadTextureCube(TextureID, const uint8_t*, int, int, int, int, int, uint32_t, int) override;
    void UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int, uint32_t) override;
    void DeleteTexture(TextureID texture) override;

    void BeginFrame() override;
    void EndFrame() override;
    void ResetDynamicResources() override;

    void ImmediateVertex(float x, float y, float z) override { m_Immediate30.Vertex(*this, x, y, z); }
    void ImmediateNormal(float x, float y, float z) override { m_Immediate30.Normal(x, y, z); }
    void ImmediateColor(float r, float g, float b, float a) override { m_Immediate30.Color(r, g, b, a); }
    void ImmediateTexCoordAll(float x, float y, float z) override { m_Immediate30.TexCoordAll(x, y, z); }
    void ImmediateTexCoord(int unit, float x, float y, float z) override { m_Immediate30.TexCoord(unit, x, y, z); }
    void ImmediateBegin(int mode) override { m_Immediate30.Begin(mode); }
    void ImmediateEnd() override { m_Immediate30.End(*this); }
    const ImmediateModeGLES30& GetImmediateModeGLES30() const { return m_Immediate30; }

    bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba) override;
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y, int width,
                               int height) override;

    // Created on first request.
    FramebufferManagerGLES30& GetFramebufferManager();
    // Set by the display hooks; null: the default framebuffer.
    void SetBackBufferFramebuffer(FramebufferGLES30* framebuffer) { m_BackBufferFramebuffer = framebuffer; }
    BackBufferGLES30& GetBackBuffer() { return m_BackBuffer; }
    DataBufferPoolGLES30& GetDataBufferPool() { return m_DataBuffers; }
    // Null while nothing was bound since the last invalidation.
    const FramebufferGLES30* GetCurrentFramebuffer() const { return m_CurrentFramebuffer; }
    void AdoptDisplayBackBuffer(uint32_t framebuffer, uint32_t color, uint32_t depth, int width,
                                int height) override;
    // Whether the back buffer adopted last is this framebuffer at this size.
    bool HasAdoptedDisplayBackBuffer(uint32_t framebuffer, int width, int height) const;
    // Adopts the display's framebuffer unless it is the one adopted last.
    bool UseDisplayBackBuffer(uint32_t framebuffer, uint32_t color, uint32_t depth, int width, int height) override;
    RenderSurfaceBase* WrapDisplaySurface(bool color, uint32_t texture, uint32_t renderbuffer, int width, int height,
                                          bool highPrecision, int samples) override;
    void FreeDisplaySurface(RenderSurfaceBase* surface) override;

protected:
    void CommitPendingRenderTargets() override {}
    bool TargetTakesColor() const override;
    bool TargetIsMultisampled() const override;
    void ApplyViewport(const int rect[4]) override;
    void ApplyScissor(const int rect[4]) override;

private:
    void BindBackBuffer();
    void BindCurrentAgain();
    bool BackBufferIsCurrent() const;
    bool BackBufferIsMultisampled() const;
    void ReleaseDisplaySurfaces();

    DataBufferPoolGLES30 m_DataBuffers; // before everything that holds its buffers
    ImmediateModeGLES30 m_Immediate30;
    std::unique_ptr<TransformFeedbackSkinningGLES> m_Skinning;
    std::unique_ptr<FramebufferManagerGLES30> m_Framebuffers;
    FramebufferGLES30* m_CurrentFramebuffer = nullptr;
    FramebufferGLES30* m_BackBufferFramebuffer = nullptr;
    BackBufferGLES30 m_BackBuffer;
};

// The factory for renderer 11: the main display's context made current, the
// capability set-up, the device, then the display's back buffer handed over.
GfxDevice* CreateGfxDeviceGLES30();
