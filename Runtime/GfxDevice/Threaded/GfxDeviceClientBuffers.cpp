// The client's buffers, skinning, batching, render targets, uploads,
// immediate drawing, read-back and compute operations.
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"

#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"
#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"

#include <algorithm>

namespace
{
// Copies the 16 floats, 64 bytes, into the plain array a command record holds. The [16] in the
// parameter is not checked by the language, so the caller must pass an array of at least that
// size.
void CopyMatrixInto(float out[16], const Matrix4x4f& matrix) { std::memcpy(out, matrix.GetPtr(), 16 * sizeof(float)); }

// Unchecked downcast: it holds only because the surfaces callers hand in were created by this
// client as ClientDeviceRenderSurface. Passing a surface that belongs to the real device would be
// misread. Null stays null.
ClientDeviceRenderSurface* AsClientSurface(RenderSurfaceBase* surface)
{
    return static_cast<ClientDeviceRenderSurface*>(surface);
}
} // namespace

// Vertex buffers: the client's own until the threaded buffers take over;
// each is linked through a cell the render side reads.

VBO* GfxDeviceClient::CreateVBO() { return new ThreadedVBO(*this); }

void GfxDeviceClient::DeleteVBO(VBO* vbo)
{
    // Cells are keyed by the buffer's address, so the entry goes together with the buffer. Erasing
    // does nothing when LinkOf never made one, as for a ThreadedVBO, which brings its own cell.
    m_BufferLinks.erase(vbo);
    delete vbo;
}

// Returns the address of a cell that holds the buffer pointer, not the buffer itself, so a
// recorded command reads the pointer when it runs and not when it was written. Null in gives null
// out, which commands use for "no buffer".
VBO* const* GfxDeviceClient::LinkOf(VBO* buffer)
{
    if (!buffer)
        return nullptr;
    if (auto* proxy = dynamic_cast<ThreadedVBO*>(buffer))
        return proxy->GetCell();
    // Indexing the map inserts an empty entry on first use; later calls for the same buffer find
    // it and return the same cell. The cell is a separate heap object, so its address holds even
    // if the map rearranges its entries.
    std::unique_ptr<VBO*>& cell = m_BufferLinks[buffer];
    if (!cell)
        cell = std::make_unique<VBO*>(buffer);
    return cell.get();
}

// The proxy only while commands go to the render side; the main thread
// owning the device draws with the real buffer in order with its other calls.
DynamicVBO& GfxDeviceClient::GetDynamicVBO()
{
    if (!m_Serialize)
        return Real().GetDynamicVBO();
    // Created on first use and kept, so later calls return the same proxy.
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<ThreadedDynamicVBO>(*this);
    return *m_DynamicVBO;
}

// Skinning and batching.

void GfxDeviceClient::BeginSkinning(int jobCount)
{
    if (m_Threaded)
    {
        WriteCommand(GfxCommandId::BeginSkinning, int32_t(jobCount));
    }
    // The base-class call is made in both modes, and EndSkinning does the same. Keep the two
    // symmetrical when changing either.
    GfxDevice::BeginSkinning(jobCount);
}

// When threaded, the mesh is only queued, and true means "recorded", not "skinned". The
// destination travels as a LinkOf cell, so the render side finds the buffer through it.
bool GfxDeviceClient::SkinMesh(const SkinMeshInfo& info, VBO* destination)
{
    // A request that names outVertices takes the base-class path even when threaded, so no command
    // is written for it.
    if (!m_Threaded || info.outVertices != nullptr)
        return GfxDevice::SkinMesh(info, destination);
    WriteCommand(GfxCommandId::SkinMesh, GfxCmd::SkinMesh{info, LinkOf(destination)});
    Submit();
    return true;
}

void GfxDeviceClient::EndSkinning()
{
    if (m_Threaded)
        WriteCommand(GfxCommandId::EndSkinning);
    GfxDevice::EndSkinning();
}

// When threaded, the real device is not asked, so true says only that the command was recorded.
// The caller then adds its meshes and closes the batch with EndStaticBatching, which is where the
// run is submitted.
bool GfxDeviceClient::BeginStaticBatching(const ChannelAssigns& channels, int topology)
{
    if (!m_Threaded)
        return Real().BeginStaticBatching(channels, topology);
    WriteCommand(GfxCommandId::BeginStaticBatching, GfxCmd::StaticBatchBegin{channels, topology});
    return true;
}

// The record carries the index pointer and count; no index bytes are written after it. The array
// must therefore stay readable and unchanged until the render side has handled the command.
void GfxDeviceClient::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const SubMesh& subMesh,
                                      const uint16_t* indices, uint32_t indexCount)
{
    if (!m_Threaded)
        return Real().StaticBatchMesh(firstVertex, vertexCount, subMesh, indices, indexCount);
    // The range is left empty here and filled by the raw copy below, which takes the leading bytes
    // of SubMesh. That ties the two layouts together: inserting or reordering fields at the start
    // of SubMesh changes what the render side reads, without a compile error.
    GfxCmd::StaticBatchMesh record{firstVertex, vertexCount, {}, indices, indexCount};
    // A sub-mesh record starts with its first byte, index count and topology.
    std::memcpy(&record.range, static_cast<const void*>(&subMesh), sizeof record.range);
    WriteCommand(GfxCommandId::StaticBatchMesh, record);
}

// Closes the run opened by BeginStaticBatching. The matrix is copied into the record by value, so
// the caller's matrix may change afterwards, while the buffer is named through its cell.
void GfxDeviceClient::EndStaticBatching(VBO& vbo, const Matrix4x4f& matrix, int transformType)
{
    if (!m_Threaded)
        return Real().EndStaticBatching(vbo, matrix, transformType);
    GfxCmd::StaticBatchEnd record{LinkOf(&vbo), {}, transformType};
    CopyMatrixInto(record.matrix, matrix);
    WriteCommand(GfxCommandId::EndStaticBatching, record);
    // Neither the begin nor the mesh commands call Submit, so this one hands over the whole batch.
    Submit();
}

