/*
 * Packs selected vertex streams into one CPU block and hands out pointers, strides and offsets
 * into it. Copying first lays out the streams by mode, then sizes the block, then fills it;
 * mapping and the channel getters afterwards read that recorded layout. Pointers into the block
 * last until it is unloaded or a later copy needs another size. Free functions beside the class
 * build the default interleaved layout and turn quad indices into triangles.
 */
#include "Runtime/GfxDevice/BufferedVBO.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <algorithm>
#include <cstring>

namespace
{
// Indexed by channel, like the dimensions below; each size is four bytes times the dimension. All
// six add up to 60 bytes, which still fits the 8-bit offsets and stride that
// MakeDefaultVertexLayout stores.
const int kDefaultByteSize[kShaderChannelCount] = {12, 12, 4, 8, 8, 16};
const int kDefaultDimension[kShaderChannelCount] = {3, 3, 1, 2, 2, 4};

uint32_t AlignUp16(uint32_t value)
{
    // Adding 15 and clearing the low four bits rounds up: 120 becomes 128, while 128 stays 128.
    return (value + 15u) & ~15u;
}
} // namespace

BufferedVBO::~BufferedVBO()
{
    UnloadSourceVertices();
}

// Offsets are assigned before any bytes move, because the block's size is known only once every
// stream has been considered. The source's own stream offsets are replaced by packed ones, so
// later readers must use m_CopyStreams.
void BufferedVBO::CopyVertexStreams(const SourceVertexData& source, const bool copyByMode[3])
{
    std::copy(source.channels, source.channels + kShaderChannelCount, m_CopyChannels);
    uint32_t total = 0;
    bool selected[kMaxVertexStreams] = {};
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        const uint8_t mode = m_StreamModes[stream];
        // The mode indexes copyByMode, so the range test has to come first. Streams not chosen get
        // a default StreamInfo, which clears what an earlier copy recorded.
        if (mode < 3 && copyByMode[mode] && source.streams[stream].channelMask != 0)
        {
            m_CopyStreams[stream] = source.streams[stream];
            m_CopyStreams[stream].offset = total;
            // With 10 vertices of stride 12 the first stream takes 120 bytes, so the next one
            // starts at 128.
            total = AlignUp16(total + source.streams[stream].stride * source.vertexCount);
            selected[stream] = true;
        }
        else
            m_CopyStreams[stream] = StreamInfo();
    }
    // A block of the same size is reused and its address stays the same. The 16 extra bytes make
    // the wanted size nonzero even with no stream selected, so an unloaded buffer, whose size is
    // 0, allocates again.
    if (total + 16 != m_CopyAllocatedSize)
    {
        UnloadSourceVertices();
        m_CopyData = static_cast<uint8_t*>(MallocInternal(total + 16, 32, kMemVertexData, 0, __FILE__, __LINE__));
        // A failed allocation leaves size 0, so nothing is freed later and the next copy tries
        // again.
        m_CopyAllocatedSize = m_CopyData ? total + 16 : 0;
    }
    m_CopyUsedSize = total;
    m_CopyVertexCount = source.vertexCount;
    // Without source data the layout and block are still set up, ready to be mapped and written,
    // but the contents are not filled in.
    if (!m_CopyData || !source.data)
        return;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        if (!selected[stream])
            continue;
        const size_t bytes = static_cast<size_t>(source.vertexCount) * source.streams[stream].stride;
        // A stream reaching past the source block is not read past its end.
        if (source.streams[stream].offset + bytes > source.dataSize)
            continue;
        std::memcpy(m_CopyData + m_CopyStreams[stream].offset, source.data + source.streams[stream].offset, bytes);
    }
}

void BufferedVBO::CopyAllVertexStreams(const SourceVertexData& source)
{
    const bool all[3] = {true, true, true};
    CopyVertexStreams(source, all);
}

void BufferedVBO::CopyKeptVertexStreams(const SourceVertexData& source)
{
    const bool kept[3] = {false, true, true};
    CopyVertexStreams(source, kept);
}

void BufferedVBO::UnloadSourceVertices()
{
    // The size doubles as the ownership flag, so calling this twice, or again from the destructor,
    // frees once. The recorded layout, used size and vertex count remain.
    if (m_CopyAllocatedSize != 0)
        FreeInternal(m_CopyData, kMemVertexData);
    m_CopyAllocatedSize = 0;
    m_CopyData = nullptr;
}

