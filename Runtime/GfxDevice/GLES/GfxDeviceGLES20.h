#pragma once
// The OpenGL ES 2.0 device. Every GL state call is guarded by the state
// cache; render states are immutable objects shared per description.
// Render targets are bound lazily (RenderSurfacesGLES20.h); the back buffer
// is the framebuffer bound when the device was made.
#include "Runtime/GfxDevice/GLES/DepthStencilDeferralGLES.h"
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/GfxDevice/GLES/ImmediateModeGLES20.h"
#include "Runtime/GfxDevice/GLES/RenderSurfacesGLES20.h"
#include "Runtime/GfxDevice/GLES/StateCacheGLES20.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"

#include <map>
#include <memory>
#include <vector>

class DynamicVBO;

class GfxDeviceGLES20 : public GfxThreadableDevice
{
public:
    GfxDeviceGLES20();
    ~GfxDeviceGLES20() override;

    void InvalidateState() override;
    void BeforePluginEvent() override;
    // GLSL programs of "!!GLES" texts (and "!!GLES3" ones on renderer 11).
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override;
    void Clear(unsigned clearFlags, const ColorRGBAf& color, float depth, int stencil) override;
    DeviceBlendState* CreateBlendState(const BlendStateDesc& desc) override;
    DeviceDepthState* CreateDepthState(const DepthStateDesc& desc) override;
    DeviceStencilState* CreateStencilState(const StencilStateDesc& desc) override;
    DeviceRasterState* CreateRasterState(const RasterStateDesc& desc) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetBlendSuppressed(bool suppressed) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    void SetUserBackfaceMode(bool enable) override;
    void SetWireframe(bool) override {}
    bool GetWireframe() const override { return false; }
    void SetInvertProjectionMatrix(bool) override {}

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& out) const override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_State.worldMatrix; }
    const Matrix4x4f& GetViewMatrix() const override;
    const Matrix4x4f& GetProjectionMatrix() const override { return m_State.projectionMatrix; }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_State.projectionMatrix; }
    void SetNormalizationBackface(int normalizationMode, bool backface) override;

    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                     const ColorRGBAf& emissive, float shininess) override;
    void SetColor(const ColorRGBAf& color) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* values) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_State.scissorEnabled != 0; }
    void GetScissorRect(int* values) const override;

    TextureCombinersHandle* CreateTextureCombiners(int count, const ZudadoDor::TextureBinding* stages,
                                                   const ZudadoDor::PropertySheet* sheet, bool hasVertexColor,
                                                   bool separateSpecular) override;
    void DeleteTextureCombiners(TextureCombinersHandle*& handle) override;
    void SetTextureCombiners(TextureCombinersHandle* handle, const ZudadoDor::PropertySheet* sheet) override;
    void SetTexture(int shaderType, int unit, int sampler, TextureID texture, int dimension, float mipBias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMaps,
                          int colorSpace) override;
    void SetTextureTransform(int unit, int dimension, int texGenMode, bool identity, const float matrix[16]) override;
    void SetTextureName(TextureID, const char*) override {}
    bool IsShaderActive(int) const override { return m_State.activeProgram != nullptr; }
    void DestroySubProgram(ZudadoDor::SubProgram* subProgram) override;

    void DisableLights(int startLight) override;
    void SetLight(int light, const FixedFunctionLight& data) override;
    void SetAmbient(const ColorRGBAf& ambient) override;
    void EnableFog(const GfxFogParams& fog) override { m_FogParams = fog; }
    void DisableFog() override;
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return nullptr; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo*) override {}
    void SkinOnGPU(GPUSkinningInfo*, bool) override {}
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const void*, bool) override {}
    void UpdateSkinBonePoses(GPUSkinningInfo*, int, const Matrix4x4f*) override {}

    RenderSurfaceBase* CreateRenderColorSurface(TextureID, int, int, int, int, int, int, uint32_t) override;
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID, int, int, int, int, int, uint32_t) override;
    void DestroyRenderSurface(RenderSurfaceBase* surface) override;
    void SetRenderTargets(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth, int mipLevel,
                          int face) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void DiscardContents(RenderSurfaceBase*& surface) override;
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() override;
    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override;
    void SetSurfaceFlags(RenderSurfaceBase*, uint32_t, uint32_t) override {}

    void UploadTexture2D(TextureID, int, const uint8_t*, int, int, int, int, int, uint32_t, int, int, int) override;
    void UploadTextureSubData2D(TextureID, const uint8_t*, int, int, int, int, int, int, int, int) override;
    void UploadTextureCube(TextureID, const uint8_t*, int, int, int, int, int, uint32_t, int) override;
    void UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int, uint32_t) override;
    void DeleteTexture(TextureID texture) override;
    TextureHandle GetNativeTexturePointer(TextureID texture) override;

    bool ShouldPresentAfterRender() const override { return true; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    bool HandleInvalidState() override;
    void FinishRendering() override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;

    void ImmediateVertex(float x, float y, float z) override { m_Immediate.Vertex(*this, x, y, z); }
    void ImmediateNormal(float x, float y, float z) override { m_Immediate.Normal(x, y, z); }
    void ImmediateColor(float r, float g, float b, float a) override { m_Immediate.Color(r, g, b, a); }
    void ImmediateTexCoordAll(float x, float y, float z) override { m_Immediate.TexCoordAll(x, y, z); }
    void ImmediateTexCoord(int unit, float x, float y, float z) override { m_Immediate.TexCoord(unit, x, y, z); }
    void ImmediateBegin(int mode) override { m_Immediate.Begin(mode); }
    void ImmediateEnd() override { m_Immediate.End(*this); }
    bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba) override;
    bool ReadbackImage(ImageReference&, int, int, int, int, int, int) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y, int width,
                               int height) override;
    void BeforeDrawCall(bool immediateMode) override;
    bool UnitTexGenUsesPosition(int unit) const override;
    bool UnitTexGenUsesNormal(int unit) const override;
    bool AnyTexGenUsesPosition() const override;
    bool AnyTexGenUsesNormal() const override;
    void ResetDynamicResources() override;

    void SetTextureCombinersPrepared(TextureCombinersHandle* handle, const PreparedTexture* textures,
                                     const Vector4f* constantColors) override;
    void SetShadersPrepared(const ChannelAssigns* channels, GpuProgram* const programs[kShaderTypeCount],
                            const GpuProgramParameters* const params[kShaderTypeCount],
                            const uint8_t* const values[kShaderTypeCount]) override;
    int PrepareFogVariant(GpuProgram* program, GpuProgramParameters& params, ChannelAssigns& channels,
                          int fogMode) override;

    // Set by the vertex buffers before each draw.
    void SetVertexColorBound(bool bound) { m_State.vertexColorBound = bound; }
    void SetTopology(int topology) { m_State.topology = topology; }
    StateCacheGLES20& GetState() { return m_State; }
    const ImmediateModeGLES20& GetImmediateMode() const { return m_Immediate; }
    const FixedFunctionCachesGLES& GetFixedFunctionCaches() const { return m_FixedFunctionCaches; }
    // Whether the last BeforeDrawCall's program linked (draws skip otherwise).
    bool CanDraw() const { return m_CanDraw; }
    // glActiveTexture only when the unit differs from the cached one.
    void ActivateTextureUnit(int unit);
    // Makes the display's back buffer (its framebuffer, colour and depth
    // renderbuffers) this device's back buffer; the display keeps its GL
    // objects.
    virtual void AdoptDisplayBackBuffer(uint32_t framebuffer, uint32_t color, uint32_t depth, int width, int height);
    RenderSurfaceBase* WrapDisplaySurface(bool color, uint32_t texture, uint32_t renderbuffer, int width, int height,
                                          bool highPrecision, int samples) override;
    void FreeDisplaySurface(RenderSurfaceBase* surface) override;

