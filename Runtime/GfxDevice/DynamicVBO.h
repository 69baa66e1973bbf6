#pragma once
// The interface of the device's one per-frame buffer for generated geometry:
// acquire a chunk, write vertices and indices, commit, draw.
#include <cstdint>

class ChannelAssigns;

// Chunk storage sizes are rounded up to multiples of `alignment`.
inline uint32_t AlignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; }

class DynamicVBO
{
public:
    virtual ~DynamicVBO() {}

    virtual bool AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                              void** outVertices, void** outIndices) = 0;
    virtual void CommitChunk(uint32_t vertexCount, uint32_t indexCount) = 0;
    virtual void DrawCommittedChunk(const ChannelAssigns& channels) = 0;
    virtual void ResetDeviceBuffers() {}

protected:
    uint32_t m_ChunkChannelMask = 0;
    uint32_t m_ChunkStride = 0;
    uint32_t m_ChunkVertexCount = 0;
    uint32_t m_ChunkIndexCount = 0;
    int m_ChunkRenderMode = 0; // 0 indexed triangles, 1 strip, 2 quads, 3 indexed strip
    bool m_ChunkOutstanding = false;
};
