#pragma once
// The per-frame buffer for generated geometry the client device hands out
// while it writes commands: a chunk is built in main-thread arrays reused
// from frame to frame, shipped on commit and drawn by the render side from
// the real device's dynamic buffer.
#include "Runtime/GfxDevice/DynamicVBO.h"

#include <cstdint>
#include <vector>

class GfxDeviceClient;

class ThreadedDynamicVBO : public DynamicVBO
{
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& client) : m_Client(client) {}

    // Always grants the chunk.
    bool AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                      void** outVertices, void** outIndices) override;
    // Nothing is sent for a chunk without vertices, nor for one asked with
    // indices and committed with none; such a chunk is not drawn.
    void CommitChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawCommittedChunk(const ChannelAssigns& channels) override;

    bool HasData() const { return m_HasData; }

private:
    GfxDeviceClient& m_Client;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
    bool m_IndicesRequested = false;
    bool m_HasData = false;
};
