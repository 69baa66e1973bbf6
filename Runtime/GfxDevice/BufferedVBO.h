#pragma once
// A vertex buffer that keeps a CPU copy of the streams it was given, so
// streams can be mapped and rewritten, drawn from client memory, and device
// buffers rebuilt after a loss. Copied streams start on 16-byte boundaries;
// the block is 32-byte aligned with 16 bytes of slack.
#include "Runtime/GfxDevice/VBO.h"

#include <cstdint>

class BufferedVBO : public VBO
{
public:
    BufferedVBO() = default;
    ~BufferedVBO() override;

    bool MapVertexStream(MappedVertexStream& out, uint32_t stream) override;
    void UnmapVertexStream(uint32_t stream) override;
    void UnloadSourceVertices() override;
    int GetMemorySize() const override { return static_cast<int>(m_CopyAllocatedSize); }

    void CopyAllVertexStreams(const SourceVertexData& source);
    // Only streams of mode 1 (kept) or 2 (dynamic).
    void CopyKeptVertexStreams(const SourceVertexData& source);

    uint8_t* GetStreamData(int stream) { return m_CopyData + m_CopyStreams[stream].offset; }
    // Null and stride 0 for an absent channel.
    const uint8_t* GetChannelData(int channel, int& stride) const;
    void GetAllChannelData(const uint8_t* pointers[kShaderChannelCount], int strides[kShaderChannelCount]) const;
    void GetAllChannelOffsets(uint32_t offsets[kShaderChannelCount], int strides[kShaderChannelCount]) const;

    const ChannelInfo* GetCopyChannels() const { return m_CopyChannels; }
    const StreamInfo* GetCopyStreams() const { return m_CopyStreams; }
    const uint8_t* GetCopyData() const { return m_CopyData; }
    uint32_t GetCopyVertexCount() const { return m_CopyVertexCount; }
    uint32_t GetCopyUsedSize() const { return m_CopyUsedSize; }

protected:
    void CopyVertexStreams(const SourceVertexData& source, const bool copyByMode[3]);

    ChannelInfo m_CopyChannels[kShaderChannelCount];
    StreamInfo m_CopyStreams[kMaxVertexStreams];
    uint8_t* m_CopyData = nullptr;
    uint32_t m_CopyUsedSize = 0;
    uint32_t m_CopyVertexCount = 0;
    uint32_t m_CopyAllocatedSize = 0;
};

// For each quad a, b, c, d writes a, b, c, a, c, d, for whole quads that fit
// in destinationBytes. Answers the position after the last index written.
uint16_t* ConvertQuadIndicesToTriangles(uint16_t* destination, int destinationBytes, const uint16_t* source,
                                        int quadCount);
// The default layout: present channels in order at their default sizes,
// all in stream 0.
void MakeDefaultVertexLayout(uint32_t channelMask, ChannelInfo* channels, StreamInfo* streams);
// The stride of that layout.
uint32_t GetDefaultVertexStride(uint32_t channelMask);
int GetDefaultChannelByteSize(int channel);
int GetDefaultChannelFormat(int channel);
int GetDefaultChannelDimension(int channel);
