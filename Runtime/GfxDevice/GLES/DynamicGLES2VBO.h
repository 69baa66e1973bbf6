#pragma once
// The OpenGL ES 2.0 device's dynamic buffer. Chunks stream through rings
// of GL buffers (16 or 32 per size class), so consecutive chunks never
// rewrite a buffer a queued draw still reads; drivers that prefer it draw
// from client scratch instead. Quads use one prebuilt index buffer.
#include "Runtime/GfxDevice/DynamicVBO.h"

#include <cstdint>
#include <memory>
#include <vector>

class GfxDeviceGLES20;

// A ring of GL buffers on one target, each written whole before a draw.
class StreamBufferRingGLES20
{
public:
    // Size aligned up to 8; without buffer mapping (or unmapped) a
    // zero-filled staging block of that size feeds the buffers.
    StreamBufferRingGLES20(uint32_t target, uint32_t size, int bufferCount, bool mapped);
    ~StreamBufferRingGLES20();
    StreamBufferRingGLES20(const StreamBufferRingGLES20&) = delete;
    StreamBufferRingGLES20& operator=(const StreamBufferRingGLES20&) = delete;

    // New names with storage (also after a context loss: the old ones are gone).
    void CreateBuffers();
    // Where to write `size` bytes; null when a map fails.
    void* BeginWrite(uint32_t size);
    // Hands the bytes to the next buffer of the ring (size 0: the requested size).
    void EndWrite(uint32_t size);

    // The buffer written last, 0 before any.
    uint32_t GetCurrentBuffer() const;
    // The recorded size of the buffer the next write goes to.
    uint32_t GetNextBufferSize() const { return m_Sizes.empty() ? 0 : m_Sizes[m_Next]; }
    int GetBufferCount() const { return static_cast<int>(m_Names.size()); }

private:
    void DeleteBuffers();

    uint32_t m_Target;
    std::vector<uint32_t> m_Names;
    std::vector<uint32_t> m_Sizes;
    bool m_Mapped;
    int m_Next = 0;
    int m_Current = -1;
    std::vector<uint8_t> m_Staging;
    uint32_t m_RequestedSize = 0;
};

class DynamicGLES2VBO : public DynamicVBO
{
public:
    explicit DynamicGLES2VBO(GfxDeviceGLES20& device);
    ~DynamicGLES2VBO() override;

    bool AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                      void** outVertices, void** outIndices) override;
    void CommitChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawCommittedChunk(const ChannelAssigns& channels) override;
    // After a context reset: new ring buffers, the quad buffer made again on use.
    void ResetDeviceBuffers() override;

    uint8_t* GrowClientVertexScratch(uint32_t size);
    uint16_t* GrowClientIndexScratch(uint32_t size);
    StreamBufferRingGLES20* ChooseVertexRing(uint32_t size);
    StreamBufferRingGLES20* ChooseIndexRing(uint32_t size);

    bool HasClientScratch() const { return m_ClientVertices != nullptr; }
    const StreamBufferRingGLES20* GetSmallVertexRing() const { return m_SmallVertexRing.get(); }
    const StreamBufferRingGLES20* GetLargeVertexRing() const { return m_LargeVertexRing.get(); }
    // The vertex ring of the committed chunk (null: client scratch).
    const StreamBufferRingGLES20* GetChunkVertexRing() const { return m_ChunkVertexRing; }

    static constexpr uint32_t kQuadListQuads = 16380;

private:
    static StreamBufferRingGLES20* Choose(StreamBufferRingGLES20* small, StreamBufferRingGLES20* large,
                                          uint32_t size);

    GfxDeviceGLES20& m_Device;
    std::unique_ptr<StreamBufferRingGLES20> m_SmallVertexRing, m_LargeVertexRing;
    std::unique_ptr<StreamBufferRingGLES20> m_SmallIndexRing, m_LargeIndexRing;
    StreamBufferRingGLES20* m_ChunkVertexRing = nullptr;
    StreamBufferRingGLES20* m_ChunkIndexRing = nullptr;
    std::unique_ptr<uint16_t[]> m_QuadIndices;
    uint32_t m_QuadIndexBuffer = 0;
    uint8_t* m_ClientVertices = nullptr;
    uint32_t m_ClientVertexCapacity = 0;
    uint16_t* m_ClientIndices = nullptr;
    uint32_t m_ClientIndexCapacity = 0;
    bool m_ChunkUsesClientIndices = false;
    // The ring a shared write went to, between its acquire and its submit.
    StreamBufferRingGLES20* m_SharedRing = nullptr;

    friend void* AcquireSharedBufferGLES20(GfxDeviceGLES20&, uint32_t, uint32_t, bool);
    friend uint32_t SubmitSharedBufferGLES20(GfxDeviceGLES20&, uint32_t, bool);
};

// Short-lived vertex or index bytes of the OpenGL ES 2.0 device (converted
// quad indices, caller indices) written into its dynamic buffer's storage:
// client scratch where the GPU prefers client memory (unless forced), else
// the ring chosen by size. Null for a target the scratch has no room for.
void* AcquireSharedBufferGLES20(GfxDeviceGLES20& device, uint32_t target, uint32_t size, bool force);
// The GL buffer now holding the bytes, 0 when they stay in client memory
// (size 0: the size asked for).
uint32_t SubmitSharedBufferGLES20(GfxDeviceGLES20& device, uint32_t size, bool force);