bool BufferedVBO::MapVertexStream(MappedVertexStream& out, uint32_t stream)
{
    // Streams of mode 0 are refused even if CopyAllVertexStreams copied them. The range test
    // guards the mode lookup after it.
    if (stream >= kMaxVertexStreams || m_StreamModes[stream] == 0 || !m_CopyData)
        return false;
    // The caller gets the copy itself, so its writes land there directly and unmapping only clears
    // the flag.
    out.data = m_CopyData + m_CopyStreams[stream].offset;
    out.channelMask = m_CopyStreams[stream].channelMask;
    out.stride = m_CopyStreams[stream].stride;
    out.vertexCount = m_CopyVertexCount;
    m_StreamMapped[stream] = 1;
    return true;
}

void BufferedVBO::UnmapVertexStream(uint32_t stream)
{
    if (stream < kMaxVertexStreams)
        m_StreamMapped[stream] = 0;
}

const uint8_t* BufferedVBO::GetChannelData(int channel, int& stride) const
{
    const ChannelInfo& info = m_CopyChannels[channel];
    if (info.dimension == 0 || !m_CopyData)
    {
        stride = 0;
        return nullptr;
    }
    const StreamInfo& stream = m_CopyStreams[info.stream];
    stride = stream.stride;
    // This is the channel's value for vertex 0; adding the stride steps to the next vertex.
    return m_CopyData + stream.offset + info.offset;
}

void BufferedVBO::GetAllChannelData(const uint8_t* pointers[kShaderChannelCount], int strides[kShaderChannelCount]) const
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        pointers[channel] = GetChannelData(channel, strides[channel]);
}

void BufferedVBO::GetAllChannelOffsets(uint32_t offsets[kShaderChannelCount], int strides[kShaderChannelCount]) const
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = m_CopyChannels[channel];
        const StreamInfo& stream = m_CopyStreams[info.stream];
        // Offsets count from the start of the block; for a present channel, adding one to
        // m_CopyData gives the pointer from GetChannelData.
        offsets[channel] = stream.offset + info.offset;
        strides[channel] = stream.stride;
    }
}

uint16_t* ConvertQuadIndicesToTriangles(uint16_t* destination, int destinationBytes, const uint16_t* source,
                                        int quadCount)
{
    // A quad becomes six 16-bit indices, 12 bytes, so 30 bytes hold two quads. A negative byte
    // count is treated as 0, and with no quads the destination comes back unchanged.
    const int quads = std::min(std::max(destinationBytes, 0) / 12, quadCount);
    for (int quad = 0; quad < quads; ++quad, source += 4)
    {
        *destination++ = source[0];
        *destination++ = source[1];
        *destination++ = source[2];
        *destination++ = source[0];
        *destination++ = source[2];
        *destination++ = source[3];
    }
    return destination;
}

int GetDefaultChannelByteSize(int channel)
{
    RUVOV_ASSERT(channel >= 0 && channel < kShaderChannelCount);
    return kDefaultByteSize[channel];
}

int GetDefaultChannelFormat(int channel)
{
    return channel == kColorChannel ? 2 : 0;
}

int GetDefaultChannelDimension(int channel)
{
    RUVOV_ASSERT(channel >= 0 && channel < kShaderChannelCount);
    return kDefaultDimension[channel];
}

uint32_t GetDefaultVertexStride(uint32_t channelMask)
{
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    // Building the real layout keeps this stride in step with MakeDefaultVertexLayout; only stream
    // 0 is used.
    MakeDefaultVertexLayout(channelMask, channels, streams);
    return streams[0].stride;
}

void MakeDefaultVertexLayout(uint32_t channelMask, ChannelInfo* channels, StreamInfo* streams)
{
    uint32_t offset = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        channels[channel] = ChannelInfo();
        // Absent channels take no space: with bits 0 and 3 set, the offsets are 0 and 12 and the
        // stride is 12 + 8 = 20.
        if (!(channelMask & (1u << channel)))
            continue;
        channels[channel].offset = static_cast<uint8_t>(offset);
        channels[channel].format = static_cast<uint8_t>(GetDefaultChannelFormat(channel));
        channels[channel].dimension = static_cast<uint8_t>(GetDefaultChannelDimension(channel));
        offset += GetDefaultChannelByteSize(channel);
    }
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        streams[stream] = StreamInfo();
    streams[0].channelMask = channelMask;
    streams[0].stride = static_cast<uint8_t>(offset);
}
