#pragma once
// Vertex buffers of the OpenGL ES 2.0 device. Vertices (the buffered copy)
// and indices are kept in client memory and drawn from there (GL buffer
// objects are not used yet); the attribute set-up keeps the enabled arrays
// in a mask so only changes reach GL.
#include "Runtime/GfxDevice/BufferedVBO.h"

#include <cstdint>
#include <vector>

class GfxDeviceGLES20;

class GLES2VBO : public BufferedVBO
{
public:
    explicit GLES2VBO(GfxDeviceGLES20& device) : m_Device(device) {}

    void UploadVertexData(const SourceVertexData& data) override;
    void UploadIndexData(const SourceIndexData& data) override;
    void DrawSubMesh(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                     uint32_t firstVertex, uint32_t vertexCount) override;
    void DrawWithIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                         uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t vertexCount) override;
    bool HasLostVertexBuffer() const override { return false; }
    bool DrawsFromSourceVertices() const override { return true; }
    bool DrawsFromSourceIndices() const override { return true; }

private:
    GfxDeviceGLES20& m_Device;
    std::vector<uint16_t> m_Indices;
};

// Points every attribute the channels bind at the client vertices (base +
// stream offset + channel offset) and enables exactly those arrays. False
// for a channel of unknown format (logged; that attribute is skipped).
bool SetupVertexAttributesGLES20(const ChannelAssigns& channels, const ChannelInfo* channelInfo,
                                 const StreamInfo* streams, const uint8_t* base);
// Forgets the enabled mask (after InvalidateState): the next set-up sets all.
void ResetVertexAttributeCacheGLES20();

// The GL attributes the last set-up of either OpenGL ES version enabled
// (bit a = attribute a); one record, since both draw on one context.
struct EnabledVertexAttributesGLES
{
    uint32_t mask = 0;
    bool known = false;
};
EnabledVertexAttributesGLES& GetEnabledVertexAttributesGLES();
