/*
 * Overrides the device and buffer interfaces with methods that mostly just write their name and
 * printable arguments to a log. The device owns that log and its buffers hold references to it, so
 * one list shows the order of calls across them. Pointers, matrices and some colours or flags are
 * left out of the lines, so equal lines do not prove equal arguments. State with a getter is
 * stored as well, while queries without stored state give fixed answers and most create calls for
 * API objects answer null.
 */
#pragma once
// Test support: a device without a graphics API that records every call
// reaching a back-end operation as one line ("SetViewport 0 0 64 32"), keeps
// the state its getters answer, and hands out recording vertex buffers.
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxThreadableDevice.h"
#include "Runtime/GfxDevice/RenderStateDescs.h"
#include "Runtime/GfxDevice/VBO.h"

#include <deque>

#include <sstream>
#include <string>
#include <vector>

// Shared call log of a recording device and its buffers.
struct GfxCallLog
{
    // Oldest call first. Tests may read it directly to check order, or use Count when only the
    // number matters.
    std::vector<std::string> calls;
    bool enabled = true; // off: calls are not recorded (benchmarks)

    // Joins the name and the arguments with single spaces. An argument type needs an output
    // operator for std::ostream to be accepted.
    template <class... Args>
    void Record(const char* name, const Args&... args)
    {
        // Leaves before the stream is built, so a log that is off costs no formatting. The device
        // still stores its state then.
        if (!enabled)
            return;
        // A fresh stream has default formatting: bools come out as 1 and 0, floats with up to six
        // significant digits. Record("SetFFLighting", true, false, 2) gives "SetFFLighting 1 0 2",
        // and a float of 1.0 is written as "1".
        std::ostringstream line;
        line << name;
        ((line << ' ' << args), ...);
        calls.push_back(line.str());
    }
    size_t Count(const std::string& name) const;
    // Leaves the enabled switch as it is. A test that compares the whole list clears it first,
    // since the device's constructor has already written a line.
    void Clear() { calls.clear(); }
};

// A buffer that logs the sizes it is given and keeps none of the uploaded vertices or indices. Its
// lines start with "VBO::", which keeps them apart from the device's own.
class RecordingVBO : public VBO
{
public:
    // Keeps a reference to the log, so the buffer must not outlive the device that owns it.
    explicit RecordingVBO(GfxCallLog& log) : m_Log(log) {}

    void UploadVertexData(const SourceVertexData& data) override;
    void UploadIndexData(const SourceIndexData& data) override;
    void DrawSubMesh(const ChannelAssigns&, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                     uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const ChannelAssigns&, const uint16_t*, uint32_t indexCount, int topology, uint32_t begin,
                         uint32_t end, uint32_t vertexCount) override;
    // Records only; it does not reset the lost mark.
    void RebuildDeviceBuffers() override { m_Log.Record("VBO::RebuildDeviceBuffers"); }
    bool MapVertexStream(MappedVertexStream& out, uint32_t stream) override;
    void UnmapVertexStream(uint32_t stream) override;
    // False until MarkDeviceBuffersLost is called, then true for the rest of the buffer's life.
    bool HasLostVertexBuffer() const override { return m_Lost; }
    int GetMemorySize() const override { return 0; }
    void MarkDeviceBuffersLost() override
    {
        m_Lost = true;
        m_Log.Record("VBO::MarkDeviceBuffersLost");
    }

private:
    GfxCallLog& m_Log;
    bool m_Lost = false;
    // Backing store for MapVertexStream. It keeps its contents after an unmap, until the next map
    // refills it.
    std::vector<uint8_t> m_Mapped;
};

// Hands out plain memory as a chunk, so batching code can write its geometry and a test can
// inspect the result. The usual order is acquire, commit, draw, and each of these steps leaves a
// line.
class RecordingDynamicVBO : public DynamicVBO
{
public:
    explicit RecordingDynamicVBO(GfxCallLog& log) : m_Log(log) {}

    bool AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                      void** outVertices, void** outIndices) override;
    void CommitChunk(uint32_t vertexCount, uint32_t indexCount) override;
    // The line has no sizes; those are in the "DynamicVBO::CommitChunk" line before it.
    void DrawCommittedChunk(const ChannelAssigns&) override { m_Log.Record("DynamicVBO::DrawCommittedChunk"); }
    void ResetDeviceBuffers() override { m_Log.Record("DynamicVBO::ResetDeviceBuffers"); }

    // Raw bytes in whatever vertex layout the writer used. The size is that of the request, not of
    // the commit, so a reader takes the used count from the commit line; the unwritten rest is
    // zero.
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;

private:
    GfxCallLog& m_Log;
};

class RecordingGfxDevice : public GfxThreadableDevice
{
public:
    explicit RecordingGfxDevice(int renderer = kGfxRendererNull);
    ~RecordingGfxDevice() override;