// Like BeginStaticBatching, it answers true when threaded without hearing from the real device.
// The vertex and index counts go with the opening record, ahead of the meshes.
bool GfxDeviceClient::BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t vertexCount,
                                           uint32_t indexCount, int topology)
{
    if (!m_Threaded)
        return Real().BeginDynamicBatching(channels, channelMask, vertexCount, indexCount, topology);
    WriteCommand(GfxCommandId::BeginDynamicBatching,
                 GfxCmd::DynamicBatchBegin{channels, channelMask, vertexCount, indexCount, topology});
    return true;
}

void GfxDeviceClient::DynamicBatchMesh(const Matrix4x4f& matrix, const SourceVertexData& vertices, uint32_t firstVertex,
                                       uint32_t vertexCount, const uint16_t* indices, uint32_t firstIndexByte,
                                       uint32_t indexCount)
{
    if (!m_Threaded)
        return Real().DynamicBatchMesh(matrix, vertices, firstVertex, vertexCount, indices, firstIndexByte, indexCount);
    // The matrix slot starts empty because an array cannot be initialised from a Matrix4x4f;
    // CopyMatrixInto fills it before the record is written. The index array is passed by pointer,
    // as in StaticBatchMesh.
    GfxCmd::DynamicBatchMesh record{{}, vertices, firstVertex, vertexCount, indices, firstIndexByte, indexCount};
    CopyMatrixInto(record.matrix, matrix);
    WriteCommand(GfxCommandId::DynamicBatchMesh, record);
    Submit();
}

void GfxDeviceClient::EndDynamicBatching(int transformType)
{
    if (!m_Threaded)
        return Real().EndDynamicBatching(transformType);
    WriteCommand(GfxCommandId::EndDynamicBatching, int32_t(transformType));
    Submit();
}

// Records one sprite with an optional transform. The threaded path returns 0 whatever the render
// side later does, so callers cannot read a result from it.
int GfxDeviceClient::DynamicBatchSprite(const Matrix4x4f* matrix, const void* vertices, uint32_t vertexCount,
                                        const uint16_t* indices, uint32_t indexCount, uint32_t color)
{
    if (!m_Threaded)
        return Real().DynamicBatchSprite(matrix, vertices, vertexCount, indices, indexCount, color);
    // The last field notes whether a matrix was given. The record has a fixed size, so the matrix
    // slot is filled even for null, with a default-constructed matrix, and the reader has to test
    // the flag to tell the two cases apart.
    GfxCmd::DynamicBatchSprite record{{}, vertices, vertexCount, indices, indexCount, color, matrix != nullptr};
    CopyMatrixInto(record.matrix, matrix ? *matrix : Matrix4x4f());
    WriteCommand(GfxCommandId::DynamicBatchSprite, record);
    Submit();
    return 0;
}

// Sprites keep their array order in the command stream, and each one is submitted by
// DynamicBatchSprite itself. A count of zero or less records nothing and still returns 0.
int GfxDeviceClient::DynamicBatchSprites(const SpriteBatchEntry* sprites, int count)
{
    if (!m_Threaded)
        return Real().DynamicBatchSprites(sprites, count);
    // Recorded sprite by sprite: the worker replays the run through the same command.
    for (int i = 0; i < count; ++i)
        DynamicBatchSprite(sprites[i].matrix, sprites[i].vertices, sprites[i].vertexCount, sprites[i].indices,
                           sprites[i].indexCount, sprites[i].color);
    return 0;
}

void GfxDeviceClient::AddBatchingStats(int triangles, int vertices, int drawCalls)
{
    if (!m_Threaded)
        return Real().AddBatchingStats(triangles, vertices, drawCalls);
    WriteCommand(GfxCommandId::AddBatchingStats, GfxCmd::BatchingStats{triangles, vertices, drawCalls});
}

// GPU skinning: the client wraps the real device's infos.

GPUSkinningInfo* GfxDeviceClient::CreateGPUSkinningInfo()
{
    GPUSkinningInfo* real = Real().CreateGPUSkinningInfo();
    // A null from the real device is passed on as null rather than wrapped, so callers can test
    // the result in the usual way.
    return real ? new ClientGPUSkinningInfo(real) : nullptr;
}

void GfxDeviceClient::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    auto* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    // Deleting null is allowed and does nothing, which matches the null CreateGPUSkinningInfo can
    // return.
    if (!wrapper)
        return;
    if (m_Threaded)
    {
        // The command names the real info, not the wrapper. That is why the wrapper can be deleted
        // below at once, while the real info lives on until the render side runs the command.
        WriteCommand(GfxCommandId::DeleteGPUSkinningInfo, wrapper->GetRealInfo());
        Submit();
    }
    else
        Real().DeleteGPUSkinningInfo(wrapper->GetRealInfo());
    delete wrapper;
}

void GfxDeviceClient::SkinOnGPU(GPUSkinningInfo* info, bool lastThisFrame)
{
    auto* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    if (!m_Threaded)
    {
        // The wrapper remembers the destination buffer; on this path the real info receives it
        // only here, so this must come before the SkinOnGPU call.
        wrapper->GetRealInfo()->SetDestVBO(wrapper->GetDestVBO());
        return Real().SkinOnGPU(wrapper->GetRealInfo(), lastThisFrame);
    }
    // The destination goes along as a cell in the same command instead of being set on the real
    // info, which the render side may be using for earlier commands. The flag byte follows the
    // record and must be read in that order.
    WriteCommand(GfxCommandId::SkinOnGPU, GfxCmd::SkinOnGPU{wrapper->GetRealInfo(), LinkOf(wrapper->GetDestVBO())});
    WriteFlagByte(lastThisFrame);
    Submit();
}

