/*
 * Writes per-frame vertices and indices into the current slots of two buffer rings and encodes
 * draws from them. A chunk goes through AcquireChunk, CommitChunk and DrawCommittedChunk in that
 * order, with its mode, stride, counts and offsets kept in members between the calls, so one chunk
 * is handled at a time. DrawImmediate does the copy, the bind and the draw in one call, using the
 * same vertex ring. Both paths bind the vertex stream and look up a vertex descriptor before
 * PrepareChunkDraw.
 */
#include "Runtime/GfxDevice/Metal/DynamicMetalVBO.h"

#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/MetalRenderCommandEncoder.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalBufferUtilities.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"

#include <cstring>
#include <vector>

namespace
{
constexpr uint32_t kDefaultChunkVertices = 8;

// Strips (1) and quads (2) draw without chunk indices: strips take vertices in order and quads use
// the shared index buffer.
bool ChunkModeUsesIndices(int renderMode) { return renderMode != 1 && renderMode != 2; }

MTLRenderCommandEncoder* ChunkEncoder() { return GetMetalFrameState().renderEncoder; }
} // namespace

DynamicMetalVBO::DynamicMetalVBO(GfxDeviceMetal& device) : m_Device(device)
{
    // The device creates this object on first use, possibly in the middle of a frame, so the slots
    // are selected here from the shared frame state. AcquireChunk and DrawImmediate dereference
    // the current slot without a check.
    const MetalFrameState& state = GetMetalFrameState();
    BeginFrame(state.currentFrame, state.completedFrame);
}

DynamicMetalVBO::~DynamicMetalVBO()
{
    MetalRelease(m_QuadIndices);
    ReleaseMetalFrameBufferRing(m_VertexRing);
    ReleaseMetalFrameBufferRing(m_IndexRing);
}

void DynamicMetalVBO::BeginFrame(int32_t frame, int32_t completedFrame)
{
    SelectMetalRingSlot(m_VertexRing, frame, completedFrame);
    SelectMetalRingSlot(m_IndexRing, frame, completedFrame);
}

bool DynamicMetalVBO::AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                                   void** outVertices, void** outIndices)
{
    m_ChunkOutstanding = true;
    m_ChunkRenderMode = renderMode;
    m_ChunkChannelMask = channelMask;
    m_ChunkStride = GetDefaultVertexStride(channelMask);
    if (maxVertices == 0)
        maxVertices = kDefaultChunkVertices;
    MetalFrameBuffer& vertices = *m_VertexRing.current;
    *outVertices = nullptr;
    // If no room can be made the vertex pointer stays null while the call still returns true, so
    // the pointer is what tells a caller whether it may write.
    if (EnsureFrameBufferCapacity(vertices, int32_t(m_ChunkStride * maxVertices), kVertexBufferBytes))
        *outVertices = GetMetalBufferContents(vertices.buffer, size_t(vertices.used));
    // The slot's used count does not move until CommitChunk, so this offset is where the chunk
    // begins. A second acquire before the commit would get the same space.
    m_VertexOffset = vertices.used;
    if (maxIndices > 0 && ChunkModeUsesIndices(renderMode))
    {
        MetalFrameBuffer& indices = *m_IndexRing.current;
        void* indexSpace = nullptr;
        // Indices are 16-bit, hence two bytes each.
        if (EnsureFrameBufferCapacity(indices, int32_t(maxIndices * 2), kIndexBufferBytes))
            indexSpace = GetMetalBufferContents(indices.buffer, size_t(indices.used));
        m_IndexOffset = indices.used;
        if (outIndices)
            *outIndices = indexSpace;
    }
    return true;
}

void DynamicMetalVBO::CommitChunk(uint32_t vertexCount, uint32_t indexCount)
{
    m_ChunkOutstanding = false;
    m_ChunkVertexCount = vertexCount;
    m_ChunkIndexCount = indexCount;
    if (vertexCount == 0 || (ChunkModeUsesIndices(m_ChunkRenderMode) && indexCount == 0))
    {
        m_ChunkChannelMask = 0; // nothing to draw
        return;
    }
    // Only what was really written is consumed: with a stride of 24, a chunk acquired for 100
    // vertices and committed with 40 takes 960 bytes, passed through AlignMetalBytes, and the rest
    // stays free for the next chunk.
    m_VertexRing.current->used += AlignMetalBytes(int32_t(m_ChunkStride * vertexCount));
    m_IndexRing.current->used += AlignMetalBytes(int32_t(indexCount * 2));
}

bool DynamicMetalVBO::PrepareChunkDraw(const MetalVertexDescriptorEntry& entry, const ChannelAssigns& channels)
{
    // A layout that relies on the default attribute needs the device's default stream bound before
    // the draw is prepared.
    if (entry.usesDefaultAttribute)
        m_Device.SetMetalDefaultVertexStream();
    return m_Device.PrepareMetalDraw(&entry, channels) == 1;
}

// Built on the first call and kept until the destructor, since the indices are the same for any
// quad list.
MTLBuffer* DynamicMetalVBO::GetQuadIndexBuffer()
{
    if (m_QuadIndices)
        return m_QuadIndices;
    std::vector<uint16_t> indices(size_t(kQuadIndexQuads) * 6);
    for (int quad = 0; quad < kQuadIndexQuads; ++quad)
    {
        // The last quad starts at vertex 16379 * 4 = 65516 and ends at 65519, which still fits 16
        // bits. Quad 1 gives the triangles 5, 6, 4 and 6, 7, 4.
        const auto v = uint16_t(quad * 4);
        const uint16_t six[6] = {uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3), v};
        std::memcpy(&indices[size_t(quad) * 6], six, sizeof(six));
    }
    size_t length = 0;
    m_QuadIndices = UpdateMetalBuffer(nullptr, indices.data(), indices.size() * 2, length);
    return m_QuadIndices;
}