protected:
    // The OpenGL ES 3.0 variant: no log line, no lazily bound targets of
    // its own, GLSL 300 programs and the 3.0 rules where the two differ.
    struct GLES30Variant
    {
    };
    explicit GfxDeviceGLES20(GLES30Variant);

    // What the render-target module of each variant answers.
    virtual void CommitPendingRenderTargets();
    virtual bool TargetTakesColor() const;
    virtual bool TargetIsMultisampled() const;
    virtual void ApplyViewport(const int rect[4]);
    virtual void ApplyScissor(const int rect[4]);
    void RefreshTexGenMasks(int unit);

    template <typename Desc>
    struct DescLess
    {
        bool operator()(const Desc& a, const Desc& b) const;
    };
    StateCacheGLES20 m_State;
    ImmediateModeGLES20 m_Immediate;
    FixedFunctionCachesGLES m_FixedFunctionCaches; // emptied with the device, while its context is current
    RenderSurfacesGLES20 m_Surfaces; // the OpenGL ES 2.0 render targets (the 3.0 device has its own)
    DepthStencilDeferralGLES m_DepthStencilDeferral; // the display's depth-stencil while no draw tests it
    std::map<BlendStateDesc, DeviceBlendState, DescLess<BlendStateDesc>> m_BlendStates;
    std::map<DepthStateDesc, DeviceDepthState, DescLess<DepthStateDesc>> m_DepthStates;
    std::map<StencilStateDesc, DeviceStencilState, DescLess<StencilStateDesc>> m_StencilStates;
    std::map<RasterStateDesc, DeviceRasterState, DescLess<RasterStateDesc>> m_RasterStates;
    DynamicVBO* m_DynamicVBO = nullptr;
    RenderSurfaceBase* m_DisplayColor = nullptr; // the display's, wrapped
    RenderSurfaceBase* m_DisplayDepth = nullptr;
    int m_GLSLVersion = 200;
    bool m_IsGLES30 = false;
    bool m_CanDraw = true;
    bool m_Constructed = false;

    bool CanDrawOpaqueUnblended(const float (&uvMin)[2], const float (&uvMax)[2]) override;
    // After an upload of a whole texture: which of its texels are opaque.
    void RecordTextureOpacity(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                              int height, int format, int mipCount, int skipMipLevels);

private:
    void ApplyFrontFace();
};

// The factory for renderer 8: the main display's context made current, the
// capability set-up, then the device.
GfxDevice* CreateGfxDeviceGLES20();

// Engine compare functions, stencil operations, blend factors and blend
// operations as GL enums (index = the engine's value; out of range: the
// first entry).
unsigned GetCompareFunctionGLES(int function);
unsigned GetStencilOperationGLES(int operation);
unsigned GetBlendFactorGLES(int factor);
unsigned GetBlendOperationGLES(int operation);
// Where an uncompressed format keeps its alpha; false for the others.
bool GetTexelAlphaLayout(int format, TexelAlphaLayout& layout);
// The blend state writes an opaque source's colour and alpha unchanged.
bool LeavesOpaqueSourceUnchanged(const BlendStateDesc& desc);
// The compare function the depth test needs, 0 for none: a test that always
// passes and writes nothing is left off, which changes no pixel but spares
// the rasteriser reading the depth buffer for every fragment.
int EffectiveDepthTest(const DepthStateDesc& desc);