void GfxDeviceClient::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertexData, const void* boneWeights,
                                           bool dirty)
{
    auto* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    if (!m_Threaded)
        return Real().UpdateSkinSourceData(wrapper->GetRealInfo(), vertexData, boneWeights, dirty);
    // The record holds the two source pointers, not their data, which is why this method waits at
    // the end. UpdateSkinBonePoses, which puts its data into the stream, does not wait.
    WriteCommand(GfxCommandId::UpdateSkinSourceData,
                 GfxCmd::SkinSourceData{wrapper->GetRealInfo(), vertexData, boneWeights});
    WriteFlagByte(dirty);
    Submit();
    // The caller's data must have been read before it returns.
    WaitOnCPUFence(InsertCPUFence());
}

void GfxDeviceClient::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses)
{
    auto* wrapper = static_cast<ClientGPUSkinningInfo*>(info);
    if (!m_Threaded)
        return Real().UpdateSkinBonePoses(wrapper->GetRealInfo(), boneCount, poses);
    // A negative bone count becomes 0 bytes instead of wrapping to a huge unsigned size. If a
    // matrix is just its 16 floats, 30 bones need 30 * 64 = 1920 bytes.
    const uint32_t bytes = static_cast<uint32_t>(std::max(boneCount, 0)) * uint32_t(sizeof(Matrix4x4f));
    // Checked before the command id is written: giving up after it would leave a command without
    // its poses in the stream, and the reader would take the next command's bytes for them.
    if (!CanWriteBlock(bytes, "UpdateSkinBonePoses"))
        return;
    WriteCommand(GfxCommandId::UpdateSkinBonePoses, GfxCmd::SkinBonePoses{wrapper->GetRealInfo(), boneCount});
    WriteBytes(poses, bytes, 4);
    Submit();
}

// Render surfaces and targets.

RenderSurfaceBase* GfxDeviceClient::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                             int depth, int dimension, int format, uint32_t createFlags)
{
    // The caller gets this record at once in both modes. It stands for the surface everywhere in
    // the client, while its real field leads to the device's own surface.
    auto* record = new ClientDeviceRenderSurface;
    record->width = width;
    record->height = height;
    record->samples = 1;
    record->isColor = 1;
    if (!m_Serialize)
        record->real =
            Real().CreateRenderColorSurface(texture, width, height, samples, depth, dimension, format, createFlags);
    else
    {
        // The real surface does not exist yet, so real is not set here; the command carries the
        // record's address instead. Later commands name the same record, and their place in the
        // stream keeps them behind its creation. The creation arguments follow the record pointer
        // and must be read in that order.
        WriteCommand(GfxCommandId::CreateRenderColorSurface, record);
        Write(
            GfxCmd::ColorSurfaceArgs{int32_t(texture), width, height, samples, depth, dimension, format, createFlags});
    }
    return record;
}

RenderSurfaceBase* GfxDeviceClient::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                             int dimension, int depthFormat, uint32_t createFlags)
{
    // Follows CreateRenderColorSurface, but stores the depth format in the record instead of
    // marking it as colour.
    auto* record = new ClientDeviceRenderSurface;
    record->width = width;
    record->height = height;
    record->samples = 1;
    record->depthFormat = depthFormat;
    if (!m_Serialize)
        record->real =
            Real().CreateRenderDepthSurface(texture, width, height, samples, dimension, depthFormat, createFlags);
    else
    {
        WriteCommand(GfxCommandId::CreateRenderDepthSurface, record);
        Write(GfxCmd::DepthSurfaceArgs{int32_t(texture), width, height, samples, dimension, depthFormat, createFlags});
    }
    return record;
}

void GfxDeviceClient::DestroyRenderSurface(RenderSurfaceBase* surface)
{
    ClientDeviceRenderSurface* record = AsClientSurface(surface);
    // The back-buffer records live as long as the client.
    if (!record || record == &m_BackBufferColorRecord || record == &m_BackBufferDepthRecord)
        return;
    // All slots are searched because nothing stops the same record from being bound in several. A
    // slot left pointing at it would be written to by the next SwitchRenderTargets, which updates
    // the contents state of the old targets.
    for (ClientDeviceRenderSurface*& active : m_ActiveColorSurfaces)
        if (active == record)
            active = nullptr;
    if (m_ActiveDepthSurface == record)
        m_ActiveDepthSurface = nullptr;
    if (m_Serialize)
    {
        // The queued command still refers to the record, so it is not deleted on this path. The
        // caller must treat its pointer as gone in either mode.
        WriteCommand(GfxCommandId::DestroyRenderSurface, record);
        return;
    }
    // The real surface can be null here, for instance when the device failed to create it; the
    // record is freed all the same.
    if (record->real)
        Real().DestroyRenderSurface(record->real);
    delete record;
}

