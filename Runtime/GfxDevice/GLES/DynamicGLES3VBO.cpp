/*
 * Carries one short-lived chunk of vertices and indices at a time to an OpenGL ES 3.0 draw.
 * AcquireChunk hands out memory to write, either a mapped pool buffer or a staging vector;
 * CommitChunk clamps the counts, then flushes and unmaps, or uploads staging that is large enough;
 * DrawCommittedChunk turns the recorded mode, channel mask and stride into attributes and a draw
 * call. The calls must come in that order. Vertices and indices choose their path separately, so a
 * chunk may mix a GL buffer with client memory.
 */
#include "Runtime/GfxDevice/GLES/DynamicGLES3VBO.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/VertexAttributeSetupGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>

namespace
{
// In bytes. AcquireChunk compares it with the reserved size rounded up to 64, CommitChunk with the
// exact size used: 970 reserved bytes count as 1024 and reach the threshold, while 970 staged
// bytes stay in client memory.
constexpr uint32_t kBufferThreshold = 1024;
} // namespace

// Modes 1 and 2 count from the vertices, the other known modes from the indices. 8 vertices give 6
// triangles in mode 1 and 4 in mode 2; 12 indices give 4 triangles in mode 0 and 10 in mode 3.
ChunkDrawGLES GetChunkDrawGLES(int renderMode, uint32_t vertexCount, uint32_t indexCount)
{
    switch (renderMode)
    {
    case 0:
    case 6: return {GL_TRIANGLES, kPrimitiveTriangles, indexCount / 3};
    // The counts are unsigned, so without the test a strip of one vertex would report 4294967295
    // triangles.
    case 1: return {GL_TRIANGLE_STRIP, kPrimitiveTriangleStrip, vertexCount >= 2 ? vertexCount - 2 : 0};
    case 2: return {GL_TRIANGLES, kPrimitiveTriangles, vertexCount / 2};
    case 3: return {GL_TRIANGLE_STRIP, kPrimitiveTriangleStrip, indexCount >= 2 ? indexCount - 2 : 0};
    case 4: return {GL_LINES, kPrimitiveLines, indexCount / 2};
    case 5: return {GL_POINTS, kPrimitivePoints, indexCount};
    default: return {};
    }
}

// Quad 1 starts at vertex 4 and gets 5, 6, 4, 6, 7, 4. With 16-bit indices, 16384 quads (last
// vertex 65535) are the most a list can address before the values wrap to 0.
void FillQuadIndicesGLES(uint16_t* indices, uint32_t quadCount)
{
    for (uint32_t quad = 0; quad < quadCount; ++quad)
    {
        const uint16_t v = static_cast<uint16_t>(quad * 4);
        uint16_t* out = indices + quad * 6;
        out[0] = v + 1;
        out[1] = v + 2;
        out[2] = v;
        out[3] = v + 2;
        out[4] = v + 3;
        out[5] = v;
    }
}

DynamicGLES3VBO::~DynamicGLES3VBO()
{
    ReleaseChunkBuffers();
    if (m_QuadIndices)
        m_QuadIndices->Release();
}

void DynamicGLES3VBO::ReleaseChunkBuffers()
{
    if (m_VertexBuffer)
        m_VertexBuffer->Release();
    if (m_IndexBuffer)
        m_IndexBuffer->Release();
    // Null is what tells the later steps that the data lives in staging, and it keeps a second
    // call from releasing twice.
    m_VertexBuffer = m_IndexBuffer = nullptr;
}

// The buffers of a chunk that could not be had: one that was mapped is
// unmapped (GL draws from no mapped buffer), both go back to the pool.
void DynamicGLES3VBO::AbandonChunkBuffers(bool verticesMapped, bool indicesMapped)
{
    if (m_VertexBuffer && verticesMapped)
        m_VertexBuffer->Unmap();
    if (m_IndexBuffer && indicesMapped)
        m_IndexBuffer->Unmap();
    ReleaseChunkBuffers();
    m_VertexStaging.clear();
    m_IndexStaging.clear();
}