    // Public so that tests can read, clear or switch it off. It is declared before the dynamic
    // buffer that refers to it, so it is built earlier and destroyed later.
    GfxCallLog log;
    // What the tex-gen queries answer.
    bool texGenUsesPosition = false;
    bool texGenUsesNormal = false;

    // Exposed for tests of the base.
    using GfxDevice::SetBuiltinParamIndices;

    // Records only: matrices, viewport, scissor and the other stored values survive it.
    void InvalidateState() override { log.Record("InvalidateState"); }
    // The clear colour is not in the line; flags, depth and stencil are.
    void Clear(unsigned flags, const ColorRGBAf&, float depth, int stencil) override { log.Record("Clear", flags, depth, stencil); }
    DeviceBlendState* CreateBlendState(const BlendStateDesc&) override;
    DeviceDepthState* CreateDepthState(const DepthStateDesc&) override;
    DeviceStencilState* CreateStencilState(const StencilStateDesc&) override;
    DeviceRasterState* CreateRasterState(const RasterStateDesc&) override;
    // Only the alpha reference is written, so switching between two blend states with the same
    // reference gives two equal lines. The raster and depth setters below log no argument at all.
    void SetBlendState(const DeviceBlendState*, float alphaRef) override { log.Record("SetBlendState", alphaRef); }
    void SetRasterState(const DeviceRasterState*) override { log.Record("SetRasterState"); }
    void SetDepthState(const DeviceDepthState*) override { log.Record("SetDepthState"); }
    void SetStencilState(const DeviceStencilState*, int ref) override { log.Record("SetStencilState", ref); }
    void SetSRGBWrite(bool enable) override { log.Record("SetSRGBWrite", enable); m_SRGBWrite = enable; }
    bool GetSRGBWrite() override { return m_SRGBWrite; }
    void SetUserBackfaceMode(bool enable) override { log.Record("SetUserBackfaceMode", enable); }
    void SetWireframe(bool wire) override { log.Record("SetWireframe", wire); m_Wireframe = wire; }
    bool GetWireframe() const override { return m_Wireframe; }

    void SetWorldMatrix(const Matrix4x4f& matrix) override;
    void SetViewMatrix(const Matrix4x4f& matrix) override;
    void SetProjectionMatrix(const Matrix4x4f& matrix) override;
    void GetWorldViewMatrix(Matrix4x4f& out) const override;
    const Matrix4x4f& GetWorldMatrix() const override { return m_World; }
    const Matrix4x4f& GetViewMatrix() const override { return m_View; }
    const Matrix4x4f& GetProjectionMatrix() const override { return m_Projection; }
    // The same matrix as GetProjectionMatrix, as there is no API whose clip space would need
    // another form.
    const Matrix4x4f& GetDeviceProjectionMatrix() const override { return m_Projection; }
    void SetNormalizationBackface(int mode, bool backface) override { log.Record("SetNormalizationBackface", mode, backface); }

    void SetFFLighting(bool on, bool separateSpecular, int colorMaterial) override
    {
        log.Record("SetFFLighting", on, separateSpecular, colorMaterial);
    }
    // The four colours are dropped; two materials that differ only in colour log the same line.
    void SetMaterial(const ColorRGBAf&, const ColorRGBAf&, const ColorRGBAf&, const ColorRGBAf&, float shininess) override
    {
        log.Record("SetMaterial", shininess);
    }
    void SetColor(const ColorRGBAf& color) override { log.Record("SetColor", color.r, color.g, color.b, color.a); }
    void SetViewport(int x, int y, int width, int height) override;
    void GetViewport(int* values) const override;
    void SetScissorRect(int x, int y, int width, int height) override;
    // The rectangle is kept, so GetScissorRect still answers the last one set.
    void DisableScissor() override { log.Record("DisableScissor"); m_ScissorEnabled = false; }
    bool IsScissorEnabled() const override { return m_ScissorEnabled; }
    void GetScissorRect(int* values) const override;

