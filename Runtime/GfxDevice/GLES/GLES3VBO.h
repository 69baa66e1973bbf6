#pragma once
// Vertex buffers of the OpenGL ES 3.0 device: every stream and the indices
// in pooled GL buffers, with client copies kept for mapping without buffer
// maps, rebuilding after a context loss and quad conversion. Mapped dynamic
// streams rotate over three buffers so a write never waits for a draw.
#include "Runtime/GfxDevice/VBO.h"

#include <cstdint>
#include <vector>

class DataBufferGLES30;
class DataBufferPoolGLES30;
class GfxDeviceGLES20;

class GLES3VBO : public VBO
{
public:
    GLES3VBO(GfxDeviceGLES20& device, DataBufferPoolGLES30& pool) : m_Device(device), m_Pool(pool) {}
    ~GLES3VBO() override;

    void UploadVertexData(const SourceVertexData& data) override;
    void UploadIndexData(const SourceIndexData& data) override;
    void DrawSubMesh(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                     uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                         uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t vertexCount) override;
    // After the pool forgot everything: new buffers from the client copies.
    void RebuildDeviceBuffers() override;
    bool MapVertexStream(MappedVertexStream& out, uint32_t stream) override;
    void UnmapVertexStream(uint32_t stream) override;
    bool HasLostVertexBuffer() const override { return false; }
    bool DrawsFromSourceVertices() const override { return false; }
    bool DrawsFromSourceIndices() const override { return true; }
    int GetMemorySize() const override;

    // Back to the pool: the index buffer, every stream buffer; the client
    // copies of the streams are freed.
    void ReleaseBuffers();
    // Stream 0's buffer as transform-feedback target (its GL name).
    uint32_t AcquireFeedbackBuffer();

    // The buffer stream s draws from now (null: none).
    const DataBufferGLES30* GetStreamBuffer(int stream) const;

private:
    struct Stream
    {
        uint32_t channelMask = 0;
        uint32_t stride = 0;
        int current = 0;
        DataBufferGLES30* buffers[3] = {};
        std::vector<uint8_t> clientCopy;
    };
    int StreamKind(int stream) const;
    // From client indices through a pooled index buffer; quads as triangles.
    void DrawClientIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                           uint32_t vertexCount);
    void Draw(DataBufferGLES30* indexBuffer, const ChannelAssigns& channels, int topology, uint32_t count,
              uint32_t indexOffset, uint32_t vertexCount);

    GfxDeviceGLES20& m_Device;
    DataBufferPoolGLES30& m_Pool; // the device's
    Stream m_StreamBuffers[kMaxVertexStreams];
    ChannelInfo m_Channels[kShaderChannelCount];
    uint32_t m_VertexCount = 0;
    std::vector<uint16_t> m_ClientIndices;
    DataBufferGLES30* m_IndexBuffer = nullptr;
};
