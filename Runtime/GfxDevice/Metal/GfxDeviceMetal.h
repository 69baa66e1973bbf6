#pragma once
// The Metal device. Frames run on one command buffer taken from the shell's
// queue; render passes open lazily on the first draw or clear after targets
// are set, so a clear right after setting targets becomes the pass's load
// action. Per-frame data lives in rings that reuse memory only of frames the
// GPU has completed.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/Metal/MetalConstantRing.h"
#include "Runtime/GfxDevice/Metal/MetalFixedFunctionState.h"
#include "Runtime/GfxDevice/Metal/MetalImmediateVertex.h"
#include "Runtime/GfxDevice/Metal/MetalSamplerCache.h"
#include "Runtime/GfxDevice/Metal/MetalStageConstants.h"
#include "Runtime/GfxDevice/Metal/MetalStateCache.h"
#include "Runtime/GfxDevice/Metal/MetalVertexDescriptorCache.h"

#include <memory>
#include <vector>

class DynamicMetalVBO;
class GpuProgramMetal;
class MTLBuffer;
class MTLDevice;
class MTLRenderPipelineState;
struct MetalRenderSurface;

class GfxDeviceMetal : public GfxThreadableDevice
{
public:
    explicit GfxDeviceMetal(MTLDevice* device);
    ~GfxDeviceMetal() override;
    // Metal programs of "metal_vs" and "metal_fs" texts.
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override;

