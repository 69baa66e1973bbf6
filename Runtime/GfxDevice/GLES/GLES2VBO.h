#pragma once
// Vertex buffers of the OpenGL ES 2.0 device. Vertices and indices are kept
// in client memory and drawn from there (GL buffer objects are not used
// yet); the attribute set-up keeps the enabled arrays in a mask so only
// changes reach GL.
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/VBO.h"

#include <cstdint>
#include <vector>

class GfxDeviceGLES20;

class GLES2VBO : public VBO
{
public:
    explicit GLES2VBO(GfxDeviceGLES20& device) : m_Device(device) {}

    void UploadVertexData(const SourceVertexData& data) override;
    void UploadIndexData(const SourceIndexData& data) override;
    void DrawSubMesh(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                     uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                         uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t vertexCount) override;
    // Client copies only: mapping is for dynamic streams (mode above 0).
    bool MapVertexStream(MappedVertexStream& out, uint32_t stream) override;
    void UnmapVertexStream(uint32_t stream) override;
    bool HasLostVertexBuffer() const override { return false; }
    bool DrawsFromSourceVertices() const override { return true; }
    bool DrawsFromSourceIndices() const override { return true; }
    int GetMemorySize() const override { return static_cast<int>(m_Vertices.size() + 2 * m_Indices.size()); }

private:
    GfxDeviceGLES20& m_Device;
    ChannelInfo m_Channels[kShaderChannelCount];
    std::vector<uint8_t> m_Vertices;
    uint32_t m_VertexCount = 0;
    std::vector<uint16_t> m_Indices;
};

// A dynamic buffer in client memory: one chunk at a time.
class ClientMemoryDynamicVBOGLES : public DynamicVBO
{
public:
    explicit ClientMemoryDynamicVBOGLES(GfxDeviceGLES20& device) : m_Device(device) {}
    bool AcquireChunk(uint32_t channelMask, uint32_t maxVertices, uint32_t maxIndices, int renderMode,
                      void** outVertices, void** outIndices) override;
    void CommitChunk(uint32_t vertexCount, uint32_t indexCount) override;
    void DrawCommittedChunk(const ChannelAssigns& channels) override;

private:
    GfxDeviceGLES20& m_Device;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
};

// Points every attribute the channels bind at the client vertices (base +
// stream offset + channel offset) and enables exactly those arrays. False
// for a channel of unknown format (logged; that attribute is skipped).
bool SetupVertexAttributesGLES20(const ChannelAssigns& channels, const ChannelInfo* channelInfo,
                                 const StreamInfo* streams, const uint8_t* base);
// Forgets the enabled mask (after InvalidateState): the next set-up sets all.
void ResetVertexAttributeCacheGLES20();

// For each quad a, b, c, d writes a, b, c, a, c, d; at most destinationBytes
// / 12 quads. Answers the end of the output.
uint16_t* ConvertQuadIndicesToTriangles(uint16_t* destination, uint32_t destinationBytes, const uint16_t* source,
                                        uint32_t quadCount);
// The default layout: channels in order, each at its default size, one stream.
void MakeDefaultVertexLayout(uint32_t channelMask, ChannelInfo* channels, StreamInfo* streams);
