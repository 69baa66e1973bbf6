#pragma once
// The abstract graphics device: every draw of the engine passes through it.
// The base keeps the state every back end shares (built-in shader values,
// fog, statistics, the live vertex buffers, the property-block copy) and
// implements what needs no graphics API. Operations are declared in the
// order every device implements them; "pure" ones are the back end's.
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/GfxDevice/BuiltinShaderParamIndices.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/ListElement.h"
#include "Runtime/GfxDevice/MatrixStack.h"
#include "Runtime/GfxDevice/SpriteBatchEntry.h"
#include "Runtime/Shaders/MaterialPropertyRecord.h"
#include "Runtime/GfxDevice/TextureIDMap.h"
#include "Runtime/GfxDevice/TextureOpacity.h"
#include "Runtime/Shaders/FastPropertyName.h"

#include <cstdint>
#include <string>
#include <utility>

class ChannelAssigns;
class CreateGpuProgramOutput;
class DynamicVBO;
class GpuProgram;
class GPUSkinningInfo;
class ImageReference;
class RenderTexture;
class VBO;
struct BlendStateDesc;
struct DepthStateDesc;
struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceRasterState;
struct DeviceStencilState;
struct PresentFrameInfo;
struct RasterStateDesc;
struct RenderSurfaceBase;
struct SkinMeshInfo;
struct StencilStateDesc;
struct SourceVertexData;
struct SubMesh;
struct TextureCombinersHandle;
namespace ZudadoDor
{
class PropertySheet;
class SubProgram;
struct ParserValue;
struct ParserVector;
struct TextureBinding;
} // namespace ZudadoDor

using GfxFence = uint32_t;
using ComputeProgramHandle = uintptr_t;

class GfxDevice
{
public:
    GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Lifetime and state.
    virtual ~GfxDevice();
    virtual void InvalidateState() = 0;
    virtual void BeforePluginEvent() { InvalidateState(); }
    virtual void AfterPluginEvent() { InvalidateState(); }
    virtual void SetReservedValue(int value) { m_ReservedValue = value; }
    virtual void Clear(unsigned clearFlags, const ColorRGBAf& color, float depth, int stencil) = 0;
    // Flips the stored projection vertically and the sign of
    // "_ProjectionParams".x; setting the stored value again does nothing.
    virtual void SetInvertProjectionMatrix(bool invert);

    // Render states.
    virtual DeviceBlendState* CreateBlendState(const BlendStateDesc& desc) = 0;
    virtual DeviceDepthState* CreateDepthState(const DepthStateDesc& desc) = 0;
    virtual DeviceStencilState* CreateStencilState(const StencilStateDesc& desc) = 0;
    virtual DeviceRasterState* CreateRasterState(const RasterStateDesc& desc) = 0;
    virtual void RecordSetBlendState(const DeviceBlendState* state, const ZudadoDor::ParserValue& alphaRef,
                                     const ZudadoDor::PropertySheet* sheet);
    virtual void SetBlendState(const DeviceBlendState* state, float alphaRef) = 0;
    virtual void SetRasterState(const DeviceRasterState* state) = 0;
    virtual void SetDepthState(const DeviceDepthState* state) = 0;
    virtual void SetStencilState(const DeviceStencilState* state, int stencilRef) = 0;
    virtual void SetSRGBWrite(bool enable) = 0;
    virtual bool GetSRGBWrite() = 0;
    virtual void SetUserBackfaceMode(bool enable) = 0;
    virtual void SetWireframe(bool wire) = 0;
    virtual bool GetWireframe() const = 0;