// Updates the client's own view of the bound targets: contents states, active slots and target
// size. It touches neither the device nor the stream, so both SetRenderTargets variants call it
// first, and WriteRenderTargets then reads the slots it has filled.
void GfxDeviceClient::SwitchRenderTargets(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth)
{
    RUVOV_ASSERT(count >= 0 && count <= kGfxMaxRenderTargets);
    // Must run before the slots are overwritten, since it needs the outgoing surfaces. They are
    // compared slot by slot: going from two colour targets to one, slot 1 fails i < count, so its
    // surface becomes Kept. A surface marked NotNeeded stays so, which preserves an earlier
    // discard.
    for (int i = 0; i < kGfxMaxRenderTargets; ++i)
    {
        ClientDeviceRenderSurface* old = m_ActiveColorSurfaces[i];
        const bool stays = i < count && colors[i] == old;
        if (old && !stays && old->contents != kSurfaceContentsNotNeeded)
            old->contents = kSurfaceContentsKept;
    }
    if (m_ActiveDepthSurface && m_ActiveDepthSurface != depth &&
        m_ActiveDepthSurface->contents != kSurfaceContentsNotNeeded)
        m_ActiveDepthSurface->contents = kSurfaceContentsKept;
    // Slots from count upwards are set to null, so no target of a wider earlier set remains. The
    // colors array is read only below count, so it may be that short.
    for (int i = 0; i < kGfxMaxRenderTargets; ++i)
        m_ActiveColorSurfaces[i] = i < count ? AsClientSurface(colors[i]) : nullptr;
    m_ActiveColorCount = count;
    m_ActiveDepthSurface = AsClientSurface(depth);

    ClientDeviceRenderSurface* first = m_ActiveColorSurfaces[0];
    // An empty first slot means the back buffer, just as an explicit back-buffer record does. Both
    // take the back buffer's size and skip the comparison with the depth surface.
    if (!first || first->isBackBuffer)
    {
        m_TargetWidth = m_BackBufferWidth;
        m_TargetHeight = m_BackBufferHeight;
        return;
    }
    // A mismatch is reported but does not stop the switch. With a 1024x512 colour and a 512x512
    // depth surface, the error is logged and the target size becomes 1024x512, from the colour
    // surface.
    if (depth && (depth->width != first->width || depth->height != first->height))
        ErrorString("Dimensions of color surface does not match dimensions of depth surface");
    m_TargetWidth = first->width;
    m_TargetHeight = first->height;
}

// Writes only the payload, so the caller must have written the command id just before. The
// surfaces come from the active slots, not from arguments, so SwitchRenderTargets has to run
// first; count must be the value given to it.
void GfxDeviceClient::WriteRenderTargets(int count, int mipLevel, int face)
{
    GfxCmd::RenderTargets record{};
    // Copies the whole array whatever count says, which keeps the record's size fixed. Unused
    // slots are already null.
    std::copy(std::begin(m_ActiveColorSurfaces), std::end(m_ActiveColorSurfaces), record.colors);
    record.depth = m_ActiveDepthSurface;
    record.count = count;
    record.mipLevel = mipLevel;
    record.face = face;
    Write(record);
}

void GfxDeviceClient::SetRenderTargets(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth, int mipLevel,
                                       int face)
{
    SwitchRenderTargets(count, colors, depth);
    if (m_Serialize)
    {
        WriteCommand(GfxCommandId::SetRenderTargets);
        // Client records are sent rather than real surfaces, because the real ones may still be
        // waiting to be created further up the stream.
        WriteRenderTargets(count, mipLevel, face);
        Submit();
        return;
    }
    RenderSurfaceBase* real[kGfxMaxRenderTargets] = {};
    // A colour or depth surface without a real counterpart is replaced by the device's back-buffer
    // surface, so null from the caller selects the back buffer. Entries from count upwards stay
    // null.
    for (int i = 0; i < count; ++i)
        real[i] = RealSurface(colors[i]) ? RealSurface(colors[i]) : Real().GetBackBufferColorSurface();
    RenderSurfaceBase* realDepth = RealSurface(depth) ? RealSurface(depth) : Real().GetBackBufferDepthSurface();
    Real().SetRenderTargets(count, real, realDepth, mipLevel, face);
}

void GfxDeviceClient::SetRenderTargetsWithFlags(int count, RenderSurfaceBase** colors, RenderSurfaceBase* depth,
                                                int mipLevel, int face, uint32_t flags)
{
    SwitchRenderTargets(count, colors, depth);
    if (m_Serialize)
    {
        // SetRenderTarget, without the final s, is the command with a flags word after the
        // payload; SetRenderTargets has none. Swapping the ids would leave the reader four bytes
        // out of step.
        WriteCommand(GfxCommandId::SetRenderTarget);
        WriteRenderTargets(count, mipLevel, face);
        Write(flags);
        Submit();
        return;
    }
    RenderSurfaceBase* real[kGfxMaxRenderTargets] = {};
    for (int i = 0; i < count; ++i)
        real[i] = RealSurface(colors[i]) ? RealSurface(colors[i]) : Real().GetBackBufferColorSurface();
    RenderSurfaceBase* realDepth = RealSurface(depth) ? RealSurface(depth) : Real().GetBackBufferDepthSurface();
    Real().SetRenderTargetsWithFlags(count, real, realDepth, mipLevel, face, flags);
}

void GfxDeviceClient::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (!m_Serialize)
        return Real().ResolveColorSurface(RealSurface(source), RealSurface(destination));
    // Source and destination are sent as client records, the first with the command and the second
    // straight after it.
    WriteCommand(GfxCommandId::ResolveColorSurface, AsClientSurface(source));
    Write(AsClientSurface(destination));
}

void GfxDeviceClient::DiscardContents(RenderSurfaceBase*& surface)
{
    ClientDeviceRenderSurface* record = AsClientSurface(surface);
    if (!record)
        return;
    // Marked at once on the calling thread in both modes, so that a following SwitchRenderTargets
    // leaves the surface as NotNeeded instead of turning it into Kept. A later draw sets it to
    // Drawn again.
    record->contents = kSurfaceContentsNotNeeded;
    if (!m_Serialize)
    {
        // The callee takes a reference to the pointer. Handing it a local means that whatever it
        // does to that pointer reaches neither the record nor the caller's variable.
        RenderSurfaceBase* real = record->real;
        return Real().DiscardContents(real);
    }
    WriteCommand(GfxCommandId::DiscardContents, record);
}

