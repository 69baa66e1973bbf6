/*
 * Streams short-lived vertex and index data to OpenGL ES 2.0 draws. StreamBufferRingGLES20 hands
 * out memory in BeginWrite and puts it into a GL buffer in EndWrite, either by mapping one buffer
 * or by uploading a staging copy into the next of several. DynamicGLES2VBO builds chunks on such
 * rings or on client memory, and a chunk must go through AcquireChunk, CommitChunk and
 * DrawCommittedChunk in that order. The two free functions at the end lend the same rings and
 * scratch memory to other code, with one shared ring remembered between acquire and submit.
 */
#include "Runtime/GfxDevice/GLES/DynamicGLES2VBO.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/GfxDevice/GLES/BufferMemoryTagGLES.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/DynamicGLES3VBO.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"
#include "Runtime/GfxDevice/GLES/GLES2VBO.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// Needs the capability and both entry points, since a buffer that is mapped must also be unmapped.
bool BufferMapping()
{
    const ExtensionFunctionsGLES& ext = GetGLESExtensions();
    return GetGraphicsCaps().gles.hasMapBuffer && ext.MapBuffer && ext.UnmapBuffer;
}

// Drops the previous entry first, because the same buffer name is registered again whenever its
// storage changes size.
void RegisterBuffer(uint32_t name, uint32_t size, const void* owner)
{
    UnregisterExternalGfxAllocation(name | kBufferMemoryTag);
    RegisterExternalGfxAllocation(name | kBufferMemoryTag, size, owner, __FILE__, __LINE__);
}

// Blocks of label 7 with 32-byte alignment; the content is the caller's.
template <typename T>
T* AllocateScratch(uint32_t bytes)
{
    // aligned_alloc expects a size that is a multiple of the alignment: 100 bytes become 128, and
    // a request for 0 becomes 32.
    return static_cast<T*>(std::aligned_alloc(32, AlignUp(std::max(bytes, 1u), 32)));
}
} // namespace

StreamBufferRingGLES20::StreamBufferRingGLES20(uint32_t target, uint32_t size, int bufferCount, bool mapped)
    : m_Target(target), m_Mapped(mapped && BufferMapping())
{
    size = AlignUp(size, 8);
    // The staging copy must exist before CreateBuffers, which uploads from it.
    if (!m_Mapped || !BufferMapping())
        m_Staging.assign(size, 0);
    // At least one buffer, since EndWrite divides by the number of names to find the next index.
    m_Names.assign(std::max(bufferCount, 1), 0);
    m_Sizes.assign(m_Names.size(), size);
    CreateBuffers();
}

StreamBufferRingGLES20::~StreamBufferRingGLES20()
{
    DeleteBuffers();
}

void StreamBufferRingGLES20::DeleteBuffers()
{
    for (uint32_t& name : m_Names)
    {
        if (name == 0)
            continue;
        UnregisterExternalGfxAllocation(name | kBufferMemoryTag);
        gGL->DeleteBuffers(1, &name);
        // A zero name marks the slot as deleted, so calling this again does nothing.
        name = 0;
    }
}

// Overwrites the names without deleting the old ones, so the caller must have deleted them or lost
// them with the context. m_Sizes is kept, so buffers that had grown come back at their grown size.
void StreamBufferRingGLES20::CreateBuffers()
{
    gGL->GenBuffers(static_cast<GLsizei>(m_Names.size()), m_Names.data());
    // Mapped rings get no storage here; BeginWrite allocates it for each write.
    if (!m_Mapped)
        for (size_t i = 0; i < m_Names.size(); ++i)
        {
            gGL->BindBuffer(m_Target, m_Names[i]);
            gGL->BufferData(m_Target, m_Sizes[i], m_Staging.data(), GL_STREAM_DRAW);
            RegisterBuffer(m_Names[i], m_Sizes[i], this);
        }
    gGL->BindBuffer(m_Target, 0);
    m_Next = 0;
    // No buffer holds data yet, so GetCurrentBuffer answers 0 until the first EndWrite.
    m_Current = -1;
}