    // Transforms.
    // SetWorldMatrix, then SetNormalizationBackface(type & 3, bit 2 of type).
    virtual void SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType);
    virtual void SetWorldMatrix(const Matrix4x4f& matrix) = 0;
    // Also resets the world matrix to identity.
    virtual void SetViewMatrix(const Matrix4x4f& matrix) = 0;
    virtual void SetProjectionMatrix(const Matrix4x4f& matrix) = 0;
    virtual void GetWorldViewMatrix(Matrix4x4f& out) const = 0;
    virtual const Matrix4x4f& GetWorldMatrix() const = 0;
    virtual const Matrix4x4f& GetViewMatrix() const = 0;
    virtual const Matrix4x4f& GetProjectionMatrix() const = 0;
    virtual const Matrix4x4f& GetDeviceProjectionMatrix() const = 0;
    // "ruvov_Scale" = (0, 0, 0, scale).
    virtual void SetRuvovScale(float scale);
    virtual void SetNormalizationBackface(int normalizationMode, bool backface) = 0;

    // Fixed-function lighting, material, colour, viewport and scissor.
    virtual void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) = 0;
    virtual void RecordSetMaterial(const ZudadoDor::ParserVector& ambient, const ZudadoDor::ParserVector& diffuse,
                                   const ZudadoDor::ParserVector& specular, const ZudadoDor::ParserVector& emissive,
                                   const ZudadoDor::ParserValue& shininess, const ZudadoDor::PropertySheet* sheet);
    virtual void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                             const ColorRGBAf& emissive, float shininess) = 0;
    virtual void RecordSetColor(const ZudadoDor::ParserVector& color, const ZudadoDor::PropertySheet* sheet);
    virtual void SetColor(const ColorRGBAf& color) = 0;
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void GetViewport(int* values) const = 0;
    // Also enables the scissor test.
    virtual void SetScissorRect(int x, int y, int width, int height) = 0;
    virtual void DisableScissor() = 0;
    virtual bool IsScissorEnabled() const = 0;
    virtual void GetScissorRect(int* values) const = 0;

    // Textures, programs and properties.
    virtual TextureCombinersHandle* CreateTextureCombiners(int count, const ZudadoDor::TextureBinding* stages,
                                                           const ZudadoDor::PropertySheet* sheet, bool hasVertexColor,
                                                           bool separateSpecular) = 0;
    virtual void DeleteTextureCombiners(TextureCombinersHandle*& handle) = 0;
    virtual void SetTextureCombiners(TextureCombinersHandle* handle, const ZudadoDor::PropertySheet* sheet) = 0;
    virtual void SetTexture(int shaderType, int unit, int sampler, TextureID texture, int dimension, float mipBias) = 0;
    virtual void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel, bool hasMipMaps,
                                  int colorSpace) = 0;
    virtual void SetTextureTransform(int unit, int dimension, int texGenMode, bool identity, const float matrix[16]) = 0;
    virtual void SetTextureName(TextureID texture, const char* name) = 0;
    // Copies the block's records and values for the following draws.
    virtual void SetMaterialProperties(const MaterialPropertyRecord* records, size_t recordCount, const float* values,
                                       size_t valueCount);
    virtual GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output);
    virtual void SetShadersMainThread(ZudadoDor::SubProgram* const programs[kShaderTypeCount],
                                      const ZudadoDor::PropertySheet* sheet) = 0;
    virtual bool IsShaderActive(int shaderType) const = 0;
    virtual void DestroySubProgram(ZudadoDor::SubProgram* subProgram) = 0;
    virtual void DeleteGpuProgram(GpuProgram* program);
    virtual void EnsureConstantBuffer(FastPropertyName /*name*/, int /*byteSize*/) {}

    // Lights, fog, vertex buffers, skinning and batching.
    virtual void DisableLights(int startLight) = 0;
    virtual void SetLight(int light, const FixedFunctionLight& data) = 0;
    virtual void SetAmbient(const ColorRGBAf& ambient) = 0;
    virtual void RecordEnableFog(int fogMode, const ZudadoDor::ParserValue& start, const ZudadoDor::ParserValue& end,
                                 const ZudadoDor::ParserValue& density, const ZudadoDor::ParserVector& color,
                                 const ZudadoDor::PropertySheet* sheet);
    virtual void EnableFog(const GfxFogParams& fog) = 0;
    virtual void DisableFog() = 0;
    virtual VBO* CreateVBO() = 0;
    virtual void DeleteVBO(VBO* vbo) = 0;
    virtual DynamicVBO& GetDynamicVBO() = 0;
    // CPU skinning on the job scheduler's workers: one job per mesh, all
    // finished, unmapped and released by EndSkinning.
    virtual void BeginSkinning(int jobCount);
    // False (and the info's buffer released) when the destination cannot be
    // mapped; without a destination the job writes to the info's output.
    virtual bool SkinMesh(const SkinMeshInfo& info, VBO* destination);
    virtual void EndSkinning();
    // Batching: many sub-meshes of one buffer drawn with merged indices
    // (static), small meshes and sprites transformed into the dynamic buffer
    // (dynamic). One batch of each kind at a time.
    virtual bool BeginStaticBatching(const ChannelAssigns& channels, int topology);
    // The sub-mesh's indices start at its first byte, counted from `indices`.
    virtual void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const SubMesh& subMesh,
                                 const uint16_t* indices, uint32_t indexCount);
    virtual void EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType);
    virtual bool BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t vertexCount,
                                      uint32_t indexCount, int topology);
    virtual void DynamicBatchMesh(const Matrix4x4f& matrix, const SourceVertexData& vertices, uint32_t firstVertex,
                                  uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                                  uint32_t indexCount);
    virtual void EndDynamicBatching(int transformType);
    // Sprite vertices of 20 bytes; answers the batch's mesh count.
    virtual int DynamicBatchSprite(const Matrix4x4f* matrix, const void* vertices, uint32_t vertexCount,
                                   const uint16_t* indices, uint32_t indexCount, uint32_t color);
    // A run of sprites, each as DynamicBatchSprite takes it, in one call;
    // answers the batch's mesh count.
    virtual int DynamicBatchSprites(const SpriteBatchEntry* sprites, int count);
    // Counts one batch of these totals.
    virtual void AddBatchingStats(int triangles, int vertices, int drawCalls);
    // Set by the pass being applied: the colour property whose alpha, times
    // texture unit 0's and the vertex colour's, is the alpha the pass writes
    // (the property's value in the pass being opaque), or none. Sprite
    // batches begun after it whose colours and sampled texels are opaque are
    // then drawn without blending where blending would give the same bytes.
    // Setting a blend state afterwards clears it.
    void SetPassOpaqueTint(FastPropertyName tint) { m_PassOpaqueTint = tint; }
    // For a dynamic buffer about to draw these vertices (the default layout
    // of channelMask): whether the draw may go without blending, every
    // vertex colour and sampled texel being opaque under such a pass.
    bool CanDrawChunkUnblended(const uint8_t* vertices, uint32_t vertexCount, uint32_t channelMask);
    // Blending off for the draws until it is turned back on; only where the
    // current state was found to allow it (CanDrawChunkUnblended, or opaque
    // sprites of a batch).
    virtual void SetBlendSuppressed(bool) {}
    // The opaque texels of uploaded textures; back ends record uploads.
    TextureOpacityTable& GetTextureOpacity() { return m_TextureOpacity; }
    virtual GPUSkinningInfo* CreateGPUSkinningInfo() = 0;
    virtual void DeleteGPUSkinningInfo(GPUSkinningInfo* info) = 0;
    virtual void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) = 0;
    virtual void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertexData, const void* boneWeights,
                                      bool dirty) = 0;
    virtual void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) = 0;

    // Render targets.
    virtual RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth,
                                                        int dimension, int format, uint32_t createFlags) = 0;
    virtual RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                        int dimension, int depthFormat, uint32_t createFlags) = 0;
    virtual void DestroyRenderSurface(RenderSurfaceBase* surface) = 0;
    virtual void SetRenderTargets(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth, int mipLevel,
                                  int face) = 0;
    // SetRenderTargets with the same arguments; the flags are ignored.
    virtual void SetRenderTargetsWithFlags(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth, int mipLevel,
                                           int face, uint32_t flags);
    virtual void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) = 0;
    virtual void DiscardContents(RenderSurfaceBase*& surface) = 0;
    virtual void ForgetClearedActiveSurfaces() {}
    virtual void ForgetClearedSurface(RenderSurfaceBase*) {}
    virtual void ResolveDepthIntoTexture(RenderSurfaceBase*, RenderSurfaceBase*) {}
    virtual RenderSurfaceBase* GetActiveRenderColorSurface(int index) = 0;
    virtual RenderSurfaceBase* GetActiveRenderDepthSurface() = 0;
    virtual RenderSurfaceBase* GetBackBufferColorSurface() { return m_BackBufferColor; }
    virtual RenderSurfaceBase* GetBackBufferDepthSurface() { return m_BackBufferDepth; }
    virtual void SetBackBufferColorSurface(RenderSurfaceBase* surface) { m_BackBufferColor = surface; }
    virtual void SetBackBufferDepthSurface(RenderSurfaceBase* surface) { m_BackBufferDepth = surface; }
    // The display's framebuffer (with its color and depth renderbuffers)
    // became the back buffer. A device that keeps its own record of the back
    // buffer takes a changed one and answers true; the others ignore it.
    virtual bool UseDisplayBackBuffer(uint32_t, uint32_t, uint32_t, int, int) { return false; }
    // A display's own GL texture or renderbuffer as a surface the engine can
    // render into (a display other than the one the back buffer shows). The
    // display keeps the GL object; freeing the surface leaves it alone. Null
    // on a device that cannot draw into a display's objects.
    virtual RenderSurfaceBase* WrapDisplaySurface(bool /*color*/, uint32_t /*texture*/, uint32_t /*renderbuffer*/,
                                                  int /*width*/, int /*height*/, bool /*highPrecision*/,
                                                  int /*samples*/)
    {
        return nullptr;
    }
    virtual void FreeDisplaySurface(RenderSurfaceBase* /*surface*/) {}
    // Both sides at most the capability's maximum render-texture size.
    virtual bool IsRenderTargetSizeSupported(int width, int height, int format);
    virtual void SetSurfaceFlags(RenderSurfaceBase* surface, uint32_t value, uint32_t keepMask) = 0;

    // Textures on the device.
    // A new process-unique ID (11, 12, ...), from any thread.
    virtual TextureID CreateTextureID();
    virtual void FreeTextureID(TextureID) {}
    virtual TextureHandle CreateExternalTextureFromNative(TextureHandle nativeTexture) { return nativeTexture; }
    virtual void RegisterNativeTexture(TextureID texture, TextureHandle nativeTexture);
    virtual void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width, int height,
                                 int format, int mipCount, uint32_t uploadFlags, int skipMipLevels, int usageMode,
                                 int colorSpace) = 0;
    virtual void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                        int width, int height, int format, int colorSpace) = 0;
    virtual void UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                   int format, int mipCount, uint32_t uploadFlags, int colorSpace) = 0;
    virtual void UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height, int depth,
                                 int format, int mipCount, uint32_t uploadFlags) = 0;
    virtual void DeleteTexture(TextureID texture) = 0;
    virtual std::pair<int, int> SpareTextureQuery(int, int, int, int, int, int) { return {1, 1}; }
    virtual void SpareTextureUpload(int, int, int, int, const void*, int, int) {}

    // Frames.
    virtual bool ShouldPresentAfterRender() const = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void PresentFrame() = 0;
    virtual void PresentFrameWithInfo(const PresentFrameInfo*) { PresentFrame(); }
    virtual bool IsValidState() = 0;
    virtual bool HandleInvalidState() { return true; }
    virtual void SpareHook() {}
    virtual void FinishRendering() = 0;
    virtual GfxFence InsertCPUFence() { return 0; }
    virtual GfxFence GetNextCPUFence() { return 0; }
    virtual void WaitOnCPUFence(GfxFence) {}
    virtual void AcquireThreadOwnership() {}
    virtual void ReleaseThreadOwnership() {}

    // Immediate mode, read-back and draw preparation.
    // Shape 0 a cube, 1 a sphere (a dodecahedron), through immediate mode.
    virtual void ImmediateShape(float x, float y, float z, float size, int shape);
    virtual void ImmediateVertex(float x, float y, float z) = 0;
    virtual void ImmediateNormal(float x, float y, float z) = 0;
    virtual void ImmediateColor(float r, float g, float b, float a) = 0;
    virtual void ImmediateTexCoordAll(float x, float y, float z) = 0;
    virtual void ImmediateTexCoord(int unit, float x, float y, float z) = 0;
    virtual void ImmediateBegin(int topology) = 0;
    virtual void ImmediateEnd() = 0;
    virtual bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba) = 0;
    virtual bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) = 0;
    virtual void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y, int width,
                                       int height) = 0;
    virtual void BeforeDrawCall(bool immediateMode) = 0;
    virtual void SpareDrawHook() {}
    virtual bool UnitTexGenUsesPosition(int unit) const = 0;
    virtual bool UnitTexGenUsesNormal(int unit) const = 0;
    virtual bool AnyTexGenUsesPosition() const = 0;
    virtual bool AnyTexGenUsesNormal() const = 0;
    virtual void SpareSyncCommand(int) {}

    // Statistics, resources and queries.
    virtual void BeginFrameStats() { m_Stats.ResetCounters(); }
    virtual void StartFrameTimer();
    virtual void StopFrameTimer();
    virtual void SaveStats() { m_SavedStats.CopyFrameDataFrom(m_Stats); }
    virtual void RestoreStats() { m_Stats.CopyFrameDataFrom(m_SavedStats); }
    virtual void FetchStats() {}
    virtual int GetCurrentTargetWidth() const { return 0; }
    virtual int GetCurrentTargetHeight() const { return 0; }
    virtual void SpareOperationA(int) {}
    virtual void SpareOperationB(int) {}
    virtual void ResetDynamicResources() = 0;
    virtual int GetDefaultRTFormat() const { return 0; }
    virtual int GetDefaultHDRRTFormat() const { return 2; }
    virtual void* SpareNativeQuery() { return nullptr; }
    virtual TextureHandle GetNativeTexturePointer(TextureID) { return 0; }
    virtual TextureHandle GetRegisteredNativeTexture(TextureID texture);
    // Hands the event to the render-plug-in dispatch.
    virtual void SendPluginEvent(int eventID);
    // A new process-unique resource ID (1, 2, ...), from any thread.
    virtual int CreateResourceID();
    virtual void FreeResourceID(int) {}

    // Compute and stereo: no device of this system implements them.
    virtual void SetComputeBufferData(uintptr_t, const void*, int) {}
    virtual void GetComputeBufferData(uintptr_t, void*, int) {}
    virtual void SpareComputeOperationA(int, int, int) {}
    virtual void SpareComputeOperationB(int, int) {}
    virtual void SpareComputeOperationC(int, int) {}
    virtual void SpareComputeOperationD() {}
    virtual ComputeProgramHandle CreateComputeProgram(const uint8_t*, size_t) { return 0; }
    virtual void DestroyComputeProgram(ComputeProgramHandle&) {}
    virtual void CreateComputeConstantBuffers(unsigned, const uint32_t*, uintptr_t*) {}
    virtual void DestroyComputeConstantBuffers(unsigned, uintptr_t*) {}
    virtual void SpareComputeOperationE(int, int, int, int) {}
    virtual void SpareComputeOperationF(uintptr_t) {}
    virtual void SpareComputeOperationG(unsigned, const uintptr_t*, const void*, const void*) {}
    virtual void SpareComputeOperationH(const uintptr_t*, const uintptr_t*) {}
    virtual void SpareComputeOperationI(ComputeProgramHandle, int, int, int) {}
    virtual void SpareComputeOperationJ(int, int, int) {}
    virtual void SpareComputeOperationK(int, int, int) {}
    virtual void SetStereoActiveEye(int) {}
    virtual int SpareFlagQuery() { return 0; }
    virtual int SpareCameraTargetHook(RenderTexture*) { return 0; }

    // The live vertex buffers: CreateVBO links, DeleteVBO unlinks.
    void RegisterVBO(VBO& vbo);
    void UnregisterVBO(VBO& vbo);
    // Every live buffer drops its graphics-API buffers (after a context loss).
    void UnloadAllVBOs();
    // Every live buffer rebuilds them; then the dynamic buffer is reset.
    void RecreateAllVBOs();

    bool GetInvertProjectionMatrix() const { return m_InvertProjectionMatrix != 0; }
    BuiltinShaderParamValues& GetBuiltinParamValues() { return m_BuiltinParamValues; }
    const BuiltinShaderParamValues& GetBuiltinParamValues() const { return m_BuiltinParamValues; }
    const GfxFogParams& GetFogParams() const { return m_FogParams; }
    GfxDeviceStats& GetFrameStats() { return m_Stats; }
    const GfxDeviceStats& GetSavedStats() const { return m_SavedStats; }
    bool IsInsideFrame() const { return m_InsideFrame; }
    void SetInsideFrame(bool inside) { m_InsideFrame = inside; }
    bool IsRecording() const { return m_IsRecording; }
    bool IsThreadable() const { return m_IsThreadable; }
    RenderTexture* GetActiveRenderTexture() const { return m_ActiveRenderTexture; }
    void SetActiveRenderTexture(RenderTexture* texture) { m_ActiveRenderTexture = texture; }
    const BuiltinShaderParamIndices& GetBuiltinParamIndices(int shaderType) const { return *m_BuiltinParamIndices[shaderType]; }
    const DynamicArray<MaterialPropertyRecord>& GetMaterialProperties() const { return m_MaterialProperties; }
    const DynamicArray<float>& GetMaterialPropertyValues() const { return m_MaterialPropertyValues; }
    int GetRenderer() const { return m_Renderer; }
    bool UsesOpenGLTextureCoords() const { return m_UsesOpenGLTextureCoords; }
    bool UsesHalfTexelOffset() const { return m_UsesHalfTexelOffset; }
    int GetBackBufferDepthFormat() const { return m_BackBufferDepthFormat; }
    int GetReservedValue() const { return m_ReservedValue; }
    void SetBackBufferDepthFormat(int format) { m_BackBufferDepthFormat = format; }
    // The buffers of the live list, in creation order.
    ListElement& GetLiveVBOList() { return m_VBOList; }
    // The matrices the script calls saved, one stack per MatrixStackKind.
    MatrixStack& GetMatrixStack(int kind)
    {
        RUVOV_ASSERT(kind >= 0 && kind < kMatrixStackKindCount);
        return m_MatrixStacks[kind];
    }
    // The most indices one static batch holds.
    static constexpr uint32_t GetStaticBatchIndexCapacity() { return kStaticBatchIndexCapacity; }

