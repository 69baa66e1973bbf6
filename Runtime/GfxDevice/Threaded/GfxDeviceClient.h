#pragma once
// The device the main thread talks to when rendering runs elsewhere: every
// operation becomes a command of one byte stream (GfxCommandId and the
// records of GfxCommandRecords.h), which the render side plays on the real
// device. While the calling thread owns the real device, or when the client
// is not threaded, operations call the real device directly instead, with
// the client's records swapped for the real objects. Getters answer from
// copies kept here, without the render side. It is a threadable device, so
// the engine hands it programs with their values already prepared.
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/GfxDevice/Threaded/ClientDeviceRecords.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandId.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandPlayer.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandRecords.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorkerLink.h"
#include "Runtime/Jobs/ThreadedStreamBuffer.h"

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <vector>

class ThreadedDisplayList;
class ThreadedDynamicVBO;
struct GraphicsCaps;

// The part of a capability record a caps readback carries: the values after
// its strings, at most kGfxCapsReadbackSize bytes and never past the record.
std::span<uint8_t> GetGraphicsCapsReadbackValues(GraphicsCaps& caps);

class GfxDeviceClient : public GfxThreadableDevice
{
public:
    static constexpr uint32_t kDefaultStreamSize = 8 * 1024 * 1024;
    static constexpr int kMaxDisplayListDepth = 4;

    // Threaded: operations go to the main queue, a ring of streamSize bytes
    // (kDefaultStreamSize for 0) or the external block. noWorker: nothing in
    // this process plays the queue.
    GfxDeviceClient(bool threaded, bool noWorker, uint32_t streamSize, void* externalBuffer);
    ~GfxDeviceClient() override;

    // Takes the real device and the values the client copies from it.
    void SetRealDevice(GfxDevice* device);
    GfxDevice* GetRealDevice() const { return m_RealDevice; }
    // The values a client without a real device in this process assumes.
    void TakeRemoteDeviceValues();
    // The render side playing the main queue; null when none was made.
    GfxDeviceWorkerLink* GetWorker() const { return m_Worker.get(); }
    // The render side stopped at a command it could not read: nothing queued
    // from then on is played, so what a command would free the client frees.
    bool HasRenderSideFailed() const;
    bool IsThreaded() const { return m_Threaded; }
    bool IsSerializing() const { return m_Serialize; }
    ThreadedStreamBuffer& GetMainQueue() { return m_Contexts[0].queue; }
    ThreadedStreamBuffer& GetCurrentQueue() { return *m_CurrentQueue; }

    void InvalidateState() override;
    void BeforePluginEvent() override {}
    void AfterPluginEvent() override {}
    void SetReservedValue(int value) override;
    void Clear(unsigned clearFlags, const ColorRGBAf& color, float depth, int stencil) override;
    void SetInvertProjectionMatrix(bool invert) override;