    // Frames, passes, viewport and scissor.
    void InvalidateState() override;
    void Clear(unsigned clearFlags, const ColorRGBAf& color, float depth, int stencil) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* values) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return false; }
    void GetScissorRect(int* values) const override;
    void SetRenderTargets(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth, int mipLevel,
                          int face) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void DiscardContents(RenderSurfaceBase*& surface) override;
    void ResolveDepthIntoTexture(RenderSurfaceBase*, RenderSurfaceBase*) override {}
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() override;
    bool ShouldPresentAfterRender() const override { return true; }
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override;
    bool IsValidState() override { return true; }
    void FinishRendering() override {}
    int GetCurrentTargetWidth() const override;
    int GetCurrentTargetHeight() const override;

    // The frame number the shell set last; tells the rings.
    void SetMetalFrameNumber(int frame);
    int GetFrameNumber() const { return m_FrameNumber; }
    MetalConstantRing& GetConstantRing() { return m_ConstantRing; }
    // A program wrote its values into the stage's slot: from the built-ins
    // (no prepared stream), or from elsewhere.
    void NoteStageValuesWritten(int stage, const GpuProgramMetal& program, const GpuProgramParameters& params,
                                std::uint64_t valueWrites, bool fromBuiltins);
    MetalVertexDescriptorCache& GetVertexDescriptorCache() { return m_VertexDescriptors; }
    // The tex-gen masks the vertex descriptors are keyed on.
    MetalTexGenMasks GetTexGenMasks() const { return m_TexGenMasks; }
    MTLBuffer* GetDefaultVertexStream() const { return m_DefaultVertexStream; }
    MTLBuffer* GetFogConstantBuffer() const { return m_FogConstants; }

    // Transforms as the built-in constants will read them: the device
    // projection maps depth to 0..1.
    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& out) const override;
    const Matrix4x4f& GetViewProjectionMatrix() const { return m_ViewProjection; }
    const Matrix4x4f& GetWorldMatrix() const override { return m_World; }
    const Matrix4x4f& GetViewMatrix() const override { return m_View; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_Projection; }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_DeviceProjection; }
    void SetNormalizationBackface(int mode, bool backface) override;

    // Render state: one object per description; depth, stencil and raster
    // state reach the encoder at a draw only when they changed.
    DeviceBlendState* CreateBlendState(const BlendStateDesc& desc) override { return m_States.GetBlendState(desc); }
    DeviceDepthState* CreateDepthState(const DepthStateDesc& desc) override { return m_States.GetDepthState(desc); }
    DeviceStencilState* CreateStencilState(const StencilStateDesc& desc) override
    {
        return m_States.GetStencilState(desc);
    }
    DeviceRasterState* CreateRasterState(const RasterStateDesc& desc) override
    {
        return m_States.GetRasterState(desc);
    }
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetUserBackfaceMode(bool enable) override;
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override { return m_Wireframe; }
    void SetInvertProjectionMatrix(bool invert) override;
    void SetSRGBWrite(bool) override {}
    bool GetSRGBWrite() override { return false; }
    MetalStateCache& GetStateCache() { return m_States; }

    // Draw set-up. A pass binds its programs and lays out their constant
    // block; each draw then binds its streams, calls PrepareMetalDraw (which
    // writes the built-ins and applies state) and draws only on 1.
    void SetShadersPrepared(const ChannelAssigns* channels, GpuProgram* const programs[kShaderTypeCount],
                            const GpuProgramParameters* const params[kShaderTypeCount],
                            const uint8_t* const values[kShaderTypeCount]) override;
    bool IsShaderActive(int stage) const override;
    int PrepareMetalDraw(const MetalVertexDescriptorEntry* entry, const ChannelAssigns& channels);
    void SetMetalVertexStream(MTLBuffer* buffer, size_t offset, int stream);
    void SetMetalDefaultVertexStream();
    void BeforeDrawCall(bool immediateMode) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    int GetFogSlotOffset() const { return m_FogWriteOffset; }
    bool DrawHasVertexColors() const { return m_DrawHasVertexColors; }

    // Textures: an entry per texture ID in the texture-ID map; binds are
    // skipped while a stage's unit already shows the ID.
    void SetTexture(int stage, int unit, int sampler, TextureID texture, int dimension, float mipBias) override;
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMaps,
                          int colorSpace) override;
    void SetTextureName(TextureID texture, const char* name) override;
    // Skips the requested top levels (never below 8 pixels) and then every
    // level above the maximum texture size; a texture no level of which fits
    // becomes 1x1.
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t uploadFlags, int skipMipLevels, int usageMode,
                         int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                int width, int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size, int format,
                           int mipCount, uint32_t uploadFlags, int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t uploadFlags) override;
    void DeleteTexture(TextureID texture) override;
    // A texture-ID map handle (a pool entry) for an outside texture.
    TextureHandle CreateExternalTextureFromNative(TextureHandle nativeTexture) override;
    TextureHandle GetNativeTexturePointer(TextureID texture) override;
    // Releases the texture stored for the ID, frees its entry and removes the
    // ID; an ID without an entry changes nothing.
    void ReleaseNativeTextureForID(TextureID texture);
    MetalSamplerCache& GetSamplerCache() { return m_Samplers; }

    // Immediate mode: one dynamic-buffer draw per batch.
    void ImmediateBegin(int topology) override;
    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateEnd() override;
    size_t GetImmediateVertexCount() const { return m_ImmediateVertices.size(); }
    const MetalImmediateVertex& GetImmediateCurrentVertex() const { return m_ImmediateCurrent; }

    // Fixed-function state: kept per operation, condensed into a key per
    // draw of a pass without programs, which then draws with the generated
    // programs of that key.
    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                     const ColorRGBAf& emissive, float shininess) override;
    void SetColor(const ColorRGBAf& color) override;
    void DisableLights(int startLight) override;
    void SetLight(int light, const FixedFunctionLight& data) override;
    void SetAmbient(const ColorRGBAf& ambient) override;
    // Never null.
    TextureCombinersHandle* CreateTextureCombiners(int count, const ZudadoDor::TextureBinding* stages,
                                                   const ZudadoDor::PropertySheet* sheet, bool hasVertexColor,
                                                   bool separateSpecular) override;
    void DeleteTextureCombiners(TextureCombinersHandle*& handle) override;
    void SetTextureCombiners(TextureCombinersHandle* handle, const ZudadoDor::PropertySheet* sheet) override;
    void SetTextureCombinersPrepared(TextureCombinersHandle* handle, const PreparedTexture* textures,
                                     const Vector4f* constantColors) override;
    void SetTextureTransform(int unit, int dimension, int texGenMode, bool identity, const float matrix[16]) override;
    // False at or past the unit count and while a vertex program is active.
    bool UnitTexGenUsesPosition(int unit) const override;
    bool UnitTexGenUsesNormal(int unit) const override;
    bool AnyTexGenUsesPosition() const override;
    bool AnyTexGenUsesNormal() const override;
    const MetalFixedFunctionDeviceState& GetFixedFunctionState() const { return m_FF; }
    // The key the next fixed-function draw with these channels uses.
    void FillFixedFunctionKey(const ChannelAssigns& channels, FixedFunctionState& out) const;

    // Render surfaces and read-back. Surfaces owned elsewhere (the shell's)
    // survive DestroyRenderSurface.
    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth,
                                                int dimension, int format, uint32_t createFlags) override;
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                int depthFormat, uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceBase* surface) override;
    // The back buffer's pixels as RGBA32 rows from the bottom.
    bool CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba) override;
    bool ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                       int destY) override;
    // Only while a render encoder is open.
    void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y, int width,
                               int height) override;

    // Served by the draw, state, texture and fixed-function layers of this
    // back end, which build on this one; until then they keep nothing and
    // draw nothing.
    void DestroySubProgram(ZudadoDor::SubProgram*) override {}
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    // Made on first use.
    DynamicVBO& GetDynamicVBO() override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return nullptr; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo*) override {}
    void SkinOnGPU(GPUSkinningInfo*, bool) override {}
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const void*, bool) override {}
    void UpdateSkinBonePoses(GPUSkinningInfo*, int, const Matrix4x4f*) override {}
    void SetSurfaceFlags(RenderSurfaceBase*, uint32_t, uint32_t) override {}
    void ResetDynamicResources() override {}
    int PrepareFogVariant(GpuProgram*, GpuProgramParameters&, ChannelAssigns&, int fogMode) override { return fogMode; }