protected:
    // The start-of-life state; run by the constructor.
    void ResetFrameState();
    // Back ends that can draw unblended: true when the current blend state
    // leaves an opaque source unchanged and every texel of texture unit 0
    // that a sample inside the uv bounds reads is opaque.
    virtual bool CanDrawOpaqueUnblended(const float (&)[2], const float (&)[2]) { return false; }
    // Points shader type's built-in indices at the program's set, or back at
    // the empty default with null.
    void SetBuiltinParamIndices(int shaderType, const BuiltinShaderParamIndices* indices);

    BuiltinShaderParamValues m_BuiltinParamValues;
    GfxFogParams m_FogParams;
    GfxDeviceStats m_Stats;
    GfxDeviceStats m_SavedStats;
    bool m_InsideFrame = false;
    bool m_IsRecording = false;
    bool m_IsThreadable = false;
    RenderTexture* m_ActiveRenderTexture = nullptr;
    const BuiltinShaderParamIndices* m_BuiltinParamIndices[kShaderTypeCount] = {};
    BuiltinShaderParamIndices m_NullParamIndices;
    DynamicArray<MaterialPropertyRecord> m_MaterialProperties{kMemDynamicArray};
    DynamicArray<float> m_MaterialPropertyValues; // label 57 (braces would pick the element list)
    int m_InvertProjectionMatrix = 0;
    int m_Renderer = kGfxRendererNull;
    bool m_UsesOpenGLTextureCoords = false;
    bool m_UsesHalfTexelOffset = false;
    int m_ReservedValue = 0;
    int m_BackBufferDepthFormat = 0; // 0 none, 1 16-bit, 2 24-bit
    RenderSurfaceBase* m_BackBufferColor = nullptr;
    RenderSurfaceBase* m_BackBufferDepth = nullptr;
    ListElement m_VBOList;
    MatrixStack m_MatrixStacks[kMatrixStackKindCount];
    TextureOpacityTable m_TextureOpacity;
    FastPropertyName m_PassOpaqueTint;