// Marks the bound targets as NotNeeded, so switching away before anything is drawn does not turn
// them into Kept. Once BeforeDrawCall has run they are Drawn, and the next switch keeps them.
void GfxDeviceClient::ForgetClearedActiveSurfaces()
{
    for (ClientDeviceRenderSurface* surface : m_ActiveColorSurfaces)
        if (surface)
            surface->contents = kSurfaceContentsNotNeeded;
    if (m_ActiveDepthSurface)
        m_ActiveDepthSurface->contents = kSurfaceContentsNotNeeded;
}

void GfxDeviceClient::ForgetClearedSurface(RenderSurfaceBase* surface)
{
    if (surface)
        AsClientSurface(surface)->contents = kSurfaceContentsNotNeeded;
}

void GfxDeviceClient::ResolveDepthIntoTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (!m_Serialize)
        return Real().ResolveDepthIntoTexture(RealSurface(color), RealSurface(depth));
    WriteCommand(GfxCommandId::ResolveDepthIntoTexture,
                 GfxCmd::SurfacePair{AsClientSurface(color), AsClientSurface(depth)});
}

// Returns the client's record, not the device's surface. An index out of range gives null, as does
// a slot with nothing bound.
RenderSurfaceBase* GfxDeviceClient::GetActiveRenderColorSurface(int index)
{
    return index >= 0 && index < kGfxMaxRenderTargets ? m_ActiveColorSurfaces[index] : nullptr;
}

// Answered directly on the calling thread in either mode, with no command and no wait. Without a
// real device the base class decides.
bool GfxDeviceClient::IsRenderTargetSizeSupported(int width, int height, int format)
{
    return m_RealDevice ? m_RealDevice->IsRenderTargetSizeSupported(width, height, format)
                        : GfxDevice::IsRenderTargetSizeSupported(width, height, format);
}

void GfxDeviceClient::SetSurfaceFlags(RenderSurfaceBase* surface, uint32_t value, uint32_t keepMask)
{
    if (!m_Serialize)
        return Real().SetSurfaceFlags(RealSurface(surface), value, keepMask);
    WriteCommand(GfxCommandId::SetRenderSurfaceOption,
                 GfxCmd::SurfaceOption{AsClientSurface(surface), value, keepMask});
}

// Operations only the real device answers, run while this thread owns it.

TextureHandle GfxDeviceClient::CreateExternalTextureFromNative(TextureHandle nativeTexture)
{
    // The real device may be called here only between acquire and release. The release is a plain
    // call, not a guard object, so an early return added in between would leave ownership held.
    // The answer is kept in a local so that it can be returned after the release. The methods
    // below follow the same pattern.
    AcquireThreadOwnership();
    const TextureHandle handle = Real().CreateExternalTextureFromNative(nativeTexture);
    ReleaseThreadOwnership();
    return handle;
}

void GfxDeviceClient::RegisterNativeTexture(TextureID texture, TextureHandle nativeTexture)
{
    AcquireThreadOwnership();
    Real().RegisterNativeTexture(texture, nativeTexture);
    ReleaseThreadOwnership();
}

void* GfxDeviceClient::SpareNativeQuery()
{
    AcquireThreadOwnership();
    void* answer = Real().SpareNativeQuery();
    ReleaseThreadOwnership();
    return answer;
}

TextureHandle GfxDeviceClient::GetNativeTexturePointer(TextureID texture)
{
    AcquireThreadOwnership();
    const TextureHandle handle = Real().GetNativeTexturePointer(texture);
    ReleaseThreadOwnership();
    return handle;
}

TextureHandle GfxDeviceClient::GetRegisteredNativeTexture(TextureID texture)
{
    AcquireThreadOwnership();
    const TextureHandle handle = Real().GetRegisteredNativeTexture(texture);
    ReleaseThreadOwnership();
    return handle;
}

// Texture uploads: the data follows the record as buffer data.

void GfxDeviceClient::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int dataSize, int width,
                                      int height, int format, int mipCount, uint32_t uploadFlags, int skipMipLevels,
                                      int usageMode, int colorSpace)
{
    if (!m_Serialize)
        return Real().UploadTexture2D(texture, dimension, data, dataSize, width, height, format, mipCount, uploadFlags,
                                      skipMipLevels, usageMode, colorSpace);
    SetRecordFailed();
    // The fixed record goes first and the pixel data must come directly after it, because the
    // reader takes the length from dataSize. Both have to use the same value; the other texture
    // uploads are built the same way.
    WriteCommand(GfxCommandId::UploadTexture2D,
                 GfxCmd::UploadTexture2D{int32_t(texture), dimension, dataSize, width, height, format, mipCount,
                                         uploadFlags, skipMipLevels, usageMode, colorSpace});
    WriteBufferData(data, dataSize);
}

void GfxDeviceClient::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int dataSize, int mipLevel, int x,
                                             int y, int width, int height, int format, int colorSpace)
{
    if (!m_Serialize)
        return Real().UploadTextureSubData2D(texture, data, dataSize, mipLevel, x, y, width, height, format,
                                             colorSpace);
    SetRecordFailed();
    WriteCommand(
        GfxCommandId::UploadTextureSubData2D,
        GfxCmd::UploadTextureSubData2D{int32_t(texture), dataSize, mipLevel, x, y, width, height, format, colorSpace});
    WriteBufferData(data, dataSize);
}

void GfxDeviceClient::UploadTextureCube(TextureID texture, const uint8_t* data, int dataSize, int faceDataSize,
                                        int size, int format, int mipCount, uint32_t uploadFlags, int colorSpace)
{
    if (!m_Serialize)
        return Real().UploadTextureCube(texture, data, dataSize, faceDataSize, size, format, mipCount, uploadFlags,
                                        colorSpace);
    SetRecordFailed();
    // Here dataSize is the length of the block that follows, for all the data sent, while
    // faceDataSize is passed along only as a parameter.
    WriteCommand(GfxCommandId::UploadTextureCube,
                 GfxCmd::UploadTextureCube{int32_t(texture), dataSize, faceDataSize, size, format, mipCount,
                                           uploadFlags, colorSpace});
    WriteBufferData(data, dataSize);
}

