#pragma once
// Vertex buffers of the OpenGL ES 2.0 device. Vertices and indices live in
// GL buffers (dynamic streams rotate over three), except small dynamic
// data on GPUs that draw it faster from client memory; static streams drop
// their client copy after upload. The attribute set-up keeps the enabled
// arrays in a mask so only changes reach GL.
#include "Runtime/GfxDevice/BufferedVBO.h"

#include <cstdint>
#include <vector>

struct EnabledVertexAttributesGLES;

class GfxDeviceGLES20;

class GLES2VBO : public BufferedVBO
{
public:
    explicit GLES2VBO(GfxDeviceGLES20& device) : m_Device(device) {}
    ~GLES2VBO() override;

    void UploadVertexData(const SourceVertexData& data) override;
    void UploadIndexData(const SourceIndexData& data) override;
    void DrawSubMesh(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                     uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                         uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t vertexCount) override;
    // Whole streams (or ranges, where GL maps them) are written straight into
    // the current GL buffer; otherwise into the client copy, uploaded on unmap.
    bool MapVertexStream(MappedVertexStream& out, uint32_t stream) override;
    void UnmapVertexStream(uint32_t stream) override;
    // New GL buffers from the kept copies (after MarkDeviceBuffersLost).
    void RebuildDeviceBuffers() override;
    // The GL names are gone with the context: forgotten, not deleted.
    void MarkDeviceBuffersLost() override;
    bool HasLostVertexBuffer() const override { return m_UsesVertexBuffer && m_VertexBuffers[m_Current] == 0; }
    bool HasLostIndexBuffer() const override { return m_UsesIndexBuffer && m_IndexBuffer == 0; }
    bool DrawsFromSourceVertices() const override { return !m_UsesVertexBuffer; }
    bool DrawsFromSourceIndices() const override { return !m_UsesIndexBuffer; }
    int GetMemorySize() const override;

    // Deletes the GL buffers (the destructor calls it).
    void ReleaseBuffers();
    int GetVertexBufferCount() const;
    uint32_t GetCurrentVertexBuffer() const { return m_VertexBuffers[m_Current]; }

private:
    void UploadVertexBuffers(bool respecify);
    bool Prepare(const ChannelAssigns& channels, int topology);

    GfxDeviceGLES20& m_Device;
    std::vector<uint16_t> m_Indices;
    uint32_t m_VertexBuffers[3] = {};
    int m_BufferCount = 0;
    int m_Current = 0;
    uint32_t m_VertexBufferSize = 0;
    uint32_t m_IndexBuffer = 0;
    uint32_t m_IndexBufferSize = 0;
    bool m_UsesVertexBuffer = false;
    bool m_UsesIndexBuffer = false;
    bool m_MappedThroughGL = false;
};

// Points every attribute the channels bind at the client vertices (base +
// stream offset + channel offset) and enables exactly those arrays. False
// for a channel of unknown format (logged; that attribute is skipped).
bool SetupVertexAttributesGLES20(EnabledVertexAttributesGLES& enabled, const ChannelAssigns& channels,
                                 const ChannelInfo* channelInfo, const StreamInfo* streams, const uint8_t* base);
// Forgets the enabled mask (after InvalidateState): the next set-up sets all.
void ResetVertexAttributeCacheGLES20(EnabledVertexAttributesGLES& enabled);