void DynamicMetalVBO::DrawQuads(int vertexCount)
{
    MTLBuffer* quads = GetQuadIndexBuffer();
    // Whole quads only: 10 vertices give 10 / 4 * 6 = 12 indices, and the last two vertices are
    // left out. The indices count from 0, so the vertex stream must already be bound at the first
    // vertex of the data.
    if (MTLRenderCommandEncoder* encoder = ChunkEncoder(); encoder && quads)
        encoder->drawIndexedPrimitives(MTLPrimitiveTypeTriangle, NSUInteger(vertexCount / 4 * 6), MTLIndexTypeUInt16,
                                       quads, 0);
}

void DynamicMetalVBO::DrawCommittedChunk(const ChannelAssigns& channels)
{
    if (m_ChunkChannelMask == 0)
        return;
    // The buffer is read from the ring now but the offset was saved by AcquireChunk, so the draw
    // has to come before BeginFrame selects another slot.
    m_Device.SetMetalVertexStream(m_VertexRing.current->buffer, size_t(m_VertexOffset), 0);
    const MetalVertexDescriptorEntry entry = m_Device.GetVertexDescriptorCache().GetVertexDescriptorForDefaultLayout(
        channels, m_ChunkChannelMask, m_Device.GetTexGenMasks());
    if (!PrepareChunkDraw(entry, channels))
        return;
    MTLRenderCommandEncoder* encoder = ChunkEncoder();
    const int indices = int(m_ChunkIndexCount);
    const int vertices = int(m_ChunkVertexCount);
    auto drawIndexed = [&](uint32_t primitiveType) {
        if (encoder)
            encoder->drawIndexedPrimitives(primitiveType, NSUInteger(indices), MTLIndexTypeUInt16,
                                           m_IndexRing.current->buffer, NSUInteger(m_IndexOffset));
    };
    int primitives = 0;
    // The primitive counts feed the frame statistics only. A strip of n points makes n - 2
    // triangles, and four quad vertices make two triangles, hence vertices / 2.
    switch (m_ChunkRenderMode)
    {
    case 0:
    case 6:
        drawIndexed(MTLPrimitiveTypeTriangle);
        primitives = indices / 3;
        break;
    case 1:
        if (encoder)
            encoder->drawPrimitives(MTLPrimitiveTypeTriangleStrip, 0, NSUInteger(vertices));
        primitives = vertices - 2;
        break;
    case 2:
        DrawQuads(vertices);
        primitives = vertices / 2;
        break;
    case 3:
        drawIndexed(MTLPrimitiveTypeTriangleStrip);
        primitives = indices - 2;
        break;
    case 4:
        drawIndexed(MTLPrimitiveTypeLine);
        primitives = indices / 2;
        break;
    case 5:
        drawIndexed(MTLPrimitiveTypePoint);
        primitives = indices;
        break;
    default:
        drawIndexed(MTLPrimitiveTypeTriangle);
        break;
    }
    m_Device.GetFrameStats().AddDrawCall(primitives, vertices);
}

void DynamicMetalVBO::DrawImmediate(int topology, int texCoordCount, const ChannelAssigns& channels, int vertexCount,
                                    const void* vertices)
{
    // At 76 bytes a vertex, four vertices take 304 bytes. A count of zero or less returns before
    // the ring is touched.
    const int32_t bytes = vertexCount * kMetalImmediateVertexStride;
    MetalFrameBuffer& slot = *m_VertexRing.current;
    if (bytes <= 0 || !EnsureFrameBufferCapacity(slot, bytes, kVertexBufferBytes))
        return;
    // The start is saved before the used count moves on, because both the copy and the stream
    // binding need it.
    const int32_t offset = slot.used;
    std::memcpy(GetMetalBufferContents(slot.buffer, size_t(offset)), vertices, size_t(bytes));
    slot.used += AlignMetalBytes(bytes);
    m_Device.SetMetalVertexStream(slot.buffer, size_t(offset), 0);
    // The immediate layout depends on the number of texture coordinates, so that count takes part
    // in the lookup instead of a channel mask.
    const MetalVertexDescriptorEntry entry = m_Device.GetVertexDescriptorCache().GetImmediateVertexDescriptor(
        texCoordCount, channels.GetSourceMap(), m_Device.GetTexGenMasks());
    if (!PrepareChunkDraw(entry, channels))
        return;
    MTLRenderCommandEncoder* encoder = ChunkEncoder();
    int primitives = 0;
    switch (topology)
    {
    case kPrimitiveTriangles:
        if (encoder)
            encoder->drawPrimitives(MTLPrimitiveTypeTriangle, 0, NSUInteger(vertexCount));
        primitives = vertexCount / 3;
        break;
    case kPrimitiveTriangleStrip:
        if (encoder)
            encoder->drawPrimitives(MTLPrimitiveTypeTriangleStrip, 0, NSUInteger(vertexCount));
        primitives = vertexCount - 2;
        break;
    case kPrimitiveQuads:
        DrawQuads(vertexCount);
        primitives = vertexCount / 2;
        break;
    case kPrimitiveLines:
        if (encoder)
            encoder->drawPrimitives(MTLPrimitiveTypeLine, 0, NSUInteger(vertexCount));
        primitives = vertexCount / 2;
        break;
    default:
        break;
    }
    m_Device.GetFrameStats().AddDrawCall(primitives, vertexCount);
}
