#pragma once
// The OpenGL ES 3.0 device's dynamic buffer. Chunks of 1 KB and more are
// written straight into pooled GL buffers through unsynchronized mapping
// (or uploaded from staging); smaller ones are drawn from client memory.
// A chunk's buffers return to the pool at the next AcquireChunk.
#include "Runtime/GfxDevice/DynamicVBO.h"

#include <cstdint>
#include <vector>

class DataBufferGLES30;
class DataBufferPoolGLES30;
class GfxDeviceGLES20;

class DynamicGLES3VBO : public DynamicVBO
{
public:
    DynamicGLES3VBO(GfxDeviceGLES20& device, DataBufferPoolGLES30& pool) : m_Device(device), m_Pool(pool) {}
    ~DynamicGLES3VBO() override;

    bool AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                      void** outVertices, void** outIndices) override;
    void CommitChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawCommittedChunk(const ChannelAssigns& channels) override;
    void ResetDeviceBuffers() override;

    // Whether the committed chunk is drawn from GL buffers.
    bool HasVertexBuffer() const { return m_VertexBuffer != nullptr; }
    bool HasIndexBuffer() const { return m_IndexBuffer != nullptr; }

private:
    void ReleaseChunkBuffers();
    void AbandonChunkBuffers(bool verticesMapped, bool indicesMapped);
    DataBufferGLES30* QuadIndexBuffer(uint32_t vertexCount);

    GfxDeviceGLES20& m_Device;
    DataBufferPoolGLES30& m_Pool; // the device's
    std::vector<uint8_t> m_VertexStaging;
    std::vector<uint16_t> m_IndexStaging;
    DataBufferGLES30* m_VertexBuffer = nullptr;
    DataBufferGLES30* m_IndexBuffer = nullptr;
    DataBufferGLES30* m_QuadIndices = nullptr;
};

// Render modes of a chunk: 0 indexed triangles, 1 strip, 2 quads, 3 indexed
// strip, 4 indexed lines, 5 indexed points, 6 as 0. Answers the GL mode and
// the primitive count; GL mode 0xFFFFFFFF for an unknown mode.
struct ChunkDrawGLES
{
    uint32_t glMode = 0xFFFFFFFFu;
    int topology = 0;
    uint32_t primitives = 0;
};
ChunkDrawGLES GetChunkDrawGLES(int renderMode, uint32_t vertexCount, uint32_t indexCount);
// Six indices per quad: v+1, v+2, v, v+2, v+3, v.
void FillQuadIndicesGLES(uint16_t* indices, uint32_t quadCount);
