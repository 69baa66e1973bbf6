/*
 * Holds a mesh's vertex streams and 16-bit indices in Metal buffers and encodes its indexed draws.
 * Uploads also record the streams' strides and the channel layout, and at draw time these choose
 * the vertex descriptor that the pipeline is prepared with. Stored triangles, strips, lines and
 * points draw straight from the index buffer, while quads and caller-given indices go through the
 * transient index slot. Such a draw takes the slot's `used` as its offset and then advances it.
 */
#include "Runtime/GfxDevice/Metal/MetalVBO.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/Base/Log.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalBufferUtilities.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalTransientIndexSpace.h"

#include <algorithm>
#include <cstring>

namespace
{
// To be called after GetTransientIndexSpace, which makes sure that a slot is picked and has a
// buffer.
MetalFrameBuffer& TransientIndexSlotOfVBO() { return *GetMetalFrameState().transientIndices.current; }
} // namespace

uint32_t GetMetalPrimitiveType(int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip:
        return MTLPrimitiveTypeTriangleStrip;
    case kPrimitiveLines:
        return MTLPrimitiveTypeLine;
    case kPrimitiveLineStrip:
        return MTLPrimitiveTypeLineStrip;
    case kPrimitivePoints:
        return MTLPrimitiveTypePoint;
    default:
        // In DrawSubMesh quads end here too, already rewritten as triangle indices.
        return MTLPrimitiveTypeTriangle;
    }
}

MetalVBO::~MetalVBO()
{
    for (MTLBuffer* buffer : m_VertexBuffers)
        MetalRelease(buffer);
    MetalRelease(m_IndexBuffer);
}

void MetalVBO::UploadVertexData(const SourceVertexData& data)
{
    m_PackedStrides = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        m_Streams[stream] = data.streams[stream];
        const uint32_t stride = data.streams[stream].stride;
        const size_t bytes = size_t(data.vertexCount) * stride;
        if (bytes > 0 && data.data)
        {
            size_t length = 0;
            m_VertexBuffers[stream] =
                UpdateMetalBuffer(m_VertexBuffers[stream], data.data + data.streams[stream].offset, bytes, length);
            // One byte per stream, so a stride must stay below 256: strides 12 and 8 pack to
            // 0x080C. A stream without data adds 0 and loses its old buffer.
            m_PackedStrides |= stride << (8 * stream);
        }
        else
        {
            MetalRelease(m_VertexBuffers[stream]);
            m_VertexBuffers[stream] = nullptr;
        }
    }
    std::copy(data.channels, data.channels + kShaderChannelCount, m_Channels);
    m_VertexCount = int32_t(data.vertexCount);
}

void MetalVBO::UploadIndexData(const SourceIndexData& data)
{
    if (!data.indices || data.count == 0)
    {
        MetalRelease(m_IndexBuffer);
        m_IndexBuffer = nullptr;
        return;
    }
    size_t length = 0;
    m_IndexBuffer = UpdateMetalBuffer(m_IndexBuffer, data.indices, size_t(data.count) * 2, length);
    m_IndexBytes = int32_t(length);
}

bool MetalVBO::BindStreamsAndPipeline(const ChannelAssigns& channels)
{
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if (m_VertexBuffers[stream])
            m_Device.SetMetalVertexStream(m_VertexBuffers[stream], 0, stream);
    const MetalVertexDescriptorEntry entry = m_Device.GetVertexDescriptorCache().GetVertexDescriptorForChannels(
        channels, m_Channels, m_PackedStrides, m_Device.GetTexGenMasks());
    if (entry.usesDefaultAttribute)
        m_Device.SetMetalDefaultVertexStream();
    // The descriptor entry feeds the pipeline choice, so it is found first. Any answer but 1 means
    // no draw, and both callers then return before encoding.
    return m_Device.PrepareMetalDraw(&entry, channels) == 1;
}