    // Answers null, so a caller sees combiner creation as having given nothing. Only the number of
    // textures is logged.
    TextureCombinersHandle* CreateTextureCombiners(int count, const ZudadoDor::TextureBinding*, const ZudadoDor::PropertySheet*,
                                                   bool, bool) override
    {
        log.Record("CreateTextureCombiners", count);
        return nullptr;
    }
    // The handle is taken by reference and cleared in the caller, also when it was already null.
    void DeleteTextureCombiners(TextureCombinersHandle*& handle) override { log.Record("DeleteTextureCombiners"); handle = nullptr; }
    void SetTextureCombiners(TextureCombinersHandle*, const ZudadoDor::PropertySheet*) override { log.Record("SetTextureCombiners"); }
    void SetTexture(int shaderType, int unit, int sampler, TextureID texture, int dimension, float mipBias) override
    {
        log.Record("SetTexture", shaderType, unit, sampler, texture, dimension, mipBias);
    }
    void SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int aniso, bool hasMips, int colorSpace) override
    {
        log.Record("SetTextureParams", texture, dimension, filter, wrap, aniso, hasMips, colorSpace);
    }
    // The matrix values are left out; the identity flag is the only trace of them in the line.
    void SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float*) override
    {
        log.Record("SetTextureTransform", unit, dimension, texGen, identity);
    }
    // The name is streamed as text, so it must point to a terminated string.
    void SetTextureName(TextureID texture, const char* name) override { log.Record("SetTextureName", texture, name); }
    bool IsShaderActive(int) const override { return false; }
    void DestroySubProgram(ZudadoDor::SubProgram*) override { log.Record("DestroySubProgram"); }

    void DisableLights(int start) override { log.Record("DisableLights", start); }
    void SetLight(int light, const FixedFunctionLight& data) override;
    void SetAmbient(const ColorRGBAf& ambient) override { log.Record("SetAmbient", ambient.r, ambient.g, ambient.b, ambient.a); }
    void EnableFog(const GfxFogParams& fog) override;
    void DisableFog() override;
    VBO* CreateVBO() override;
    void DeleteVBO(VBO* vbo) override;
    // One object for the device's whole life, unlike CreateVBO, which makes a new buffer for each
    // call.
    DynamicVBO& GetDynamicVBO() override { return m_DynamicVBO; }
    // Null means no GPU skinning data here. The skinning calls below do nothing and leave no line,
    // so a test cannot see them in the log.
    GPUSkinningInfo* CreateGPUSkinningInfo() override { return nullptr; }
    void DeleteGPUSkinningInfo(GPUSkinningInfo*) override {}
    void SkinOnGPU(GPUSkinningInfo*, bool) override {}
    void UpdateSkinSourceData(GPUSkinningInfo*, const void*, const void*, bool) override {}
    void UpdateSkinBonePoses(GPUSkinningInfo*, int, const Matrix4x4f*) override {}

    // Logs the texture and size and answers null, as does the depth variant; the format and flag
    // arguments are not recorded.
    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, int width, int height, int, int, int, int, uint32_t) override
    {
        log.Record("CreateRenderColorSurface", texture, width, height);
        return nullptr;
    }
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, int width, int height, int, int, int, uint32_t) override
    {
        log.Record("CreateRenderDepthSurface", texture, width, height);
        return nullptr;
    }
    void DestroyRenderSurface(RenderSurfaceBase*) override { log.Record("DestroyRenderSurface"); }
    // The surfaces themselves are not logged, only how many colour targets there are, the mip
    // level and the face.
    void SetRenderTargets(int count, RenderSurfaceBase**, RenderSurfaceBase*, int mipLevel, int face) override
    {
        log.Record("SetRenderTargets", count, mipLevel, face);
    }
    void ResolveColorSurface(RenderSurfaceBase*, RenderSurfaceBase*) override { log.Record("ResolveColorSurface"); }
    // The pointer comes by reference but is left as it was, unlike the handle in
    // DeleteTextureCombiners.
    void DiscardContents(RenderSurfaceBase*&) override { log.Record("DiscardContents"); }
    // Answers the back buffer's surface whatever index is asked for and whatever SetRenderTargets
    // was given before, since targets are not stored.
    RenderSurfaceBase* GetActiveRenderColorSurface(int) override { return GetBackBufferColorSurface(); }
    RenderSurfaceBase* GetActiveRenderDepthSurface() override { return GetBackBufferDepthSurface(); }
    void SetSurfaceFlags(RenderSurfaceBase*, uint32_t, uint32_t) override {}

    // Pixels are never read, so a test may pass any pointer. The line carries the data size
    // instead, which is enough to check that the caller worked it out correctly for the format and
    // mip count.
    void UploadTexture2D(TextureID texture, int dimension, const uint8_t*, int dataSize, int width, int height, int format,
                         int mipCount, uint32_t flags, int, int, int) override
    {
        log.Record("UploadTexture2D", texture, dimension, dataSize, width, height, format, mipCount, flags);
    }
    void UploadTextureSubData2D(TextureID texture, const uint8_t*, int dataSize, int mip, int x, int y, int width, int height,
                                int format, int) override
    {
        log.Record("UploadTextureSubData2D", texture, dataSize, mip, x, y, width, height, format);
    }
    void UploadTextureCube(TextureID texture, const uint8_t*, int dataSize, int, int size, int format, int mipCount, uint32_t,
                           int) override
    {
        log.Record("UploadTextureCube", texture, dataSize, size, format, mipCount);
    }
    void UploadTexture3D(TextureID texture, const uint8_t*, int dataSize, int width, int height, int depth, int format,
                         int mipCount, uint32_t) override
    {
        log.Record("UploadTexture3D", texture, dataSize, width, height, depth, format, mipCount);
    }
    void DeleteTexture(TextureID texture) override { log.Record("DeleteTexture", texture); }

    bool ShouldPresentAfterRender() const override { return true; }
    // Sets the inside-frame flag after logging; EndFrame clears it. Nothing here checks that the
    // two come in pairs.
    void BeginFrame() override { log.Record("BeginFrame"); m_InsideFrame = true; }
    void EndFrame() override { log.Record("EndFrame"); m_InsideFrame = false; }
    void PresentFrame() override { log.Record("PresentFrame"); }
    bool IsValidState() override { return true; }
    void FinishRendering() override { log.Record("FinishRendering"); }

    void ImmediateVertex(float x, float y, float z) override { log.Record("ImmediateVertex", x, y, z); }
    void ImmediateNormal(float x, float y, float z) override { log.Record("ImmediateNormal", x, y, z); }
    void ImmediateColor(float r, float g, float b, float a) override { log.Record("ImmediateColor", r, g, b, a); }
    void ImmediateTexCoordAll(float x, float y, float z) override { log.Record("ImmediateTexCoordAll", x, y, z); }
    void ImmediateTexCoord(int unit, float x, float y, float z) override { log.Record("ImmediateTexCoord", unit, x, y, z); }
    void ImmediateBegin(int topology) override { log.Record("ImmediateBegin", topology); }
    void ImmediateEnd() override { log.Record("ImmediateEnd"); }
    // Answers false and leaves the caller's pixel buffer untouched; ReadbackImage does the same
    // with its image. Code under test therefore takes its failure path after the request is
    // logged.
    bool CaptureScreenshot(int x, int y, int width, int height, uint8_t*) override
    {
        log.Record("CaptureScreenshot", x, y, width, height);
        return false;
    }
    bool ReadbackImage(ImageReference&, int x, int y, int width, int height, int destX, int destY) override
    {
        log.Record("ReadbackImage", x, y, width, height, destX, destY);
        return false;
    }
    void GrabIntoRenderTexture(RenderSurfaceBase*, RenderSurfaceBase*, int x, int y, int width, int height) override
    {
        log.Record("GrabIntoRenderTexture", x, y, width, height);
    }
    void BeforeDrawCall(bool immediate) override { log.Record("BeforeDrawCall", immediate); }
    // The unit number is ignored: the per-unit and the any-unit queries read the same public flag,
    // so a test sets one value for all units.
    bool UnitTexGenUsesPosition(int) const override { return texGenUsesPosition; }
    bool UnitTexGenUsesNormal(int) const override { return texGenUsesNormal; }
    bool AnyTexGenUsesPosition() const override { return texGenUsesPosition; }
    bool AnyTexGenUsesNormal() const override { return texGenUsesNormal; }
    void ResetDynamicResources() override { log.Record("ResetDynamicResources"); }

    void SetTextureCombinersPrepared(TextureCombinersHandle*, const PreparedTexture*, const Vector4f*) override
    {
        log.Record("SetTextureCombinersPrepared");
    }
    // Programs, parameters and channels are not inspected, so null entries in the arrays do no
    // harm here.
    void SetShadersPrepared(const ChannelAssigns*, GpuProgram* const[kShaderTypeCount], const GpuProgramParameters* const[kShaderTypeCount],
                            const uint8_t* const[kShaderTypeCount]) override
    {
        log.Record("SetShadersPrepared");
    }
    // Answers the mode it was asked for and changes neither the parameters nor the channels: a
    // request for mode 2 logs "PrepareFogVariant 2" and returns 2.
    int PrepareFogVariant(GpuProgram*, GpuProgramParameters&, ChannelAssigns&, int fogMode) override
    {
        log.Record("PrepareFogVariant", fogMode);
        return fogMode;
    }

private:
    // Stored as given. The world matrix is also reset to identity by SetViewMatrix.
    Matrix4x4f m_World, m_View, m_Projection;
    // In the order x, y, width, height, like the scissor below. The getters copy four ints, so the
    // caller's array needs room for them.
    int m_Viewport[4] = {};
    int m_Scissor[4] = {};
    // Kept apart from the rectangle, so turning the scissor off does not lose it.
    bool m_ScissorEnabled = false;
    bool m_SRGBWrite = false;
    bool m_Wireframe = false;
    RecordingDynamicVBO m_DynamicVBO{log};
    // Every state object made, each holding its description.
    std::deque<DeviceBlendState> m_BlendStates;
    // Deques, not vectors: the create calls return addresses of these elements, and a vector would
    // move them as it grows. Nothing is removed before the device goes.
    std::deque<DeviceDepthState> m_DepthStates;
    std::deque<DeviceStencilState> m_StencilStates;
    std::deque<DeviceRasterState> m_RasterStates;
};