void* StreamBufferRingGLES20::BeginWrite(uint32_t size)
{
    m_RequestedSize = size;
    const bool staging = !m_Mapped || !BufferMapping();
    if (staging && m_Staging.size() < size)
        m_Staging.resize(AlignUp(size, 8));
    // The unmapped path makes no GL call until EndWrite, which also picks the buffer.
    if (!m_Mapped)
        return m_Staging.data();
    gGL->BindBuffer(m_Target, m_Names[0]);
    if (BufferMapping())
    {
        // Passing no data gives the buffer new storage, so mapping need not wait for draws that
        // still read the old contents.
        gGL->BufferData(m_Target, size, nullptr, GL_STREAM_DRAW);
        return GetGLESExtensions().MapBuffer(m_Target, GL_WRITE_ONLY_OES);
    }
    gGL->BufferData(m_Target, 0, nullptr, GL_STREAM_DRAW);
    return m_Staging.data();
}

// Finishes the write begun by BeginWrite and makes its buffer the current one. A size of 0 means
// the whole size requested at the start.
void StreamBufferRingGLES20::EndWrite(uint32_t size)
{
    if (size == 0)
        size = m_RequestedSize;
    m_RequestedSize = 0;
    if (m_Mapped)
    {
        // Unmapping acts on whatever is bound to the target, so the buffer is bound again in case
        // other code changed the binding since BeginWrite.
        gGL->BindBuffer(m_Target, m_Names[0]);
        if (BufferMapping())
            GetGLESExtensions().UnmapBuffer(m_Target);
        else
            gGL->BufferData(m_Target, size, m_Staging.data(), GL_STREAM_DRAW);
        gGL->BindBuffer(m_Target, 0);
        m_Next = m_Current = 0;
        return;
    }
    // Each write takes the next buffer, so recent draws can still read theirs; with 32 buffers,
    // index 31 is followed by 0.
    m_Current = m_Next;
    m_Next = (m_Next + 1) % static_cast<int>(m_Names.size());
    gGL->BindBuffer(m_Target, m_Names[m_Current]);
    // Data that fits reuses the storage. Otherwise, or when whole updates are required, the buffer
    // is respecified at exactly this size and the recorded size can shrink as well as grow.
    if (m_Sizes[m_Current] >= size && !GetGraphicsCaps().gles.useWholeBufferUpdates)
        gGL->BufferSubData(m_Target, 0, size, m_Staging.data());
    else
    {
        gGL->BufferData(m_Target, size, m_Staging.data(), GL_STREAM_DRAW);
        m_Sizes[m_Current] = size;
        RegisterBuffer(m_Names[m_Current], size, this);
    }
    gGL->BindBuffer(m_Target, 0);
}

uint32_t StreamBufferRingGLES20::GetCurrentBuffer() const
{
    return m_Current >= 0 && m_Current < static_cast<int>(m_Names.size()) ? m_Names[m_Current] : 0;
}

DynamicGLES2VBO::DynamicGLES2VBO(GfxDeviceGLES20& device) : m_Device(device)
{
    const GraphicsCapsGLES& caps = GetGraphicsCaps().gles;
    // Client memory for both kinds of data needs no rings at all. If only vertices may live there,
    // the code goes on to create rings, although the index scratch exists too.
    if (caps.useClientMemoryDynamicGeometry)
    {
        GrowClientVertexScratch(8096);
        GrowClientIndexScratch(4096);
        if (caps.useClientMemoryDynamicIndices)
            return;
    }
    // A mapped ring gets fresh storage on every write, so one buffer of each kind is enough and
    // there are no large rings.
    if (caps.useMappedDynamicBuffers)
    {
        m_SmallVertexRing = std::make_unique<StreamBufferRingGLES20>(GL_ARRAY_BUFFER, 32768, 1, true);
        m_SmallIndexRing = std::make_unique<StreamBufferRingGLES20>(GL_ELEMENT_ARRAY_BUFFER, 8096, 1, true);
        return;
    }
    m_SmallVertexRing = std::make_unique<StreamBufferRingGLES20>(GL_ARRAY_BUFFER, 8096, 32, false);
    m_SmallIndexRing = std::make_unique<StreamBufferRingGLES20>(GL_ELEMENT_ARRAY_BUFFER, 4096, 16, false);
    m_LargeVertexRing = std::make_unique<StreamBufferRingGLES20>(GL_ARRAY_BUFFER, 32768, 32, false);
    m_LargeIndexRing = std::make_unique<StreamBufferRingGLES20>(GL_ELEMENT_ARRAY_BUFFER, 16384, 32, false);
}

