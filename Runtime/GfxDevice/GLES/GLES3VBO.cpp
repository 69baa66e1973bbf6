/*
 * Keeps each vertex stream in a pooled GL buffer of its own and draws from those buffers together
 * with a pooled index buffer. A stream has three buffer slots and an index to the current one;
 * mapping or feedback that finds the current buffer in flight moves to the next slot, while draws
 * read the current slot and then mark it used. Client copies of the streams and indices back the
 * rebuild, the conversion of quads and updates without buffer mapping. Buffers go back through
 * Release and are not deleted here.
 */
#include "Runtime/GfxDevice/GLES/GLES3VBO.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GLEnumsGLES.h"
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/VertexAttributeSetupGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include <algorithm>
#include <cstring>

namespace
{
// Clears the owner's pointer too, so no slot keeps a buffer it has given back.
void ReleaseToPool(DataBufferGLES30*& buffer)
{
    if (buffer)
        buffer->Release();
    buffer = nullptr;
}
} // namespace

GLES3VBO::~GLES3VBO()
{
    ReleaseBuffers();
}

int GLES3VBO::StreamKind(int stream) const
{
    return m_StreamModes[stream] == 2 ? kDataBufferDynamicVertices : kDataBufferStaticVertices;
}

void GLES3VBO::ReleaseBuffers()
{
    ReleaseToPool(m_IndexBuffer);
    for (Stream& stream : m_StreamBuffers)
    {
        for (DataBufferGLES30*& buffer : stream.buffers)
            ReleaseToPool(buffer);
        stream.clientCopy.clear();
        stream.clientCopy.shrink_to_fit();
    }
}

void GLES3VBO::UploadVertexData(const SourceVertexData& data)
{
    for (Stream& stream : m_StreamBuffers)
    {
        // All three slots are emptied, in flight or not, so the new data goes into a newly
        // acquired buffer.
        for (DataBufferGLES30*& buffer : stream.buffers)
            ReleaseToPool(buffer);
        stream.clientCopy.clear();
    }
    DataBufferPoolGLES30& pool = m_Pool;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        Stream& stream = m_StreamBuffers[s];
        const StreamInfo& info = data.streams[s];
        m_Streams[s] = info;
        if (info.channelMask == 0)
        {
            // A zero stride makes later size calculations 0, so RebuildDeviceBuffers uploads
            // nothing for the stream, and a zero mask adds no channels to a draw.
            stream.channelMask = stream.stride = 0;
            continue;
        }
        // 100 vertices of stride 24 are 2400 bytes; at offset 1200 the source must hold at least
        // 3600 to be readable.
        const uint32_t size = info.stride * data.vertexCount;
        // Streams that would read past the source are kept empty.
        const bool readable = data.data && info.offset + size <= data.dataSize;
        DataBufferGLES30*& buffer = stream.buffers[stream.current];
        buffer = pool.Acquire(static_cast<int>(size), StreamKind(s));
        stream.channelMask = info.channelMask;
        stream.stride = info.stride;
        // Sized and zeroed even when the source isn't readable, because mapping can hand out this
        // pointer and unmapping then uploads the full size from it.
        stream.clientCopy.assign(size, 0);
        if (readable)
        {
            std::memcpy(stream.clientCopy.data(), data.data + info.offset, size);
            buffer->Upload(static_cast<int>(size), stream.clientCopy.data());
        }
        else
            buffer->AllocateStorage(static_cast<int>(size));
    }
    m_VertexCount = data.vertexCount;
    std::copy(data.channels, data.channels + kShaderChannelCount, m_Channels);
}

void GLES3VBO::UploadIndexData(const SourceIndexData& data)
{
    const uint32_t count = data.indices ? data.count : 0;
    const int kind = m_IndexBufferDynamic ? kDataBufferDynamicIndices : kDataBufferStaticIndices;
    // A buffer in flight is swapped, not overwritten, and so is one whose kind no longer fits;
    // otherwise the same buffer takes the new data.
    if (m_IndexBuffer && (m_IndexBuffer->IsInFlight() || m_IndexBuffer->GetKind() != kind))
        ReleaseToPool(m_IndexBuffer);
    if (!m_IndexBuffer)
        m_IndexBuffer = m_Pool.Acquire(static_cast<int>(count * 2), kind);
    m_IndexBuffer->Upload(static_cast<int>(count * 2), data.indices);
    // DrawSubMesh checks its range against this copy and takes quads from it, and
    // RebuildDeviceBuffers uploads it again.
    m_ClientIndices.assign(data.indices, data.indices + count);
}

