#pragma once
// The vertex buffer the client device hands out. While the client writes
// commands, each operation becomes a command the render side performs on
// the real buffer (found through the cell it fills); while the main thread
// owns the real device, the proxy calls the real buffer itself. The CPU copy
// lets streams be mapped and written on the main thread and shipped on
// unmap, with no round trip.
#include "Runtime/GfxDevice/BufferedVBO.h"

class GfxDeviceClient;

class ThreadedVBO : public BufferedVBO
{
public:
    explicit ThreadedVBO(GfxDeviceClient& client);
    ~ThreadedVBO() override;

    void UploadVertexData(const SourceVertexData& data) override;
    // A null index pointer uploads no indices: the count sent and applied is 0.
    void UploadIndexData(const SourceIndexData& data) override;
    void DrawSubMesh(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                     uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                         uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t vertexCount) override;
    void RebuildDeviceBuffers() override;
    bool MapVertexStream(MappedVertexStream& out, uint32_t stream) override;
    void UnmapVertexStream(uint32_t stream) override;
    bool HasLostVertexBuffer() const override;
    bool HasLostIndexBuffer() const override;
    void SetClientCopyDisabled(bool disabled) override { m_DiscardSourceVertices = disabled; }
    void SetVertexStreamMode(uint32_t stream, uint8_t mode) override;
    void SetIndexBufferDynamic(bool dynamic) override;
    // 0 while the render side has not created the real buffer yet.
    int GetMemorySize() const override;
    void MarkDeviceBuffersLost() override;
    void MarkAsSkinningOutput() override;

    // The cell the render side stores the real buffer in; commands name it.
    VBO** GetCell() const { return m_Cell; }
    uint32_t GetVertexDataSize() const { return m_VertexDataSize; }
    uint32_t GetIndexDataSize() const { return m_IndexDataSize; }

private:
    bool IsQueued() const;
    // The real buffer for direct calls: the one made directly, else the one
    // in the cell (filled before the main thread could own the device).
    VBO& Target() const;
    VBO* LoadCell() const;

    GfxDeviceClient& m_Client;
    VBO** m_Cell;
    VBO* m_Real = nullptr;
    uint32_t m_VertexDataSize = 0;
    uint32_t m_IndexDataSize = 0;
    bool m_DiscardSourceVertices = false;
    bool m_VertexBufferLost = false;
    bool m_IndexBufferLost = false;
};