private:
    static constexpr uint32_t kStaticBatchIndexCapacity = 49152;
    struct StaticBatch;
    struct DynamicBatch;
    struct SkinningJobs;
    void DestroyBatches();
    void DestroySkinningJobs();
    void AddBatchStatistics(int topology, uint32_t indexCount, uint32_t vertices, int meshCount, uint64_t startTicks);
    void AppendSpritesToBatch(const SpriteBatchEntry* sprites, int count);
    // How many sprites from the first are opaque and may be drawn unblended.
    int CountOpaqueSprites(const SpriteBatchEntry* sprites, int count);
    // Draws the batch so far unblended and goes on in a new chunk; false when
    // the buffer gave none (the batch ends).
    bool DrawOpaqueSpritesSoFar();
    void DrawCommittedChunkUnblended(const ChannelAssigns& channels);
    StaticBatch* m_StaticBatch = nullptr;
    DynamicBatch* m_DynamicBatch = nullptr;
    SkinningJobs* m_SkinningJobs = nullptr;
};

// Bits of ReloadDeviceResources.
enum DeviceResourceReloadFlags
{
    kReloadRenderTextures = 1,
    kReloadShaders = 2,
    kReloadTextures = 4,
};

// The steps of ReloadDeviceResources live with the textures, shaders and
// render textures; their modules install them at start-up (null: no step).
using DeviceResourceReloadStep = bool (*)();
void SetDeviceResourceReloadStep(DeviceResourceReloadFlags step, DeviceResourceReloadStep function);

// After a context loss, textures (bit 4), then shaders (bit 2), then render
// textures (bit 1). The result is the last step run's (true when none ran).
bool ReloadDeviceResources(unsigned flags);

// The projection as the graphics API takes it. Unchanged with OpenGL
// texture coordinates; otherwise the second row flips with `invert` and
// clip depth maps from -w..w to 0..w.
void CalculateDeviceProjectionMatrix(Matrix4x4f& matrix, bool usesOpenGLTextureCoords, bool invert);
