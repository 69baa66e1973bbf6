/*
 * Describes how vertex channels are spread over streams and declares the abstract buffer that
 * uploads, maps and draws them. A channel names its stream by index, and the stream supplies the
 * start and stride, so finding a vertex attribute takes both structs. Source structs carry
 * borrowed pointers into the upload calls. The base class keeps the stream layouts, modes and
 * mapped flags, leaves the device work pure virtual, and gives the optional operations bodies that
 * do nothing or answer false.
 */
#pragma once
// The interface of a device vertex and index buffer. Each device keeps the
// buffers it created in one intrusive list through the ListElement base.
#include "Runtime/GfxDevice/ListElement.h"

#include <cstdint>

class ChannelAssigns;

constexpr int kShaderChannelCount = 6; // position, normal, colour, uv0, uv1, tangent
constexpr int kMaxVertexStreams = 4;

// The values index the channel arrays and are the bit positions of the masks below.
// TransformVertices also packs its output in this order, so renumbering changes the vertex layout
// it writes.
enum VertexChannel
{
    kChannelVertex = 0,
    kChannelNormal = 1,
    kChannelColor = 2,
    kChannelTexCoord0 = 3,
    kChannelTexCoord1 = 4,
    kChannelTangent = 5,
};

// Each channel bit is 1 shifted by its VertexChannel value, as 8 is 1 << 3 for uv0, and 0x3F is
// the six bits together. A new channel means changing these, the enum and kShaderChannelCount
// together.
enum : uint32_t
{
    kVertexMask = 1,
    kNormalMask = 2,
    kColorMask = 4,
    kTexCoord0Mask = 8,
    kTexCoord1Mask = 16,
    kTangentMask = 32,
    kAllChannelsMask = 0x3F,
};

struct ChannelInfo
{
    uint8_t stream = 0;
    // Bytes from the start of a vertex within its stream, at most 255.
    uint8_t offset = 0;
    uint8_t format = 0;    // 0 float, 1 half, 2 colour bytes, 3 signed byte
    uint8_t dimension = 0; // 0: channel absent
};

struct StreamInfo
{
    uint32_t channelMask = 0;
    // Bytes from the start of the vertex data to the first vertex of this stream.
    uint32_t offset = 0;
    uint8_t stride = 0;
    uint8_t dividerOp = 0;
    uint16_t frequency = 0;
};

struct SourceVertexData
{
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    // Borrowed: nothing here frees it, so the memory must outlive its users.
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    uint32_t vertexCount = 0;
};

struct SourceIndexData
{
    // Sixteen bits reach vertex 65535 at most.
    const uint16_t* indices = nullptr;
    uint32_t count = 0;
    uint32_t topologyMask = 0;
};

struct MappedVertexStream
{
    void* data = nullptr;
    uint32_t channelMask = 0;
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
};

class VBO : public ListElement
{
public:
    // Unlinks the buffer so that the device's list does not keep a pointer to a destroyed object.
    virtual ~VBO() { RemoveFromList(); }

    virtual void UploadVertexData(const SourceVertexData& data) = 0;
    virtual void UploadIndexData(const SourceIndexData& data) = 0;
    virtual void DrawSubMesh(const ChannelAssigns& channels, uint32_t firstIndexByte, uint32_t indexCount, int topology,
                             uint32_t firstVertex, uint32_t vertexCount) = 0;
    virtual void DrawWithIndices(const ChannelAssigns& channels, const uint16_t* indices, uint32_t indexCount, int topology,
                                 uint32_t vertexRangeBegin, uint32_t vertexRangeEnd, uint32_t vertexCount) = 0;
    virtual void RebuildDeviceBuffers() {}
    virtual bool MapVertexStream(MappedVertexStream& out, uint32_t stream) = 0;
    virtual void UnmapVertexStream(uint32_t stream) = 0;
    // The index is not range checked, here or in the mode accessors, so stream must be below
    // kMaxVertexStreams.
    virtual bool IsVertexStreamMapped(uint32_t stream) const { return m_StreamMapped[stream] != 0; }
    virtual bool HasLostVertexBuffer() const = 0;
    virtual bool HasLostIndexBuffer() const { return false; }
    virtual bool DrawsFromSourceVertices() const { return false; }
    virtual bool DrawsFromSourceIndices() const { return false; }
    virtual void UnloadSourceVertices() {}
    virtual void SetClientCopyDisabled(bool) {}
    virtual void SetVertexStreamMode(uint32_t stream, uint8_t mode) { m_StreamModes[stream] = mode; }
    virtual void SetIndexBufferDynamic(bool dynamic) { m_IndexBufferDynamic = dynamic; }
    virtual int GetMemorySize() const = 0;
    virtual void MarkDeviceBuffersLost() {}
    virtual void MarkAsSkinningOutput() {}

    uint8_t GetVertexStreamMode(uint32_t stream) const { return m_StreamModes[stream]; }
    // Some stream with channels has this mode.
    bool HasStreamWithMode(uint8_t mode) const
    {
        // Modes start at 0, so without the channel test every unused stream would count as a
        // static one.
        for (int stream = 0; stream < kMaxVertexStreams; ++stream)
            if (m_StreamModes[stream] == mode && m_Streams[stream].channelMask != 0)
                return true;
        return false;
    }
    bool IsIndexBufferDynamic() const { return m_IndexBufferDynamic; }
    // Set once by a mesh the engine makes for its own use; no back end reads it.
    void SetInternalMesh(bool internal) { m_InternalMesh = internal; }
    bool IsInternalMesh() const { return m_InternalMesh; }

protected:
    // Nothing in the base class fills this in. Until a derived class does, the channel masks are 0
    // and HasStreamWithMode answers false for any mode.
    StreamInfo m_Streams[kMaxVertexStreams];
    uint8_t m_StreamModes[kMaxVertexStreams] = {};  // 0 static, 1 kept, 2 dynamic
    uint8_t m_StreamMapped[kMaxVertexStreams] = {};
    bool m_IndexBufferDynamic = false;
    bool m_InternalMesh = false;
};