// After a context loss the held buffers' names are gone with it: they are
// dropped, not handed back to the pool.
void DynamicGLES3VBO::ResetDeviceBuffers()
{
    for (DataBufferGLES30** buffer : {&m_VertexBuffer, &m_IndexBuffer, &m_QuadIndices})
        DropDataBufferWithoutGL(*buffer);
    // With no vertices on record DrawCommittedChunk returns at once, so a chunk committed before
    // the loss is not drawn.
    m_ChunkVertexCount = m_ChunkIndexCount = 0;
}

bool DynamicGLES3VBO::AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                                   void** outVertices, void** outIndices)
{
    ReleaseChunkBuffers();
    // Cleared before anything can fail: after a refused acquire, CommitChunk sees stride 0 and
    // DrawCommittedChunk sees no vertices.
    m_ChunkVertexCount = m_ChunkIndexCount = 0;
    m_ChunkRenderMode = 0;
    m_ChunkChannelMask = m_ChunkStride = 0;
    m_VertexStaging.clear();
    m_IndexStaging.clear();

    const uint32_t stride = GetDefaultVertexStride(channelMask);
    // Ten vertices of 24 bytes take 240 bytes and reserve 256. CommitChunk rounds the used size up
    // to 64 in the same way, and this leaves room for it.
    const uint32_t vertexBytes = AlignUp(stride * maxVertices, 64);
    const uint32_t indexBytes = AlignUp(2 * maxIndices, 64);
    const GraphicsCapsGLES& caps = GetGraphicsCaps().gles;
    const bool mapping = caps.useMapBufferForUpdates && !caps.disableMappedDynamicChunks;
    // Small chunks stay in staging unless whole-buffer updates are on. A chunk without indices
    // acquires no index buffer either way.
    const bool vertexBuffer = mapping && (vertexBytes >= kBufferThreshold || caps.useWholeBufferUpdates);
    const bool indexBuffer =
        mapping && indexBytes != 0 && (indexBytes >= kBufferThreshold || caps.useWholeBufferUpdates);

    DataBufferPoolGLES30& pool = m_Pool;
    void* vertices = nullptr;
    void* indices = nullptr;
    if (vertexBuffer)
    {
        m_VertexBuffer = pool.Acquire(static_cast<int>(vertexBytes), kDataBufferDynamicVertices);
        if (m_VertexBuffer)
        {
            m_VertexBuffer->EnsureStorage(static_cast<int>(vertexBytes));
            vertices = m_VertexBuffer->Map(0, static_cast<int>(vertexBytes), kDataBufferMapWriteDiscardFlush);
        }
    }
    else if (vertexBytes != 0)
    {
        m_VertexStaging.resize(vertexBytes);
        vertices = m_VertexStaging.data();
    }
    if (indexBuffer)
    {
        m_IndexBuffer = pool.Acquire(static_cast<int>(indexBytes), kDataBufferDynamicIndices);
        if (m_IndexBuffer)
        {
            m_IndexBuffer->EnsureStorage(static_cast<int>(indexBytes));
            indices = m_IndexBuffer->Map(0, static_cast<int>(indexBytes), kDataBufferMapWriteDiscardFlush);
        }
    }
    else if (indexBytes != 0)
    {
        m_IndexStaging.resize(indexBytes / 2);
        indices = m_IndexStaging.data();
    }
    // A buffer that cannot be mapped (or staging that cannot be had) gives no
    // chunk: the caller skips its draw instead of writing through null.
    if ((vertexBytes != 0 && vertices == nullptr) || (indexBytes != 0 && indices == nullptr))
    {
        // The two pointers double as mapped flags, since one side may have been mapped before the
        // other failed.
        AbandonChunkBuffers(vertices != nullptr, indices != nullptr);
        if (outVertices)
            *outVertices = nullptr;
        if (outIndices)
            *outIndices = nullptr;
        return false;
    }
    if (outVertices)
        *outVertices = vertices;
    if (outIndices)
        *outIndices = indices;
    m_ChunkRenderMode = renderMode;
    m_ChunkChannelMask = channelMask;
    m_ChunkStride = stride;
    m_ChunkOutstanding = true;
    return true;
}

