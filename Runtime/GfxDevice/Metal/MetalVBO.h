#pragma once
// A mesh's vertex and index buffers on the Metal device: one shared-storage
// buffer per vertex stream and one of 16-bit indices. Re-uploads of the same
// length write into the same buffers. Draws bind the streams, get the
// vertex descriptor and let the device prepare the draw before issuing it.
#include "Runtime/GfxDevice/VBO.h"

class GfxDeviceMetal;
class MTLBuffer;

// Topology (triangles, strip, quads, lines, line strip, points) to the Metal
// primitive type; quads are drawn as triangles.
uint32_t GetMetalPrimitiveType(int topology);

class MetalVBO : public VBO
{
public:
    explicit MetalVBO(GfxDeviceMetal& device) : m_Device(device) {}
    ~MetalVBO() override;

    void UploadVertexData(const SourceVertexData& data) override;
    // No indices release the buffer but keep its byte count, so a later draw
    // reports the missing buffer instead of drawing nothing silently.
    void UploadIndexData(const SourceIndexData& data) override;
    void DrawSubMesh(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                     uint32_t firstVertex, uint32_t vertexCount) override;
    // At most 64000 indices are copied; beyond that the draw is cut (logged).
    void DrawWithIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                         uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t vertexCount) override;
    // Writes go straight to the GPU buffer.
    bool MapVertexStream(MappedVertexStream& out, uint32_t stream) override;
    void UnmapVertexStream(uint32_t) override {}
    bool HasLostVertexBuffer() const override { return false; }
    int GetMemorySize() const override;

    MTLBuffer* GetVertexBuffer(int stream) const { return m_VertexBuffers[stream]; }
    MTLBuffer* GetIndexBuffer() const { return m_IndexBuffer; }

private:
    // Streams bound, descriptor found, draw prepared: true when ready.
    bool BindStreamsAndPipeline(const ChannelAssigns& channels);

    GfxDeviceMetal& m_Device;
    MTLBuffer* m_VertexBuffers[kMaxVertexStreams] = {};
    MTLBuffer* m_IndexBuffer = nullptr;
    int32_t m_IndexBytes = 0;
    int32_t m_VertexCount = 0;
    ChannelInfo m_Channels[kShaderChannelCount];
    uint32_t m_PackedStrides = 0; // byte s: stride of stream s
};