void GfxDeviceClient::UploadTexture3D(TextureID texture, const uint8_t* data, int dataSize, int width, int height,
                                      int depth, int format, int mipCount, uint32_t uploadFlags)
{
    if (!m_Serialize)
        return Real().UploadTexture3D(texture, data, dataSize, width, height, depth, format, mipCount, uploadFlags);
    SetRecordFailed();
    WriteCommand(GfxCommandId::UploadTexture3D, GfxCmd::UploadTexture3D{int32_t(texture), dataSize, width, height,
                                                                        depth, format, mipCount, uploadFlags});
    WriteBufferData(data, dataSize);
}

void GfxDeviceClient::DeleteTexture(TextureID texture)
{
    if (!m_Serialize)
        return Real().DeleteTexture(texture);
    WriteCommand(GfxCommandId::DeleteTexture, int32_t(texture));
}

std::pair<int, int> GfxDeviceClient::SpareTextureQuery(int a, int b, int c, int d, int e, int f)
{
    if (!m_Serialize)
        return Real().SpareTextureQuery(a, b, c, d, e, f);
    SetRecordFailed();
    // The command carries the address of this local array, so the method must not return before
    // the render side has finished; SubmitAndWait ensures that. If the command leaves the array
    // untouched, the answer is 1 and 1.
    int32_t answer[2] = {1, 1};
    WriteCommand(GfxCommandId::QueryValuePair, GfxCmd::QueryValuePair{{a, b, c, d, e, f}, answer});
    SubmitAndWait();
    return {answer[0], answer[1]};
}

void GfxDeviceClient::SpareTextureUpload(int a, int b, int c, int d, const void* data, int dataSize, int e)
{
    if (!m_Serialize)
        return Real().SpareTextureUpload(a, b, c, d, data, dataSize, e);
    SetRecordFailed();
    // A null pointer forces the size to 0 whatever the caller passed: null with dataSize 256 is
    // recorded as 0 and no data follows. The recorded size and the bytes written have to agree, or
    // the reader would take the next command for data.
    const int size = data ? dataSize : 0;
    WriteCommand(GfxCommandId::UploadTextureRegion, GfxCmd::UploadTextureRegion{{a, b, c, d}, size, e});
    if (size != 0)
        WriteBufferData(data, size);
}

// Immediate mode and read-back.

void GfxDeviceClient::ImmediateVertex(float x, float y, float z)
{
    if (!m_Serialize)
        return Real().ImmediateVertex(x, y, z);
    WriteCommandOf<GfxCmd::Vertex3>(GfxCommandId::ImmediateVertex, x, y, z);
    // The vertex submits, while normals, colours and texture coordinates only record. Those
    // written before it are handed over with it, in their original order, without a submit for
    // each attribute.
    Submit();
}

void GfxDeviceClient::ImmediateNormal(float x, float y, float z)
{
    if (!m_Serialize)
        return Real().ImmediateNormal(x, y, z);
    WriteCommandOf<GfxCmd::Vertex3>(GfxCommandId::ImmediateNormal, x, y, z);
}

void GfxDeviceClient::ImmediateColor(float r, float g, float b, float a)
{
    if (!m_Serialize)
        return Real().ImmediateColor(r, g, b, a);
    WriteCommandOf<GfxCmd::Vector4>(GfxCommandId::ImmediateColor, r, g, b, a);
}

void GfxDeviceClient::ImmediateTexCoordAll(float x, float y, float z)
{
    if (!m_Serialize)
        return Real().ImmediateTexCoordAll(x, y, z);
    WriteCommandOf<GfxCmd::Vertex3>(GfxCommandId::ImmediateTexCoordAll, x, y, z);
}

void GfxDeviceClient::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (!m_Serialize)
        return Real().ImmediateTexCoord(unit, x, y, z);
    WriteCommandOf<GfxCmd::TexCoord>(GfxCommandId::ImmediateTexCoord, int32_t(unit), x, y, z);
}

void GfxDeviceClient::ImmediateBegin(int topology)
{
    if (!m_Serialize)
        return Real().ImmediateBegin(topology);
    WriteCommand(GfxCommandId::ImmediateBegin, int32_t(topology));
    Submit();
}

void GfxDeviceClient::ImmediateEnd()
{
    // Called ahead of the mode check so that the bound surfaces count as drawn in both modes.
    BeforeDrawCall(true);
    if (!m_Serialize)
        return Real().ImmediateEnd();
    WriteCommand(GfxCommandId::ImmediateEnd);
    Submit();
}

bool GfxDeviceClient::CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba)
{
    if (!m_Serialize)
        return Real().CaptureScreenshot(x, y, width, height, rgba);
    // Both rgba and this local are written by the render side through pointers in the record, so
    // the wait is what keeps them valid. The answer starts at 0, so a command that sets nothing
    // reads as failure.
    uint8_t answer = 0;
    WriteCommand(GfxCommandId::CaptureScreenshot, GfxCmd::CaptureScreenshot{x, y, width, height, rgba, &answer});
    SubmitAndWait();
    return answer != 0;
}

bool GfxDeviceClient::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    if (!m_Serialize)
        return Real().ReadbackImage(image, x, y, width, height, destX, destY);
    uint8_t answer = 0;
    // The image is passed by address, so it too must outlive the command; the wait below covers it
    // together with the answer.
    WriteCommand(GfxCommandId::ReadbackImage,
                 GfxCmd::ReadbackImage{&image, x, y, width, height, destX, destY, &answer});
    SubmitAndWait();
    return answer != 0;
}