private:
    void ApplyMetalRenderState(MTLRenderPipelineState* pipeline);
    // Binds the generated programs of the draw's key and lays out their
    // constant blocks; false when they could not be made.
    bool PrepareFixedFunctionPrograms(const ChannelAssigns& channels);
    void ResetFixedFunctionUnits();
    void RefreshTexGenMask(int unit);
    MetalPipelineKey MakePipelineKey(const MetalVertexDescriptorEntry& entry, int fogMode) const;
    void WriteBuiltinConstants(int stage, uint8_t* block);
    // The stage's values from the built-ins, unless the block kept from the
    // last draw holds them already.
    void ApplyStageValues(int stage, GpuProgramMetal& program, const GpuProgramParameters& params);
    // True when the inputs of the built-in matrices are those kept at the
    // last call; else keeps the current ones.
    bool KeepMatrixInputs();
    // Copies a matrix the built-ins are worked out from; moves the change
    // count when its bytes differ.
    bool StoreMatrix(Matrix4x4f& kept, const Matrix4x4f& matrix);
    void ApplyMetalMaterialPropertyBlock(int stage, uint8_t* block);
    void UpdateWorldView() const;

    static constexpr int kTextureUnitsPerStage = 32;

    MetalConstantRing m_ConstantRing;
    MetalStageConstants m_StageConstants[kShaderTypeCount];
    MetalBuiltinMatrixInputs m_MatrixInputs; // those the valid matrices were written from
    std::vector<MetalImmediateVertex> m_ImmediateVertices;
    MetalImmediateVertex m_ImmediateCurrent;
    int m_ImmediateTopology = 0;
    bool m_ImmediateColorSet = false;
    MetalFixedFunctionDeviceState m_FF;
    bool m_FixedFunctionPass = false; // the pass draws with generated programs
    MetalSamplerCache m_Samplers;
    TextureID m_BoundTextures[kShaderTypeCount][kTextureUnitsPerStage] = {};
    MetalVertexDescriptorCache m_VertexDescriptors;
    MetalTexGenMasks m_TexGenMasks;
    ChannelAssigns m_Channels;
    std::unique_ptr<DynamicMetalVBO> m_DynamicVBO;
    MTLBuffer* m_DefaultVertexStream = nullptr; // four 1.0 floats
    MTLBuffer* m_FogConstants = nullptr;
    int m_FogWriteOffset = 0;
    float m_FogCache[8];
    int m_FrameNumber = 0;
    int m_BeginFrameNumber = -1; // the frame number the last BeginFrame saw
    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    int m_NormalizationMode = -1;
    bool m_Backface = false;
    bool m_UserBackface = false;
    bool m_Wireframe = false;

    // Render state.
    MetalStateCache m_States;
    const DeviceBlendState* m_Blend = nullptr;
    const DeviceRasterState* m_Raster = nullptr;
    const DeviceDepthState* m_Depth = nullptr;
    const DeviceStencilState* m_Stencil = nullptr;
    int m_StencilRef = -1;
    bool m_RasterDirty = true;
    bool m_DepthStencilDirty = true;
    MTLRenderPipelineState* m_LastPipeline = nullptr;

    // The pass's programs by stage (0 unused) and the streams last bound.
    GpuProgramMetal* m_Programs[kShaderTypeCount] = {};
    const GpuProgramParameters* m_Params[kShaderTypeCount] = {};
    const GpuProgram* m_ShaderActive[kShaderTypeCount] = {};
    MTLBuffer* m_StreamBuffers[4] = {};
    size_t m_StreamOffsets[4] = {};
    bool m_DrawHasVertexColors = false;
    int m_AlphaTestReferenceIndex = -1;
    int m_FogColorIndex = -1;
    int m_FogParamsIndex = -1;

    Matrix4x4f m_World, m_View, m_Projection, m_DeviceProjection, m_ViewProjection;
    mutable Matrix4x4f m_WorldView;
    mutable bool m_WorldViewStale = true;
    std::uint64_t m_MatrixChanges = 0; // moves when any matrix the built-ins read changes
    bool m_ProjectionChanged = true;
};

// The factory for renderer 16: the shell's display rendering initialised,
// its Metal device taken, the capability record filled, then the device.
// Null when the shell has no Metal device.
GfxDevice* CreateGfxDeviceMetal();
// Installs the factory for renderer 16. Run once at start-up.
void InstallGfxDeviceMetal();