// The limit is the bytes reserved, not the counts asked for: 20 staged vertices of 12 bytes
// reserve 256 bytes, which admits 21. Stride 0, left by a refused acquire, gives 0 vertices
// instead of a division by zero.
void DynamicGLES3VBO::CommitChunk(uint32_t vertexCount, uint32_t indexCount)
{
    m_ChunkOutstanding = false;
    DataBufferPoolGLES30& pool = m_Pool;
    // Never past what the chunk reserved.
    vertexCount = m_ChunkStride ? std::min<uint32_t>(vertexCount, (m_VertexBuffer ? m_VertexBuffer->GetSize()
                                                                                    : m_VertexStaging.size()) /
                                                                      m_ChunkStride)
                                : 0;
    indexCount = std::min<uint32_t>(indexCount, m_IndexBuffer ? m_IndexBuffer->GetSize() / 2 : m_IndexStaging.size());
    const uint32_t vertexBytes = vertexCount * m_ChunkStride;
    const uint32_t alignedVertexBytes = std::min<uint32_t>(
        AlignUp(vertexBytes, 64), m_VertexBuffer ? m_VertexBuffer->GetSize() : m_VertexStaging.size());
    if (m_VertexBuffer)
    {
        // The flush has to come before the unmap, since GL accepts it only while the buffer is
        // mapped.
        m_VertexBuffer->FlushRange(0, static_cast<int>(alignedVertexBytes));
        m_VertexBuffer->Unmap();
    }
    else if (vertexBytes >= kBufferThreshold)
    {
        // Large staging moves to a pool buffer now that the used size is known. Below the
        // threshold m_VertexBuffer stays null and the draw reads the staging vector itself.
        m_VertexBuffer = pool.Acquire(static_cast<int>(alignedVertexBytes), kDataBufferDynamicVertices);
        m_VertexBuffer->EnsureStorage(static_cast<int>(alignedVertexBytes));
        m_VertexBuffer->UploadRange(0, static_cast<int>(alignedVertexBytes), m_VertexStaging.data());
    }
    const uint32_t indexBytes = indexCount * 2;
    const uint32_t alignedIndexBytes = std::min<uint32_t>(
        AlignUp(indexBytes, 64), m_IndexBuffer ? m_IndexBuffer->GetSize() : m_IndexStaging.size() * 2);
    if (m_IndexBuffer)
    {
        m_IndexBuffer->FlushRange(0, static_cast<int>(alignedIndexBytes));
        m_IndexBuffer->Unmap();
    }
    else if (indexBytes >= kBufferThreshold)
    {
        m_IndexBuffer = pool.Acquire(static_cast<int>(alignedIndexBytes), kDataBufferDynamicIndices);
        m_IndexBuffer->EnsureStorage(static_cast<int>(alignedIndexBytes));
        m_IndexBuffer->UploadRange(0, static_cast<int>(alignedIndexBytes), m_IndexStaging.data());
    }
    m_ChunkVertexCount = vertexCount;
    m_ChunkIndexCount = indexCount;
}

// The list for a few quads is the start of the list for more, so a buffer that is large enough is
// reused as it is. 40 vertices need 10 quads, which is 60 indices or 120 bytes.
DataBufferGLES30* DynamicGLES3VBO::QuadIndexBuffer(uint32_t vertexCount)
{
    const uint32_t quads = vertexCount / 4;
    const int bytes = static_cast<int>(quads * 12);
    if (m_QuadIndices && m_QuadIndices->GetSize() >= bytes)
        return m_QuadIndices;
    std::vector<uint16_t> list(quads * 6);
    FillQuadIndicesGLES(list.data(), quads);
    // Queued draws may still read a buffer in flight, so it is given back and another acquired
    // instead of being overwritten.
    if (m_QuadIndices && m_QuadIndices->IsInFlight())
    {
        m_QuadIndices->Release();
        m_QuadIndices = nullptr;
    }
    if (!m_QuadIndices)
        m_QuadIndices = m_Pool.Acquire(bytes, kDataBufferStaticIndices);
    m_QuadIndices->Upload(bytes, list.data());
    return m_QuadIndices;
}