DynamicGLES2VBO::~DynamicGLES2VBO()
{
    std::free(m_ClientVertices);
    std::free(m_ClientIndices);
    // The rings clean up after themselves through their unique_ptr; the quad index buffer is a
    // bare GL name and has to be released here.
    if (m_QuadIndexBuffer != 0)
    {
        UnregisterExternalGfxAllocation(m_QuadIndexBuffer | kBufferMemoryTag);
        gGL->DeleteBuffers(1, &m_QuadIndexBuffer);
    }
}

uint8_t* DynamicGLES2VBO::GrowClientVertexScratch(uint32_t size)
{
    if (m_ClientVertexCapacity < size || !m_ClientVertices)
    {
        // The old block is freed, not copied, so growing loses its contents and invalidates
        // pointers returned earlier.
        std::free(m_ClientVertices);
        m_ClientVertices = AllocateScratch<uint8_t>(size);
        m_ClientVertexCapacity = size;
    }
    return m_ClientVertices;
}

// The size is in bytes although the result points to 16-bit indices: 4096 bytes hold 2048 of them.
uint16_t* DynamicGLES2VBO::GrowClientIndexScratch(uint32_t size)
{
    if (m_ClientIndexCapacity < size || !m_ClientIndices)
    {
        std::free(m_ClientIndices);
        m_ClientIndices = AllocateScratch<uint16_t>(size);
        m_ClientIndexCapacity = size;
    }
    return m_ClientIndices;
}

StreamBufferRingGLES20* DynamicGLES2VBO::Choose(StreamBufferRingGLES20* small, StreamBufferRingGLES20* large,
                                                uint32_t size)
{
    if (!large)
        return small;
    // With next sizes of 8096 and 32768, a request of 20480 exceeds 2 * 8096 = 16192 and goes to
    // the large ring, while 5120 stays in the small one. Once the small ring's next buffer reaches
    // 8192, twice that equals half of 32768 and the large ring is taken for every size.
    const uint32_t s = small->GetNextBufferSize();
    const uint32_t l = large->GetNextBufferSize();
    if (2 * s < size)
        return large;
    return 2 * s >= l / 2 ? large : small;
}

StreamBufferRingGLES20* DynamicGLES2VBO::ChooseVertexRing(uint32_t size)
{
    return Choose(m_SmallVertexRing.get(), m_LargeVertexRing.get(), size);
}

StreamBufferRingGLES20* DynamicGLES2VBO::ChooseIndexRing(uint32_t size)
{
    return Choose(m_SmallIndexRing.get(), m_LargeIndexRing.get(), size);
}

bool DynamicGLES2VBO::AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                                   void** outVertices, void** outIndices)
{
    if (!outVertices)
        return false;
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    MakeDefaultVertexLayout(channelMask, channels, streams);
    m_ChunkOutstanding = true;
    m_ChunkRenderMode = renderMode;
    m_ChunkChannelMask = channelMask;
    m_ChunkStride = streams[0].stride;
    // Cleared so that CommitChunk does not end a write on a ring the previous chunk used.
    m_ChunkVertexRing = m_ChunkIndexRing = nullptr;
    m_ChunkUsesClientIndices = false;

    // Rounds up to whole kilobytes: 100 vertices of 24 bytes need 2400 and get 3072. A maximum of
    // 0 reserves room for eight vertices.
    const uint32_t vertexBytes = AlignUp(maxVertices ? m_ChunkStride * maxVertices : 8 * m_ChunkStride, 1024);
    if (m_ClientVertices)
        *outVertices = GrowClientVertexScratch(vertexBytes);
    else
    {
        m_ChunkVertexRing = ChooseVertexRing(vertexBytes);
        *outVertices = m_ChunkVertexRing ? m_ChunkVertexRing->BeginWrite(vertexBytes) : nullptr;
        if (!*outVertices)
            return false;
    }
    if (outIndices)
        *outIndices = nullptr;
    // Modes 1 and 2 take no indices from the caller: the first is drawn as a plain strip, the
    // second with the shared quad index buffer.
    if (maxIndices == 0 || renderMode == 1 || renderMode == 2)
        return true;
    const uint32_t indexBytes = AlignUp(2 * maxIndices, 1024);
    void* indices = nullptr;
    if (m_ClientIndices)
    {
        indices = GrowClientIndexScratch(indexBytes);
        m_ChunkUsesClientIndices = true;
    }
    else
    {
        m_ChunkIndexRing = ChooseIndexRing(indexBytes);
        indices = m_ChunkIndexRing ? m_ChunkIndexRing->BeginWrite(indexBytes) : nullptr;
    }
    if (outIndices)
        *outIndices = indices;
    return indices != nullptr;
}