    DeviceBlendState* CreateBlendState(const BlendStateDesc& desc) override;
    DeviceDepthState* CreateDepthState(const DepthStateDesc& desc) override;
    DeviceStencilState* CreateStencilState(const StencilStateDesc& desc) override;
    DeviceRasterState* CreateRasterState(const RasterStateDesc& desc) override;
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override;
    void SetRasterState(const DeviceRasterState* state) override;
    void SetDepthState(const DeviceDepthState* state) override;
    void SetStencilState(const DeviceStencilState* state, int stencilRef) override;
    void SetSRGBWrite(bool enable) override;
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetUserBackfaceMode(bool enable) override;
    void SetWireframe(bool wire) override;
    bool GetWireframe() const override { return m_Wireframe; }

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& out) const override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_WorldMatrix; }
    const Matrix4x4f& GetViewMatrix() const override { return m_BuiltinParamValues.GetMatrixParam(kShaderMatView); }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_ProjectionMatrix; }
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_DeviceProjectionMatrix; }
    void SetRuvovScale(float scale) override;
    void SetNormalizationBackface(int normalizationMode, bool backface) override;

    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override;
    void SetMaterial(const ColorRGBAf& ambient, const ColorRGBAf& diffuse, const ColorRGBAf& specular,
                     const ColorRGBAf& emissive, float shininess) override;
    void SetColor(const ColorRGBAf& color) override;
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* values) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    void DisableScissor() override;
    bool IsScissorEnabled() const override { return m_ScissorEnabled == 1; }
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
    void SetTextureName(TextureID texture, const char* name) override;
    void SetMaterialProperties(const MaterialPropertyRecord* records, size_t recordCount, const float* values,
                               size_t valueCount) override;
    GpuProgram* CreateGpuProgram(const std::string& source, CreateGpuProgramOutput& output) override;
    bool IsShaderActive(int shaderType) const override;
    void DestroySubProgram(ZudadoDor::SubProgram* subProgram) override;
    void EnsureConstantBuffer(FastPropertyName name, int byteSize) override;

    void DisableLights(int startLight) override;
    void SetLight(int light, const FixedFunctionLight& data) override;
    void SetAmbient(const ColorRGBAf& ambient) override;
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    DynamicVBO& GetDynamicVBO() override;
    void BeginSkinning(int jobCount) override;
    bool SkinMesh(const SkinMeshInfo& info, VBO* destination) override;
    void EndSkinning() override;
    bool BeginStaticBatching(const ChannelAssigns& channels, int topology) override;
    void StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const SubMesh& subMesh, const uint16_t* indices,
                         uint32_t indexCount) override;
    void EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType) override;
    bool BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t vertexCount,
                              uint32_t indexCount, int topology) override;
    void DynamicBatchMesh(const Matrix4x4f& matrix, const SourceVertexData& vertices, uint32_t firstVertex,
                          uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                          uint32_t indexCount) override;
    void EndDynamicBatching(int transformType) override;
    int DynamicBatchSprite(const Matrix4x4f* matrix, const void* vertices, uint32_t vertexCount,
                           const uint16_t* indices, uint32_t indexCount, uint32_t color) override;
    int DynamicBatchSprites(const SpriteBatchEntry* sprites, int count) override;
    void AddBatchingStats(int triangles, int vertices, int drawCalls) override;
    GPUSkinningInfo* CreateGPUSkinningInfo() override;
    void DeleteGPUSkinningInfo(GPUSkinningInfo* info) override;
    void SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame) override;
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertexData, const void* boneWeights,
                              bool dirty) override;
    void UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses) override;

    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int depth,
                                                int dimension, int format, uint32_t createFlags) override;
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                int depthFormat, uint32_t createFlags) override;
    void DestroyRenderSurface(RenderSurfaceBase* surface) override;
    void SetRenderTargets(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth, int mipLevel,
                          int face) override;
    void SetRenderTargetsWithFlags(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth, int mipLevel,
                                   int face, uint32_t flags) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void DiscardContents(RenderSurfaceBase*& surface) override;
    void ForgetClearedActiveSurfaces() override;
    void ForgetClearedSurface(RenderSurfaceBase* surface) override;
    void ResolveDepthIntoTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth) override;
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() override { return m_ActiveDepthSurface; }
    bool IsRenderTargetSizeSupported(int width, int height, int format) override;
    void SetSurfaceFlags(RenderSurfaceBase* surface, uint32_t value, uint32_t keepMask) override;

    TextureHandle CreateExternalTextureFromNative(TextureHandle nativeTexture) override;
    void RegisterNativeTexture(TextureID texture, TextureHandle nativeTexture) override;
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
    std::pair<int, int> SpareTextureQuery(int a, int b, int c, int d, int e, int f) override;
    void SpareTextureUpload(int a, int b, int c, int d, const void* data, int dataSize, int e) override;

    bool ShouldPresentAfterRender() const override;
    void BeginFrame() override;
    void EndFrame() override;
    void PresentFrame() override { PresentFrameWithInfo(nullptr); }
    void PresentFrameWithInfo(const PresentFrameInfo* info) override;
    bool IsValidState() override;
    bool HandleInvalidState() override;
    void SpareHook() override;
    void FinishRendering() override;
    GfxFence InsertCPUFence() override;
    GfxFence GetNextCPUFence() override;
    void WaitOnCPUFence(GfxFence fence) override;
    void AcquireThreadOwnership() override;
    void ReleaseThreadOwnership() override;

    void ImmediateVertex(float x, float y, float z) override;
    void ImmediateNormal(float x, float y, float z) override;
    void ImmediateColor(float r, float g, float b, float a) override;
    void ImmediateTexCoordAll(float x, float y, float z) override;
    void ImmediateTexCoord(int unit, float x, float y, float z) override;
    void ImmediateBegin(int topology) override;
    void ImmediateEnd() override;
    bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba) override;
    bool ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y, int width,
                               int height) override;
    void BeforeDrawCall(bool immediateMode) override;
    bool UnitTexGenUsesPosition(int unit) const override;
    bool UnitTexGenUsesNormal(int unit) const override;
    bool AnyTexGenUsesPosition() const override;
    bool AnyTexGenUsesNormal() const override;
    void SpareSyncCommand(int value) override;

    void BeginFrameStats() override;
    void StartFrameTimer() override;
    void StopFrameTimer() override;
    void SaveStats() override;
    void RestoreStats() override;
    void FetchStats() override;
    int GetCurrentTargetWidth() const override { return m_TargetWidth; }
    int GetCurrentTargetHeight() const override { return m_TargetHeight; }
    void ResetDynamicResources() override {}
    int GetDefaultRTFormat() const override;
    int GetDefaultHDRRTFormat() const override;
    void* SpareNativeQuery() override;
    TextureHandle GetNativeTexturePointer(TextureID texture) override;
    TextureHandle GetRegisteredNativeTexture(TextureID texture) override;
    void SendPluginEvent(int eventID) override;

    void SetComputeBufferData(uintptr_t buffer, const void* data, int size) override;
    void GetComputeBufferData(uintptr_t buffer, void* destination, int size) override;
    void SpareComputeOperationA(int source, int destination, int offset) override;
    void SpareComputeOperationB(int index, int texture) override;
    void SpareComputeOperationC(int index, int buffer) override;
    void SpareComputeOperationD() override;
    ComputeProgramHandle CreateComputeProgram(const uint8_t* code, size_t size) override;
    void DestroyComputeProgram(ComputeProgramHandle& handle) override;
    void CreateComputeConstantBuffers(unsigned count, const uint32_t* sizes, uintptr_t* outCells) override;
    void DestroyComputeConstantBuffers(unsigned count, uintptr_t* cells) override;
    void SpareComputeOperationE(int buffer, int a, int b, int c) override;
    void SpareComputeOperationF(uintptr_t buffer) override;
    void SpareComputeOperationI(ComputeProgramHandle program, int x, int y, int z) override;
    void SpareComputeOperationJ(int a, int b, int c) override;
    void SpareComputeOperationK(int a, int b, int c) override;
    void SetStereoActiveEye(int eye) override;
    int SpareCameraTargetHook(RenderTexture* texture) override;

    void SetTextureCombinersPrepared(TextureCombinersHandle* handle, const PreparedTexture* textures,
                                     const Vector4f* constantColors) override;
    void SetShadersPrepared(const ChannelAssigns* channels, GpuProgram* const programs[kShaderTypeCount],
                            const GpuProgramParameters* const params[kShaderTypeCount],
                            const uint8_t* const values[kShaderTypeCount]) override;
    // The render side makes the fog variant; the client then readies the set.
    int PrepareFogVariant(GpuProgram* program, GpuProgramParameters& params, ChannelAssigns& channels,
                          int fogMode) override;

    // Recording into the second context; a recording already open is refused.
    virtual bool BeginRecording();
    // Ends the recording; false when an operation that cannot be recorded
    // faithfully ran while it was open, and then no list is made. Otherwise
    // the out list (when asked for) is the new list, with one reference for
    // the caller.
    virtual bool EndRecording(ThreadedDisplayList** outList);
    bool IsRecordFailed() const { return m_CurrentContext->recordFailed; }

    // Bring the client's mirrors in line with a played display list.
    void SetFogModeDisabled() { m_FogParams.mode = 0; }
    void SetFogParams(const GfxFogParams& fog) { m_FogParams = fog; }
    void SetActiveShaderTypes(const uint8_t active[kShaderTypeCount]);

    // Buffer data: streamed in chunks above half the queue (unless
    // recording), inline otherwise. Used by the threaded vertex buffers too.
    void WriteBufferData(const void* data, int size);
    // Fetches an answer the render side writes into the queue in chunks of
    // at most chunkSize bytes.
    void ReadbackData(std::vector<uint8_t>& out, int chunkSize);
    // Copies the render side's capability values (not its strings) into the
    // process's record.
    void ReadbackGraphicsCaps();

    ClientDeviceRenderSurface* GetBackBufferColorRecord() { return &m_BackBufferColorRecord; }
    ClientDeviceRenderSurface* GetBackBufferDepthRecord() { return &m_BackBufferDepthRecord; }
    void SetBackBufferSize(int width, int height);

