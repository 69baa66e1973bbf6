#pragma once
// The Metal device's per-frame geometry: chunks written straight into
// three-slot rings of vertex (1 MB) and index (64 KB) buffers that reuse
// memory only of completed frames, drawn right after they are committed.
// Quads draw through one shared index buffer of 16380 quads; immediate-mode
// vertices go through the same vertex ring.
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/Metal/MetalFrameBufferRing.h"

class GfxDeviceMetal;
class MTLBuffer;
struct MetalVertexDescriptorEntry;

class DynamicMetalVBO : public DynamicVBO
{
public:
    static constexpr int32_t kVertexBufferBytes = 1048576;
    static constexpr int32_t kIndexBufferBytes = 65536;
    static constexpr int kQuadIndexQuads = 16380;

    explicit DynamicMetalVBO(GfxDeviceMetal& device);
    ~DynamicMetalVBO() override;

    // Always true; no vertices asked for reserve room for 8. Render modes:
    // 0 and 6 indexed triangles, 1 strip, 2 quads, 3 indexed strip, 4 lines,
    // 5 points.
    bool AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                      void** outVertices, void** outIndices) override;
    void CommitChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawCommittedChunk(const ChannelAssigns& channels) override;

    // Selects both rings' slots for the frame.
    void BeginFrame(int32_t frame, int32_t completedFrame);
    // The 76-byte immediate vertices; topology 0 triangles, 1 strip, 2 quads, 3 lines.
    void DrawImmediate(int topology, int texCoordCount, const ChannelAssigns& channels, int vertexCount,
                       const void* vertices);

    MTLBuffer* GetQuadIndexBuffer();
    const MetalFrameBufferRing& GetVertexRing() const { return m_VertexRing; }
    const MetalFrameBufferRing& GetIndexRing() const { return m_IndexRing; }

private:
    bool PrepareChunkDraw(const MetalVertexDescriptorEntry& entry, const ChannelAssigns& channels);
    void DrawQuads(int vertexCount);

    GfxDeviceMetal& m_Device;
    MetalFrameBufferRing m_VertexRing;
    MetalFrameBufferRing m_IndexRing;
    int32_t m_VertexOffset = 0;
    int32_t m_IndexOffset = 0;
    MTLBuffer* m_QuadIndices = nullptr;
};