void GfxDeviceClient::GrabIntoRenderTexture(RenderSurfaceBase* color, RenderSurfaceBase* depth, int x, int y, int width,
                                            int height)
{
    if (!m_Serialize)
        return Real().GrabIntoRenderTexture(RealSurface(color), RealSurface(depth), x, y, width, height);
    WriteCommand(GfxCommandId::GrabIntoRenderTexture,
                 GfxCmd::GrabIntoRenderTexture{AsClientSurface(color), AsClientSurface(depth), x, y, width, height});
    Submit();
}

// Marks the surfaces in the first m_ActiveColorCount slots and the depth surface as Drawn, which
// replaces NotNeeded. SwitchRenderTargets later turns Drawn into Kept. The bool argument has no
// effect here.
void GfxDeviceClient::BeforeDrawCall(bool)
{
    for (int i = 0; i < m_ActiveColorCount; ++i)
        if (ClientDeviceRenderSurface* surface = m_ActiveColorSurfaces[i])
            surface->contents = kSurfaceContentsDrawn;
    if (m_ActiveDepthSurface)
        m_ActiveDepthSurface->contents = kSurfaceContentsDrawn;
}

void GfxDeviceClient::SpareSyncCommand(int value)
{
    if (!m_Serialize)
        return Real().SpareSyncCommand(value);
    WriteCommand(GfxCommandId::SyncWithValue, int32_t(value));
    // Blocks until the render side has caught up, unlike most commands here, which only record or
    // submit.
    SubmitAndWait();
}

// Only an OpenGL ES 2.0 device is asked for its format. Any other renderer, or no device yet,
// gives 0.
int GfxDeviceClient::GetDefaultRTFormat() const
{
    if (!m_RealDevice || m_RealDevice->GetRenderer() != kGfxRendererOpenGLES20)
        return 0;
    return m_RealDevice->GetDefaultRTFormat();
}

// Returns format 2 except on an OpenGL ES 2.0 device whose capabilities lack it, where the
// ordinary default is used instead. The table index and the returned number are the same format
// value, so they must be changed together.
int GfxDeviceClient::GetDefaultHDRRTFormat() const
{
    if (m_RealDevice && m_RealDevice->GetRenderer() == kGfxRendererOpenGLES20 &&
        !GetGraphicsCaps().supportsRenderTextureFormat[2])
        return GetDefaultRTFormat();
    return 2;
}

void GfxDeviceClient::SendPluginEvent(int eventID)
{
    if (!m_Serialize)
        return Real().SendPluginEvent(eventID);
    WriteCommand(GfxCommandId::RunRenderCallbacks, int32_t(eventID));
}

// Compute and stereo: carried for the devices; none of ours does anything.

void GfxDeviceClient::SetComputeBufferData(uintptr_t buffer, const void* data, int size)
{
    if (!m_Serialize)
        return Real().SetComputeBufferData(buffer, data, size);
    SetRecordFailed();
    WriteCommand(GfxCommandId::SetComputeBufferData, buffer);
    Write(int32_t(size));
    // A negative size streams nothing. Without the clamp, -1 would convert to 4294967295 bytes.
    WriteStreamed(data, static_cast<uint32_t>(std::max(size, 0)));
}

void GfxDeviceClient::GetComputeBufferData(uintptr_t buffer, void* destination, int size)
{
    if (!m_Serialize)
        return Real().GetComputeBufferData(buffer, destination, size);
    WriteCommand(GfxCommandId::GetComputeBufferData, GfxCmd::ComputeBufferRead{buffer, size, destination});
    // The render side writes into the caller's memory, so the call may return only after that has
    // happened.
    SubmitAndWait();
}

void GfxDeviceClient::SpareComputeOperationA(int source, int destination, int offset)
{
    if (!m_Serialize)
        return Real().SpareComputeOperationA(source, destination, offset);
    // BatchingStats serves here as a plain record of three integers; its field names mean nothing
    // for this command. Operations I, J and K reuse it in the same way, and E uses Rect for four.
    WriteCommand(GfxCommandId::CopyBetweenComputeBuffers, GfxCmd::BatchingStats{source, destination, offset});
}

void GfxDeviceClient::SpareComputeOperationB(int index, int texture)
{
    if (!m_Serialize)
        return Real().SpareComputeOperationB(index, texture);
    WriteCommand(GfxCommandId::SetComputeTextureTarget, int32_t(index));
    Write(int32_t(texture));
}

void GfxDeviceClient::SpareComputeOperationC(int index, int buffer)
{
    if (!m_Serialize)
        return Real().SpareComputeOperationC(index, buffer);
    WriteCommand(GfxCommandId::SetComputeBufferTarget, int32_t(index));
    Write(int32_t(buffer));
}

void GfxDeviceClient::SpareComputeOperationD()
{
    if (!m_Serialize)
        return Real().SpareComputeOperationD();
    WriteCommand(GfxCommandId::ClearComputeTargets);
}

ComputeProgramHandle GfxDeviceClient::CreateComputeProgram(const uint8_t* code, size_t size)
{
    // The handle given out is the address of this heap cell, and the cell holds the device's own
    // handle. It can therefore be returned before the program exists, with the cell at 0 until
    // then. Code must never pass it to the real device without reading through it.
    auto* cell = new uintptr_t(0);
    if (!m_Serialize)
    {
        *cell = Real().CreateComputeProgram(code, size);
        return reinterpret_cast<ComputeProgramHandle>(cell);
    }
    SetRecordFailed();
    WriteCommand(GfxCommandId::CreateComputeProgram, GfxCmd::ComputeProgram{cell, int32_t(size)});
    WriteStreamed(code, static_cast<uint32_t>(size));
    return reinterpret_cast<ComputeProgramHandle>(cell);
}