private:
    // The buffer proxies write their commands through the client.
    friend class ThreadedVBO;
    friend class ThreadedDynamicVBO;
    friend class ThreadedDisplayList;
    // A recording that calls `callee`; false when the call would nest
    // deeper than the render side's stack. The recording keeps the
    // reference the call takes.
    bool NoteDisplayListCall(ThreadedDisplayList& callee);
    void PlayDisplayListImmediate(ThreadedDisplayList& list);

    struct DisplayListContext
    {
        ThreadedStreamBuffer queue;
        GfxPatchInfo patches;
        bool recordFailed = false;
        bool shadersSet = false;
        uint8_t shaderTypeActive[kShaderTypeCount] = {};
        int32_t fogOffset = -1; // -1 none recorded, -2 fog disabled
        void Reset();
    };
    template <class Desc> using DescriptionKey = std::array<uint8_t, sizeof(Desc)>;

    // Writing.
    void WriteCommand(GfxCommandId id) { Write(static_cast<uint32_t>(id)); }
    // The id and its first item, read from the same queue once.
    template <class T> void WriteCommand(GfxCommandId id, const T& item)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        m_CurrentQueue->WriteWordAndValue(static_cast<uint32_t>(id), item);
    }
    // The id and a record made in place from its fields, for the commands
    // written many times a frame.
    template <class T, class... Fields> void WriteCommandOf(GfxCommandId id, const Fields&... fields)
    {
        m_CurrentQueue->WriteWordAndFill<T>(static_cast<uint32_t>(id),
                                            [&](T& record) { ::new (&record) T{fields...}; });
    }
    template <class T, class Fill> void WriteCommandFilled(GfxCommandId id, Fill&& fill)
    {
        m_CurrentQueue->WriteWordAndFill<T>(static_cast<uint32_t>(id), fill);
    }
    // Values at 4-byte positions, or their own alignment when larger.
    template <class T> void Write(const T& value) { m_CurrentQueue->WriteValueType(value); }
    void WriteBytes(const void* data, uint32_t size, uint32_t alignment);
    void WriteFlagByte(bool flag);
    // A growing queue has no reader while it is written: nothing to publish.
    void Submit()
    {
        if (m_CurrentQueue->GetMode() != ThreadedStreamBuffer::kModeGrowing)
            m_CurrentQueue->WriteSubmitData();
    }
    // Whether a block of that size can ever be written; logs the lost
    // operation. The same limit the ring applies to one reservation, checked
    // before the command's first word so that no half command is left behind.
    bool CanWriteBlock(uint32_t size, const char* operation)
    {
        const ThreadedStreamBuffer& queue = *m_CurrentQueue;
        if (queue.GetMode() == ThreadedStreamBuffer::kModeGrowing || size <= queue.GetAllocatedSize()) [[likely]]
            return true;
        return RefuseBlock(size, operation);
    }
    bool RefuseBlock(uint32_t size, const char* operation);
    // The synchronous exchange after a command with a result slot.
    void SubmitAndWait();
    void WaitForWorker();
    void SetRecordFailed();

    void SwitchRenderTargets(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth);
    void WriteRenderTargets(int count, int mipLevel, int face);
    void UpdateTexGenMasks(int unit, int mode);
    void MarkBackBuffersNotNeeded();
    void WriteTextureCombiners(ClientDeviceTextureCombiners* record, const PreparedTexture* textures,
                               const Vector4f* colors);
    VBO* const* LinkOf(VBO* buffer);
    void WriteStreamed(const void* data, uint32_t size);

    // Real objects behind client records.
    static RenderSurfaceBase* RealSurface(RenderSurfaceBase* surface);
    GfxDevice& Real() const;
    GfxThreadableDevice* RealThreadable() const;

    std::unique_ptr<GfxDeviceWorkerLink> m_Worker;
    std::unique_ptr<ThreadedDynamicVBO> m_DynamicVBO;
    // Plays display lists on this thread while the client calls the real
    // device directly.
    std::unique_ptr<GfxCommandPlayer> m_ImmediatePlayer;
    int m_RecordingCalleeDepth = 0;
    // The lists the open recording calls, one entry per recorded call.
    std::vector<ThreadedDisplayList*> m_RecordingCallees;
    GfxDevice* m_RealDevice = nullptr;
    bool m_Threaded = false;
    bool m_Serialize = false;
    int m_RecordingDepth = 0;
    DisplayListContext m_Contexts[2];
    ThreadedStreamBuffer* m_CurrentQueue = nullptr;
    DisplayListContext* m_CurrentContext = nullptr;
    std::map<DescriptionKey<BlendStateDesc>, ClientDeviceBlendState> m_BlendStates;
    std::map<DescriptionKey<DepthStateDesc>, ClientDeviceDepthState> m_DepthStates;
    std::map<DescriptionKey<StencilStateDesc>, ClientDeviceStencilState> m_StencilStates;
    std::map<DescriptionKey<RasterStateDesc>, ClientDeviceRasterState> m_RasterStates;
    // The cells that link the buffers this client handed out to themselves,
    // read by the render side.
    std::unordered_map<VBO*, std::unique_ptr<VBO*>> m_BufferLinks;
    Matrix4x4f m_WorldMatrix, m_ProjectionMatrix, m_DeviceProjectionMatrix;
    mutable Matrix4x4f m_WorldViewMatrix;
    mutable uint32_t m_MatrixDirty = 7; // bit 0 world, 1 view, 2 projection
    int m_Viewport[4] = {};
    int m_ScissorRect[4] = {};
    int m_ScissorEnabled = -1;
    ClientDeviceRenderSurface* m_ActiveColorSurfaces[kGfxMaxRenderTargets] = {};
    int m_ActiveColorCount = 0; // entries past it are null
    ClientDeviceRenderSurface* m_ActiveDepthSurface = nullptr;
    int m_TargetWidth = 0, m_TargetHeight = 0;
    int m_BackBufferWidth = 0, m_BackBufferHeight = 0;
    int m_OwnershipDepth = 0;
    int32_t m_FenceCounter = 0;
    int32_t m_PresentCounter = 0;
    bool m_PresentPending = false;
    bool m_Wireframe = false;
    bool m_SRGBWrite = false;
    std::vector<uint8_t> m_ReadbackBytes;
    uint32_t m_TexGenPositionMask = 0, m_TexGenNormalMask = 0;
    ClientDeviceRenderSurface m_BackBufferColorRecord, m_BackBufferDepthRecord;
};
