#pragma once
// The vertex attributes of one mesh: six channels laid out in up to four
// interleaved streams inside one data block (32-byte aligned, 16 spare bytes
// at the end, every stream offset a multiple of 16). Inside a stream the
// channels lie in channel order without padding.
#include "Runtime/GfxDevice/VBO.h"

#include <cstdint>

enum VertexChannelFormat
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    kChannelFormatColor = 2,
    kChannelFormatByte = 3,
};

struct ChannelFormat
{
    uint8_t format;
    uint8_t dimension;
};

struct StreamsLayout
{
    uint32_t channelMasks[kMaxVertexStreams];
};

struct ChannelsLayout
{
    ChannelFormat channels[kShaderChannelCount];
};

extern const StreamsLayout kStreamsLayoutSingle;   // 0x3F, 0, 0, 0
extern const StreamsLayout kStreamsLayoutSkinning; // 0x23, 0x1C, 0, 0
extern const ChannelsLayout kChannelsLayoutDefault;     // full precision
extern const ChannelsLayout kChannelsLayoutHalf;        // compressed layout 1
extern const ChannelsLayout kChannelsLayoutByteNormals; // compressed layout 2

// Bytes per component; 0 for an unknown format.
int GetChannelFormatSize(int format);

// A channel's elements of consecutive vertices, `stride` bytes apart.
template<class T> struct StrideIterator
{
    T* pointer = nullptr;
    uint32_t stride = 0;

    T& operator*() const { return *pointer; }
    T& operator[](uint32_t i) const { return *reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(pointer) + i * stride); }
    StrideIterator& operator++()
    {
        pointer = reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(pointer) + stride);
        return *this;
    }
    bool operator==(const StrideIterator& o) const { return pointer == o.pointer; }
};

class BinaryReadTransfer;

struct VertexData
{
    ChannelInfo m_Channels[kShaderChannelCount] = {};
    StreamInfo m_Streams[kMaxVertexStreams] = {};
    uint32_t m_TotalStride = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
    // Why the last read refused the stored data (then left empty), or null.
    const char* m_ReadError = nullptr;

    VertexData() = default;
    ~VertexData() { Deallocate(); }
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    void Deallocate();
    void Swap(VertexData& other);

    // Channels, streams, counts and size for this layout; the block is not touched.
    void BuildLayout(uint32_t channelMask, uint32_t vertexCount, const StreamsLayout& streams,
                     const ChannelsLayout& channels);
    // Lays the data out anew and keeps the contents of the channels and
    // vertices that remain. False when the block cannot be allocated (then
    // the vertex data is empty).
    bool Resize(uint32_t vertexCount, uint32_t channelMask, const StreamsLayout& streams, const ChannelsLayout& channels);

    bool ConformsToStreamsLayout(const StreamsLayout& streams) const;
    bool ConformsToChannelsLayout(const ChannelsLayout& channels) const;

    bool HasChannel(int channel) const { return m_Channels[channel].dimension != 0; }
    uint32_t GetChannelStride(int channel) const { return m_Streams[m_Channels[channel].stream].stride; }
    uint8_t* GetChannelPointer(int channel) const
    {
        const ChannelInfo& info = m_Channels[channel];
        if (m_Data == nullptr || info.dimension == 0)
            return nullptr;
        return m_Data + m_Streams[info.stream].offset + info.offset;
    }
    template<class T> StrideIterator<T> MakeStrideIterator(int channel) const
    {
        return {reinterpret_cast<T*>(GetChannelPointer(channel)), GetChannelStride(channel)};
    }
    template<class T> StrideIterator<T> MakeEndIterator(int channel) const
    {
        StrideIterator<T> it = MakeStrideIterator<T>(channel);
        if (it.pointer != nullptr)
            it.pointer = reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(it.pointer) + m_VertexCount * it.stride);
        return it;
    }

    // The stored layout holds together: formats and dimensions known, the
    // block as large as the layout needs, no 32-bit overflow. Null when it
    // does, else what is wrong.
    const char* CheckConsistency() const;

    static const char* GetTypeString() { return "VertexData"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    void ReadLayoutAndData(BinaryReadTransfer& transfer);
};

// Copies the masked channels of `vertexCount` vertices from one layout into
// another, converting half and byte sources into float destinations.
void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const StreamInfo* sourceStreams,
                  const ChannelInfo* sourceChannels, const uint8_t* sourceData, const StreamInfo* destinationStreams,
                  const ChannelInfo* destinationChannels, uint8_t* destinationData);