void GLES3VBO::Draw(DataBufferGLES30* indexBuffer, const ChannelAssigns& channels, int topology, uint32_t count,
                    uint32_t indexOffset, uint32_t vertexCount)
{
    m_Device.SetVertexColorBound(channels.GetSourceForTarget(kColorInput) == kColorChannel);
    m_Device.SetTopology(topology);
    m_Device.BeforeDrawCall(false);
    if (!m_Device.CanDraw())
        return;
    uint32_t available = 0;
    for (const Stream& stream : m_StreamBuffers)
        available |= stream.channelMask;
    VertexAttributeSetupGLES30 setup;
    // The callback describes one channel's place in its stream's current buffer, and returns false
    // when there is no such buffer or the channel has no dimension. Names can differ between
    // attributes, as each stream has its own buffer.
    BuildVertexAttributeSetupGLES30(setup, channels, available, m_Device,
                                    [&](int channel, VertexAttributeSetupGLES30::Attribute& out, uint32_t& name) {
                                        const ChannelInfo& info = m_Channels[channel];
                                        if (info.dimension == 0 || info.stream >= kMaxVertexStreams)
                                            return false;
                                        const Stream& stream = m_StreamBuffers[info.stream];
                                        const DataBufferGLES30* buffer = stream.buffers[stream.current];
                                        if (!buffer)
                                            return false;
                                        out.offset = info.offset;
                                        out.format = info.format;
                                        out.components = info.format == 2 ? 4 : info.dimension;
                                        out.stride = static_cast<uint16_t>(stream.stride);
                                        name = buffer->GetName();
                                        return true;
                                    });
    SetupVertexAttributesGLES30(m_Device.GetState().enabledVertexAttributes, setup);
    gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer->GetName());
    gGL->DrawElements(GetPrimitiveModeGLES(topology), static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                      reinterpret_cast<const void*>(static_cast<uintptr_t>(indexOffset)));
    gGL->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    m_Device.GetFrameStats().AddDrawCall(GetPrimitiveCount(static_cast<int>(count), topology),
                                         static_cast<int>(vertexCount));
    // Marked after the draw is issued, so a later write can see that the buffers are in flight.
    // Every stream's current buffer is marked, also those the channels don't read.
    for (Stream& stream : m_StreamBuffers)
        if (DataBufferGLES30* buffer = stream.buffers[stream.current])
            buffer->MarkUsed();
    indexBuffer->MarkUsed();
}

void GLES3VBO::DrawSubMesh(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                           uint32_t, uint32_t vertexCount)
{
    if (!m_IndexBuffer || firstIndexByte / 2 + indexCount > m_ClientIndices.size())
        return;
    // Other topologies draw from the stored buffer at their byte offset; quads have to be turned
    // into triangles first, which needs the indices in client memory.
    if (topology != kPrimitiveQuads)
    {
        Draw(m_IndexBuffer, channels, topology, indexCount, firstIndexByte, vertexCount);
        return;
    }
    DrawClientIndices(channels, m_ClientIndices.data() + firstIndexByte / 2, indexCount, topology, vertexCount);
}

void GLES3VBO::DrawWithIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                               int topology, uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t)
{
    if (!indices || indexCount == 0)
        return;
    // The vertex count comes from the range: 10 to 34 gives 24, an empty or reversed range 0.
    DrawClientIndices(channels, indices, indexCount, topology,
                      vertexRangeEnd > vertexRangeBegin ? vertexRangeEnd - vertexRangeBegin : 0);
}

void GLES3VBO::DrawClientIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                                 int topology, uint32_t vertexCount)
{
    std::vector<uint16_t> triangles;
    if (topology == kPrimitiveQuads)
    {
        // Nine indices make 2 quads, 12 triangle indices and 24 bytes; the ninth is dropped.
        const uint32_t quads = indexCount / 4;
        triangles.resize(quads * 6);
        ConvertQuadIndicesToTriangles(triangles.data(), static_cast<int>(triangles.size() * 2), indices,
                                      static_cast<int>(quads));
        indices = triangles.data();
        indexCount = quads * 6;
        topology = kPrimitiveTriangles;
    }
    if (indexCount == 0)
        return;
    // Borrowed for one draw. Release comes after Draw, which marks the buffer used once it has
    // drawn, and also runs when Draw returns early.
    DataBufferGLES30* buffer = m_Pool.Acquire(static_cast<int>(indexCount * 2),
                                                                 kDataBufferDynamicIndices);
    buffer->Upload(static_cast<int>(indexCount * 2), indices);
    Draw(buffer, channels, topology, indexCount, 0, vertexCount);
    buffer->Release();
}

void GLES3VBO::RebuildDeviceBuffers()
{
    DataBufferPoolGLES30& pool = m_Pool;
    if (m_IndexBuffer)
    {
        // Read before the old buffer is dropped, so that the new one gets the same kind.
        const int kind = m_IndexBuffer->GetKind();
        DropDataBufferWithoutGL(m_IndexBuffer);
        m_IndexBuffer = pool.Acquire(static_cast<int>(m_ClientIndices.size() * 2), kind);
        m_IndexBuffer->Upload(static_cast<int>(m_ClientIndices.size() * 2), m_ClientIndices.data());
    }
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        Stream& stream = m_StreamBuffers[s];
        for (DataBufferGLES30*& buffer : stream.buffers)
            DropDataBufferWithoutGL(buffer);
        // With all three slots empty, slot 0 becomes current and the only one filled; the others
        // are acquired when mapping or feedback reaches them.
        stream.current = 0;
        const uint32_t size = stream.stride * m_VertexCount;
        if (size == 0)
            continue;
        stream.buffers[0] = pool.Acquire(static_cast<int>(size), StreamKind(s));
        stream.buffers[0]->Upload(static_cast<int>(size), stream.clientCopy.data());
    }
}