void MetalVBO::DrawSubMesh(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                           uint32_t, uint32_t vertexCount)
{
    // Zero bytes ends the draw quietly; a missing buffer is logged.
    if (m_IndexBytes == 0)
        return;
    if (!m_VertexBuffers[0] || !m_IndexBuffer)
    {
        LogPrintf("metal: VB or IB is null\n");
        return;
    }
    if (!BindStreamsAndPipeline(channels))
        return;
    MTLBuffer* indexBuffer = m_IndexBuffer;
    uint32_t indexOffset = firstIndexByte;
    int primitives = GetPrimitiveCount(int(indexCount), topology);
    if (topology == kPrimitiveQuads)
    {
        // Metal has no quad primitive, so each 4 indices become 6 for two triangles: 8 indices
        // give 2 quads, 12 indices, 24 bytes and 4 primitives. Indices past the last whole quad
        // are dropped.
        const int quads = int(indexCount / 4);
        int32_t spaceBytes = 0;
        auto* space = reinterpret_cast<uint16_t*>(GetTransientIndexSpace(quads * 6, spaceBytes));
        if (!space)
            return;
        // firstIndexByte is a byte offset, so it is added before the cast to 16-bit.
        const auto* source =
            reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(m_IndexBuffer->contents()) + firstIndexByte);
        const uint16_t* end = ConvertQuadIndicesToTriangles(space, spaceBytes, source, quads);
        const int32_t written = int32_t(reinterpret_cast<const uint8_t*>(end) - reinterpret_cast<uint8_t*>(space));
        MetalFrameBuffer& slot = TransientIndexSlotOfVBO();
        indexBuffer = slot.buffer;
        // Taken before `used` moves on, since the triangles were written at the old offset.
        indexOffset = uint32_t(slot.used);
        indexCount = uint32_t(written / 2);
        slot.used += written;
        primitives = quads * 2;
    }
    if (MTLRenderCommandEncoder* encoder = GetMetalFrameState().renderEncoder)
        encoder->drawIndexedPrimitives(GetMetalPrimitiveType(topology), indexCount, MTLIndexTypeUInt16, indexBuffer,
                                       indexOffset);
    m_Device.GetFrameStats().AddDrawCall(primitives, int(vertexCount));
}

void MetalVBO::DrawWithIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount,
                               int topology, uint32_t, uint32_t, uint32_t vertexCount)
{
    if (!m_VertexBuffers[0])
    {
        LogPrintf("metal: VB is null\n");
        return;
    }
    int32_t spaceBytes = 0;
    uint8_t* space = GetTransientIndexSpace(int32_t(indexCount), spaceBytes);
    if (!space)
        return;
    // Past 64000 indices the space is a fixed 128000 bytes: 70000 indices are cut to 64000, and
    // the log tells of it.
    const int32_t bytes = std::min<int32_t>(spaceBytes, int32_t(indexCount) * 2);
    if (uint32_t(bytes / 2) < indexCount)
        LogPrintf("metal: custom-indexed draw of %u indices cut to %d\n", indexCount, bytes / 2);
    std::memcpy(space, indices, size_t(bytes));
    // A failure here leaves `used` alone, so the next request can write over these indices.
    if (!BindStreamsAndPipeline(channels))
        return;
    MetalFrameBuffer& slot = TransientIndexSlotOfVBO();
    const uint32_t drawn = uint32_t(bytes / 2);
    if (MTLRenderCommandEncoder* encoder = GetMetalFrameState().renderEncoder)
        encoder->drawIndexedPrimitives(GetMetalPrimitiveType(topology), drawn, MTLIndexTypeUInt16, slot.buffer,
                                       NSUInteger(slot.used));
    // Rounded up so the next request starts aligned; 3 indices take 6 bytes before rounding.
    slot.used += AlignMetalBytes(bytes);
    m_Device.GetFrameStats().AddDrawCall(GetPrimitiveCount(int(drawn), topology), int(vertexCount));
}

bool MetalVBO::MapVertexStream(MappedVertexStream& out, uint32_t stream)
{
    // A stream number out of range is answered like a stream without a buffer.
    MTLBuffer* buffer = stream < kMaxVertexStreams ? m_VertexBuffers[stream] : nullptr;
    if (!buffer)
    {
        LogPrintf("metal: attempt to map null vertex buffer\n");
        return false;
    }
    // This is the buffer's own memory, not a copy, so the caller works on the bytes that draws
    // read.
    out.data = buffer->contents();
    out.channelMask = m_Streams[stream].channelMask;
    out.stride = m_Streams[stream].stride;
    out.vertexCount = uint32_t(m_VertexCount);
    return true;
}

int MetalVBO::GetMemorySize() const
{
    // Undoes the packing of UploadVertexData: 100 vertices with strides 12 and 8 and 600 index
    // bytes count 2600.
    int strides = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        strides += int((m_PackedStrides >> (8 * stream)) & 0xFFu);
    return m_IndexBytes + m_VertexCount * strides;
}