void DynamicGLES3VBO::DrawCommittedChunk(const ChannelAssigns& channels)
{
    if (m_ChunkOutstanding || m_ChunkVertexCount == 0)
        return;
    const ChunkDrawGLES draw = GetChunkDrawGLES(m_ChunkRenderMode, m_ChunkVertexCount, m_ChunkIndexCount);
    // Modes 1 and 2 draw without the caller's indices, so an index count of 0 does not stop them.
    const bool indexed = m_ChunkRenderMode != 1 && m_ChunkRenderMode != 2;
    if (draw.glMode == 0xFFFFFFFFu || (indexed && m_ChunkIndexCount == 0))
        return;

    // With a GL buffer bound, an attribute's pointer is a byte offset into it; with buffer 0 it is
    // a client address. A channel at offset 12 becomes either 12 or the staging address plus 12.
    const uint32_t name = m_VertexBuffer ? m_VertexBuffer->GetName() : 0;
    const uintptr_t base = m_VertexBuffer ? 0 : reinterpret_cast<uintptr_t>(m_VertexStaging.data());
    const uint32_t mask = m_ChunkChannelMask;
    const uint16_t stride = static_cast<uint16_t>(m_ChunkStride);
    ChannelInfo layout[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    MakeDefaultVertexLayout(mask, layout, streams);
    VertexAttributeSetupGLES30 setup;
    BuildVertexAttributeSetupGLES30(setup, channels, mask, m_Device,
                                    [&](int channel, VertexAttributeSetupGLES30::Attribute& out, uint32_t& buffer) {
                                        out.format = layout[channel].format;
                                        out.components = static_cast<uint8_t>(
                                            out.format == 2 ? 4 : layout[channel].dimension);
                                        out.offset = base + layout[channel].offset;
                                        out.stride = stride;
                                        buffer = name;
                                        return true;
                                    });

    m_Device.SetTopology(draw.topology);
    m_Device.SetVertexColorBound(channels.GetSourceForTarget(kColorInput) == kColorChannel &&
                                 (mask & (1u << kColorChannel)));
    // Written through the staging copy, the vertices can still be read;
    // asked before the draw's preparation consumes the renderer's properties.
    const bool unblended = !m_VertexStaging.empty() &&
                           m_Device.CanDrawChunkUnblended(m_VertexStaging.data(), m_ChunkVertexCount, mask);
    m_Device.BeforeDrawCall(false);
    // Blending is not yet suppressed at this point, so leaving here has nothing to put back.
    if (!m_Device.CanDraw())
        return;
    SetupVertexAttributesGLES30(m_Device.GetState().enabledVertexAttributes, setup);
    if (unblended)
        m_Device.SetBlendSuppressed(true);

    const void* indices = nullptr;
    if (m_ChunkRenderMode == 2)
    {
        DataBufferGLES30* quads = QuadIndexBuffer(m_ChunkVertexCount);
        gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quads->GetName());
        // The division comes first, so leftover vertices are dropped: 10 vertices make 2 quads and
        // 12 indices.
        gGL->DrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_ChunkVertexCount / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
        gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        quads->MarkUsed();
    }
    else if (m_ChunkRenderMode == 1)
        gGL->DrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(m_ChunkVertexCount));
    else
    {
        // With an element buffer bound, the null pointer means offset 0; otherwise DrawElements
        // reads the staging vector at its client address.
        if (m_IndexBuffer)
            gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_IndexBuffer->GetName());
        else
            indices = m_IndexStaging.empty() ? nullptr : m_IndexStaging.data();
        gGL->DrawElements(draw.glMode, static_cast<GLsizei>(m_ChunkIndexCount), GL_UNSIGNED_SHORT, indices);
    }
    if (unblended)
        m_Device.SetBlendSuppressed(false);
    if (m_VertexBuffer)
        m_VertexBuffer->MarkUsed();
    if (m_IndexBuffer && indexed)
    {
        // Left bound, this buffer would make GL take the next chunk's client index pointer for an
        // offset.
        gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        m_IndexBuffer->MarkUsed();
    }
    m_Device.GetFrameStats().AddDrawCall(static_cast<int>(draw.primitives), static_cast<int>(m_ChunkVertexCount));
}