bool GLES3VBO::MapVertexStream(MappedVertexStream& out, uint32_t streamIndex)
{
    if (streamIndex >= kMaxVertexStreams)
        return false;
    Stream& stream = m_StreamBuffers[streamIndex];
    const uint32_t size = stream.stride * m_VertexCount;
    const int kind = StreamKind(static_cast<int>(streamIndex));
    // GL may still be reading a buffer in flight, so the write goes to the next slot, 2 being
    // followed by 0.
    if (stream.buffers[stream.current] && stream.buffers[stream.current]->IsInFlight())
    {
        stream.current = (stream.current + 1) % 3;
        if (!stream.buffers[stream.current])
            stream.buffers[stream.current] = m_Pool.Acquire(static_cast<int>(size), kind);
    }
    if (!stream.buffers[stream.current])
        stream.buffers[stream.current] = m_Pool.Acquire(static_cast<int>(size), kind);
    DataBufferGLES30* buffer = stream.buffers[stream.current];
    if (GetGraphicsCaps().gles.useMapBufferForUpdates)
    {
        // Mapping needs storage, which a newly acquired buffer may not have yet. Discard gives up
        // the old contents, so the caller has to write the whole stream.
        buffer->EnsureStorage(static_cast<int>(size));
        out.data = buffer->Map(0, static_cast<int>(size), kDataBufferMapWriteDiscard);
    }
    else
        out.data = stream.clientCopy.data();
    out.channelMask = stream.channelMask;
    out.stride = stream.stride;
    out.vertexCount = m_VertexCount;
    m_StreamMapped[streamIndex] = 1;
    return true;
}

void GLES3VBO::UnmapVertexStream(uint32_t streamIndex)
{
    if (streamIndex >= kMaxVertexStreams || !m_StreamMapped[streamIndex])
        return;
    Stream& stream = m_StreamBuffers[streamIndex];
    DataBufferGLES30* buffer = stream.buffers[stream.current];
    if (buffer)
    {
        // Has to follow the same capability as MapVertexStream: either the mapping ends here, or
        // the client copy that was handed out is uploaded.
        if (GetGraphicsCaps().gles.useMapBufferForUpdates)
            buffer->Unmap();
        else
            buffer->Upload(static_cast<int>(m_VertexCount * stream.stride), stream.clientCopy.data());
    }
    m_StreamMapped[streamIndex] = 0;
}

int GLES3VBO::GetMemorySize() const
{
    int size = m_IndexBuffer ? m_IndexBuffer->GetSize() : 0;
    for (const Stream& stream : m_StreamBuffers)
        for (const DataBufferGLES30* buffer : stream.buffers)
            if (buffer)
                size += buffer->GetSize();
    return size;
}

// Makes stream 0's current slot a feedback buffer and returns its GL name for writing. Slots of
// another kind are swapped for feedback ones as they come up, and the old contents are not carried
// over.
uint32_t GLES3VBO::AcquireFeedbackBuffer()
{
    Stream& stream = m_StreamBuffers[0];
    const int size = static_cast<int>(stream.stride * m_VertexCount);
    DataBufferPoolGLES30& pool = m_Pool;
    // This reference stays on the old slot when stream.current moves, hence the lookups by index
    // at the end.
    DataBufferGLES30*& current = stream.buffers[stream.current];
    if (!current || current->GetKind() != kDataBufferFeedback)
    {
        ReleaseToPool(current);
        current = pool.Acquire(size, kDataBufferFeedback);
        current->EnsureStorage(size);
    }
    if (current->IsInFlight())
    {
        stream.current = (stream.current + 1) % 3;
        DataBufferGLES30*& next = stream.buffers[stream.current];
        if (next && next->GetKind() != kDataBufferFeedback)
            ReleaseToPool(next);
        if (!next)
        {
            next = pool.Acquire(size, kDataBufferFeedback);
            next->EnsureStorage(size);
        }
    }
    stream.buffers[stream.current]->MarkWritten();
    return stream.buffers[stream.current]->GetName();
}

// Null for an index out of range, and for a stream with nothing in its current slot.
const DataBufferGLES30* GLES3VBO::GetStreamBuffer(int stream) const
{
    if (stream < 0 || stream >= kMaxVertexStreams)
        return nullptr;
    return m_StreamBuffers[stream].buffers[m_StreamBuffers[stream].current];
}