void GfxDeviceClient::DestroyComputeProgram(ComputeProgramHandle& handle)
{
    auto* cell = reinterpret_cast<uintptr_t*>(handle);
    // Cleared before any return, so the caller's handle is 0 on each path and a second call does
    // nothing.
    handle = 0;
    if (!cell)
        return;
    if (m_Serialize)
    {
        // The command needs the cell to find the real program, so it is not freed on this path.
        WriteCommand(GfxCommandId::DestroyComputeProgram, cell);
        return;
    }
    Real().DestroyComputeProgram(*cell);
    delete cell;
}

void GfxDeviceClient::CreateComputeConstantBuffers(unsigned count, const uint32_t* sizes, uintptr_t* outCells)
{
    // The local arrays hold 16 entries, so a larger count would run past them.
    RUVOV_ASSERT(count <= 16);
    uintptr_t* cells[16] = {};
    for (unsigned i = 0; i < count; ++i)
    {
        // Each cell has two words: the real handle, 0 for now, and the requested size. Sizes 64
        // and 256 give {0, 64} and {0, 256}. Because the size sits in the cell, the recorded
        // command sends only the count and the cell addresses.
        cells[i] = new uintptr_t[2]{0, sizes[i]};
        outCells[i] = reinterpret_cast<uintptr_t>(cells[i]);
    }
    if (!m_Serialize)
    {
        // The device fills a separate array because its handles belong in word 0 of each cell,
        // while outCells must go on holding the cell addresses.
        uintptr_t handles[16] = {};
        Real().CreateComputeConstantBuffers(count, sizes, handles);
        for (unsigned i = 0; i < count; ++i)
            cells[i][0] = handles[i];
        return;
    }
    WriteCommand(GfxCommandId::CreateComputeConstantBuffers, int32_t(count));
    for (unsigned i = 0; i < count; ++i)
        Write(cells[i]);
}

void GfxDeviceClient::DestroyComputeConstantBuffers(unsigned count, uintptr_t* cells)
{
    RUVOV_ASSERT(count <= 16);
    if (m_Serialize)
    {
        WriteCommand(GfxCommandId::DestroyComputeConstantBuffers, int32_t(count));
        // Zero entries are sent as null pointers and still counted, so the number of pointers
        // always matches the count in the command.
        for (unsigned i = 0; i < count; ++i)
            Write(reinterpret_cast<uintptr_t*>(cells[i]));
    }
    else
    {
        uintptr_t handles[16] = {};
        // Word 0 is read before the cells are freed below. An empty entry gives handle 0, and
        // delete[] accepts its null pointer. The array form is required because the cells were
        // allocated as arrays of two.
        for (unsigned i = 0; i < count; ++i)
            handles[i] = cells[i] ? reinterpret_cast<uintptr_t*>(cells[i])[0] : 0;
        Real().DestroyComputeConstantBuffers(count, handles);
        for (unsigned i = 0; i < count; ++i)
            delete[] reinterpret_cast<uintptr_t*>(cells[i]);
    }
    // Clears the caller's entries in both modes, so they no longer name cells that are freed or
    // handed over.
    std::fill(cells, cells + count, uintptr_t(0));
}

void GfxDeviceClient::SpareComputeOperationE(int buffer, int a, int b, int c)
{
    if (!m_Serialize)
        return Real().SpareComputeOperationE(buffer, a, b, c);
    WriteCommand(GfxCommandId::CreateComputeBuffer, GfxCmd::Rect{buffer, a, b, c});
}

void GfxDeviceClient::SpareComputeOperationF(uintptr_t buffer)
{
    // A zero buffer is ignored before the mode check, so neither the device nor the stream sees
    // it.
    if (buffer == 0)
        return;
    if (!m_Serialize)
        return Real().SpareComputeOperationF(buffer);
    WriteCommand(GfxCommandId::DestroyComputeBuffer, buffer);
}

void GfxDeviceClient::SpareComputeOperationI(ComputeProgramHandle program, int x, int y, int z)
{
    auto* cell = reinterpret_cast<uintptr_t*>(program);
    if (!cell)
        return;
    if (!m_Serialize)
        return Real().SpareComputeOperationI(*cell, x, y, z);
    // The cell is sent rather than its value: when the program was created just before, the handle
    // may still be 0 at this point, and it is to be read when the command runs.
    WriteCommand(GfxCommandId::DispatchComputeProgram, cell);
    Write(GfxCmd::BatchingStats{x, y, z});
}

void GfxDeviceClient::SpareComputeOperationJ(int a, int b, int c)
{
    if (!m_Serialize)
        return Real().SpareComputeOperationJ(a, b, c);
    WriteCommand(GfxCommandId::DrawGeneratedGeometry, GfxCmd::BatchingStats{a, b, c});
}

void GfxDeviceClient::SpareComputeOperationK(int a, int b, int c)
{
    if (!m_Serialize)
        return Real().SpareComputeOperationK(a, b, c);
    WriteCommand(GfxCommandId::DrawGeneratedGeometryIndirect, GfxCmd::BatchingStats{a, b, c});
}

void GfxDeviceClient::SetStereoActiveEye(int eye)
{
    if (!m_Serialize)
        return Real().SetStereoActiveEye(eye);
    WriteCommand(GfxCommandId::SetStereoTarget, int32_t(eye));
}

// Returns 1 in both modes; the real device's own answer is dropped on the direct path, so callers
// cannot tell the modes apart by the result.
int GfxDeviceClient::SpareCameraTargetHook(RenderTexture* texture)
{
    if (!m_Serialize)
    {
        Real().SpareCameraTargetHook(texture);
        return 1;
    }
    WriteCommand(GfxCommandId::ApplyCameraSetting, texture);
    Submit();
    return 1;
}