void DynamicGLES2VBO::CommitChunk(uint32_t vertexCount, uint32_t indexCount)
{
    m_ChunkOutstanding = false;
    m_ChunkVertexCount = vertexCount;
    m_ChunkIndexCount = indexCount;
    // Only the bytes really written are passed on, which can be fewer than AcquireChunk reserved.
    if (m_ChunkVertexRing)
        m_ChunkVertexRing->EndWrite(m_ChunkStride * vertexCount);
    if (m_ChunkIndexRing)
        m_ChunkIndexRing->EndWrite(2 * indexCount);
    const bool indexed = m_ChunkRenderMode != 1 && m_ChunkRenderMode != 2;
    // A chunk with nothing to draw gets an empty channel mask, which makes DrawCommittedChunk
    // return at once.
    if (vertexCount == 0 || (indexed && indexCount == 0))
        m_ChunkChannelMask = 0;
}

void DynamicGLES2VBO::DrawCommittedChunk(const ChannelAssigns& channels)
{
    if (m_ChunkOutstanding || m_ChunkChannelMask == 0)
        return;
    const ChunkDrawGLES draw = GetChunkDrawGLES(m_ChunkRenderMode, m_ChunkVertexCount, m_ChunkIndexCount);
    if (draw.glMode == 0xFFFFFFFFu)
        return;
    const uint32_t vertexBuffer = m_ChunkVertexRing ? m_ChunkVertexRing->GetCurrentBuffer() : 0;
    // With a buffer bound, attribute pointers are offsets from its start, so the base is null;
    // client memory needs the real address.
    const uint8_t* vertexBase = m_ChunkVertexRing ? nullptr : m_ClientVertices;
    uint32_t indexBuffer = m_ChunkIndexRing ? m_ChunkIndexRing->GetCurrentBuffer() : 0;
    const void* indices = m_ChunkUsesClientIndices ? m_ClientIndices : nullptr;
    uint32_t quadCount = 0;
    if (m_ChunkRenderMode == 2)
    {
        // The most quads 16-bit indices reach.
        quadCount = std::min(m_ChunkVertexCount / 4, kQuadListQuads);
        // Built on the first quad draw and shared by later ones. The CPU copy is kept, so after
        // ResetDeviceBuffers only the GL buffer has to be made again. Each quad takes six 16-bit
        // indices, 12 bytes.
        if (m_QuadIndexBuffer == 0)
        {
            if (!m_QuadIndices)
            {
                m_QuadIndices.reset(new uint16_t[kQuadListQuads * 6]);
                FillQuadIndicesGLES(m_QuadIndices.get(), kQuadListQuads);
            }
            gGL->GenBuffers(1, &m_QuadIndexBuffer);
            gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
            gGL->BufferData(GL_ELEMENT_ARRAY_BUFFER, kQuadListQuads * 12, m_QuadIndices.get(), GL_STATIC_DRAW);
            RegisterBuffer(m_QuadIndexBuffer, kQuadListQuads * 12, this);
        }
        indexBuffer = m_QuadIndexBuffer;
        indices = nullptr;
    }
    gGL->BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    m_Device.SetTopology(draw.topology);
    // Vertex colour counts as bound only if the shader input is fed from the colour channel and
    // this chunk really contains that channel.
    m_Device.SetVertexColorBound(channels.GetSourceForTarget(kColorInput) == kColorChannel &&
                                 (m_ChunkChannelMask & (1u << kColorChannel)));
    m_Device.BeforeDrawCall(false);
    if (m_Device.CanDraw())
    {
        // BeforeDrawCall may bind its own buffers: the chunk's again.
        gGL->BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        ChannelInfo layout[kShaderChannelCount];
        StreamInfo streams[kMaxVertexStreams];
        // Rebuilt from the same mask as in AcquireChunk, so the offsets match the layout the
        // caller filled in.
        MakeDefaultVertexLayout(m_ChunkChannelMask, layout, streams);
        SetupVertexAttributesGLES20(m_Device.GetState().enabledVertexAttributes, channels, layout, streams, vertexBase);
        // For quads, 10 vertices give 10 / 4 = 2 quads and 12 indices; the two left over are not
        // drawn.
        if (m_ChunkRenderMode == 1)
            gGL->DrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(m_ChunkVertexCount));
        else if (m_ChunkRenderMode == 2)
            gGL->DrawElements(GL_TRIANGLES, static_cast<GLsizei>(quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
        else
            gGL->DrawElements(draw.glMode, static_cast<GLsizei>(m_ChunkIndexCount), GL_UNSIGNED_SHORT, indices);
        m_Device.GetFrameStats().AddDrawCall(static_cast<int>(draw.primitives), static_cast<int>(m_ChunkVertexCount));
    }
    // Client-memory draws elsewhere expect nothing bound.
    gGL->BindBuffer(GL_ARRAY_BUFFER, 0);
    gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// Forgets the GL names without deleting them, for use once the context that owned them is gone.
// The quad buffer returns on the next quad draw, the rings' buffers right here.
void DynamicGLES2VBO::ResetDeviceBuffers()
{
    m_QuadIndexBuffer = 0;
    for (auto* ring : {m_SmallVertexRing.get(), m_LargeVertexRing.get(), m_SmallIndexRing.get(), m_LargeIndexRing.get()})
        if (ring)
            ring->CreateBuffers();
}

void* AcquireSharedBufferGLES20(GfxDeviceGLES20& device, uint32_t target, uint32_t size, bool force)
{
    auto& dynamic = static_cast<DynamicGLES2VBO&>(device.GetDynamicVBO());
    // In client-memory mode the caller gets scratch memory and no ring is chosen, unless `force`
    // asks for a real buffer.
    if (GetGraphicsCaps().gles.useClientMemoryDynamicGeometry && !force)
    {
        if (target == GL_ELEMENT_ARRAY_BUFFER)
            return dynamic.GrowClientIndexScratch(size);
        if (target == GL_ARRAY_BUFFER)
            return dynamic.GrowClientVertexScratch(size);
        return nullptr;
    }
    // A reference to the member, so the ring chosen here is the one SubmitSharedBufferGLES20
    // finds. Both calls must be given the same `force`.
    StreamBufferRingGLES20*& ring = dynamic.m_SharedRing;
    if (target == GL_ELEMENT_ARRAY_BUFFER)
        ring = dynamic.ChooseIndexRing(size);
    else if (target == GL_ARRAY_BUFFER)
        ring = dynamic.ChooseVertexRing(size);
    return ring ? ring->BeginWrite(size) : nullptr;
}

uint32_t SubmitSharedBufferGLES20(GfxDeviceGLES20& device, uint32_t size, bool force)
{
    StreamBufferRingGLES20*& ring = static_cast<DynamicGLES2VBO&>(device.GetDynamicVBO()).m_SharedRing;
    if ((GetGraphicsCaps().gles.useClientMemoryDynamicGeometry && !force) || !ring)
        return 0;
    // Ending the write is what moves the ring to the buffer just filled, so the name is read
    // afterwards. Clearing the ring then makes a second submit without an acquire return 0.
    ring->EndWrite(size);
    const uint32_t name = ring->GetCurrentBuffer();
    ring = nullptr;
    return name;
}
