/*
 * Computes where each vertex channel lies in the interleaved block, and moves, loads and checks
 * that block. BuildLayout turns channel and stream masks into offsets, strides and a size; Resize
 * calls it and then either reallocates the block or has CopyChannels carry the old contents into a
 * new one. Loading also rebuilds the layout, from the stored masks and formats, before it reads
 * the bytes and checks them. Failures in Resize and in loading end in a swap with an empty
 * VertexData, whose destructor frees the block it receives.
 */
#include "Runtime/Meshes/VertexData.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Image/HalfFloat.h"
#include "Runtime/Meshes/VertexDataTransfer.h"

#include <algorithm>
#include <cstring>
#include <utility>

const StreamsLayout kStreamsLayoutSingle = {{kAllChannelsMask, 0, 0, 0}};
// With the default formats stream 0 has a stride of 12 + 12 + 16 = 40 bytes and stream 1 one of 4
// + 8 + 8 = 20.
const StreamsLayout kStreamsLayoutSkinning = {{kVertexMask | kNormalMask | kTangentMask,
                                               kColorMask | kTexCoord0Mask | kTexCoord1Mask, 0, 0}};
const ChannelsLayout kChannelsLayoutDefault = {{{kChannelFormatFloat, 3},
                                                {kChannelFormatFloat, 3},
                                                {kChannelFormatColor, 1},
                                                {kChannelFormatFloat, 2},
                                                {kChannelFormatFloat, 2},
                                                {kChannelFormatFloat, 4}}};
// All six channels take 12 + 8 + 4 + 4 + 4 + 8 = 40 bytes per vertex here, against 60 in the
// default layout and 32 with byte normals. Normals are 4 wide, so each channel size stays a
// multiple of 4.
const ChannelsLayout kChannelsLayoutHalf = {{{kChannelFormatFloat, 3},
                                             {kChannelFormatFloat16, 4},
                                             {kChannelFormatColor, 1},
                                             {kChannelFormatFloat16, 2},
                                             {kChannelFormatFloat16, 2},
                                             {kChannelFormatFloat16, 4}}};
const ChannelsLayout kChannelsLayoutByteNormals = {{{kChannelFormatFloat, 3},
                                                    {kChannelFormatByte, 4},
                                                    {kChannelFormatColor, 1},
                                                    {kChannelFormatFloat16, 2},
                                                    {kChannelFormatFloat16, 2},
                                                    {kChannelFormatByte, 4}}};

int GetChannelFormatSize(int format)
{
    // Indexed by VertexChannelFormat. A colour counts as one component of 4 bytes, which is why
    // the layouts give it dimension 1.
    static constexpr int kSizes[] = {4, 2, 4, 1};
    return format >= 0 && format < 4 ? kSizes[format] : 0;
}

namespace
{
uint8_t* AllocateVertexBlock(uint32_t dataSize)
{
    // The sum is done in size_t so that the spare bytes cannot wrap a 32-bit size. A size of 0
    // still requests 16 bytes.
    return static_cast<uint8_t*>(MallocInternal(size_t(dataSize) + 16, 32, kMemVertexData, 0, __FILE__, __LINE__));
}

void FreeVertexBlock(uint8_t* data)
{
    if (data != nullptr)
        FreeInternal(data, kMemVertexData);
}

// Stream offsets take part in the comparison, so a changed vertex count alone can make two layouts
// differ once there is a second stream.
bool SameLayout(const VertexData& a, const ChannelInfo* channels, const StreamInfo* streams)
{
    return std::memcmp(a.m_Channels, channels, sizeof(a.m_Channels)) == 0 &&
           std::memcmp(a.m_Streams, streams, sizeof(a.m_Streams)) == 0;
}

void CopyElements(uint32_t count, uint32_t size, const uint8_t* source, uint32_t sourceStride, uint8_t* destination,
                  uint32_t destinationStride)
{
    // Fixed sizes let the compiler emit single word moves.
    auto loop = [&](auto sizeConstant) {
        constexpr uint32_t kSize = decltype(sizeConstant)::value;
        for (uint32_t i = 0; i < count; ++i, source += sourceStride, destination += destinationStride)
            std::memcpy(destination, source, kSize);
    };
    // These sizes cover colours, byte x4 and half x2 (4), float x2 and half x4 (8) and float x3
    // (12). A float x4 tangent, 16 bytes, takes the general loop.
    if (size == 4)
        loop(std::integral_constant<uint32_t, 4>{});
    else if (size == 8)
        loop(std::integral_constant<uint32_t, 8>{});
    else if (size == 12)
        loop(std::integral_constant<uint32_t, 12>{});
    else
        for (uint32_t i = 0; i < count; ++i, source += sourceStride, destination += destinationStride)
            std::memcpy(destination, source, size);
}

// Writes exactly to.dimension floats per vertex: surplus source components are dropped and missing
// ones become 0. Half x4 into float x3 loses the fourth component, while half x2 into float x3
// gets a zero third. The destination format must be float, since components are written 4 bytes
// apart.
template<class Convert>
void ConvertToFloat(uint32_t count, const ChannelInfo& from, const uint8_t* source, uint32_t sourceStride,
                    const ChannelInfo& to, uint8_t* destination, uint32_t destinationStride, Convert convert)
{
    const int converted = std::min(from.dimension, to.dimension);
    const int componentSize = GetChannelFormatSize(from.format);
    const int dimension = to.dimension;
    for (uint32_t i = 0; i < count; ++i, source += sourceStride, destination += destinationStride)
        for (int c = 0; c < dimension; ++c)
        {
            const float value = c < converted ? convert(source + c * componentSize) : 0.0f;
            std::memcpy(destination + 4 * c, &value, 4);
        }
}
} // namespace

// Only the block goes; the layout, vertex count and m_DataSize stay, and VertexData::Transfer
// relies on that size when it writes data whose block was released.
void VertexData::Deallocate()
{
    FreeVertexBlock(m_Data);
    m_Data = nullptr;
}

// Swapping with a local empty object is how this file resets a VertexData: the old block leaves
// with the local. m_ReadError is not exchanged and stays with its object.
void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_TotalStride, other.m_TotalStride);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
}

// Streams are filled in order, and a channel's offset is the stride summed up so far. The vertex
// count enters the stream offsets, so the layout has to be rebuilt whenever the count changes.
void VertexData::BuildLayout(uint32_t channelMask, uint32_t vertexCount, const StreamsLayout& streams,
                             const ChannelsLayout& channels)
{
    m_CurrentChannels = 0;
    m_VertexCount = vertexCount;
    m_TotalStride = 0;
    uint64_t offset = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        StreamInfo& stream = m_Streams[s];
        stream = StreamInfo();
        stream.channelMask = channelMask & streams.channelMasks[s];
        if (stream.channelMask == 0)
            continue;
        // Collected from what the streams accept, so a requested channel that no stream mask names
        // is dropped from m_CurrentChannels.
        m_CurrentChannels |= stream.channelMask;
        uint32_t stride = 0;
        for (int c = 0; c < kShaderChannelCount; ++c)
        {
            if ((stream.channelMask & (1u << c)) == 0)
                continue;
            const ChannelFormat& format = channels.channels[c];
            m_Channels[c] = {uint8_t(s), uint8_t(stride), format.format, format.dimension};
            stride += GetChannelFormatSize(format.format) * format.dimension;
        }
        // Rounds up to a multiple of 16. With 3 vertices, all channels, the skinning streams and
        // default formats, stream 0 ends at 3 x 40 = 120, stream 1 starts at 128 and the size is
        // 128 + 3 x 20 = 188.
        offset = (offset + 15) & ~uint64_t(15);
        stream.offset = uint32_t(offset);
        stream.stride = uint8_t(stride);
        offset += uint64_t(vertexCount) * stride;
        m_TotalStride += stride;
    }
    // A dimension of 0 is what marks a channel as absent for HasChannel, GetChannelPointer and the
    // checks below, so stale entries must be cleared.
    for (int c = 0; c < kShaderChannelCount; ++c)
        if ((m_CurrentChannels & (1u << c)) == 0)
            m_Channels[c] = ChannelInfo();
    // Sizes past 32 bits cannot be stored; CheckConsistency reports them.
    m_DataSize = offset > 0xFFFFFFF0u ? 0xFFFFFFFFu : uint32_t(offset);
}

bool VertexData::Resize(uint32_t vertexCount, uint32_t channelMask, const StreamsLayout& streams,
                        const ChannelsLayout& channels)
{
    // BuildLayout overwrites the layout in place, so the old one is saved first; without it the
    // old block could no longer be interpreted.
    ChannelInfo oldChannels[kShaderChannelCount];
    StreamInfo oldStreams[kMaxVertexStreams];
    std::memcpy(oldChannels, m_Channels, sizeof(oldChannels));
    std::memcpy(oldStreams, m_Streams, sizeof(oldStreams));
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;
    uint8_t* oldData = m_Data;

    BuildLayout(channelMask, vertexCount, streams, channels);
    // m_Data still points at the old block here, so the swap hands that block to the local object,
    // which frees it.
    if (m_DataSize == 0xFFFFFFFFu)
    {
        ErrorString("Vertex data is too large to lay out.");
        VertexData empty;
        Swap(empty);
        return false;
    }
    // With equal offsets and strides every kept vertex stays where it is, so growing or shrinking
    // the block is enough. In the skinning layout with default formats, going from 10 to 12
    // vertices moves stream 1 from 400 to 480, and the copy below is needed instead.
    if (oldData != nullptr && SameLayout(*this, oldChannels, oldStreams))
    {
        m_Data = static_cast<uint8_t*>(
            ReallocInternal(oldData, size_t(m_DataSize) + 16, 32, kMemVertexData, 0, __FILE__, __LINE__));
        if (m_Data == nullptr)
        {
            // m_Data is null by now, so the old block would leak if it were not freed through the
            // saved pointer.
            FreeVertexBlock(oldData);
            VertexData empty;
            Swap(empty);
            return false;
        }
        return true;
    }
    m_Data = AllocateVertexBlock(m_DataSize);
    if (oldData != nullptr)
    {
        // Limited to vertices and channels present on both sides. Added vertices and channels are
        // not written here, so the caller has to fill them.
        if (m_Data != nullptr)
            CopyChannels(std::min(oldCount, vertexCount), oldMask & m_CurrentChannels, oldStreams, oldChannels, oldData,
                         m_Streams, m_Channels, m_Data);
        FreeVertexBlock(oldData);
    }
    if (m_Data == nullptr)
    {
        VertexData empty;
        Swap(empty);
        return false;
    }
    return true;
}

// A subset is enough: positions alone in stream 0 conform to both the single and the skinning
// layout, but all six channels in stream 0 fail the skinning one. Data without channels conforms
// to every layout.
bool VertexData::ConformsToStreamsLayout(const StreamsLayout& streams) const
{
    for (int s = 0; s < kMaxVertexStreams; ++s)
        if ((m_Streams[s].channelMask & ~streams.channelMasks[s]) != 0)
            return false;
    return true;
}

// Channels that are absent are skipped; those present must match in both format and dimension.
bool VertexData::ConformsToChannelsLayout(const ChannelsLayout& channels) const
{
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const ChannelInfo& info = m_Channels[c];
        if (info.dimension != 0 &&
            (info.format != channels.channels[c].format || info.dimension != channels.channels[c].dimension))
            return false;
    }
    return true;
}

// Works from the layout fields and never reads the block. The sums are 64-bit so that an oversized
// layout is noticed instead of wrapping to a small number.
const char* VertexData::CheckConsistency() const
{
    uint64_t needed = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        const StreamInfo& stream = m_Streams[s];
        if (stream.channelMask == 0)
            continue;
        if ((stream.channelMask & ~kAllChannelsMask) != 0)
            return "a stream names unknown channels";
        needed = std::max(needed, uint64_t(stream.offset) + uint64_t(m_VertexCount) * stream.stride);
    }
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const ChannelInfo& info = m_Channels[c];
        if (info.dimension == 0)
            continue;
        if (GetChannelFormatSize(info.format) == 0)
            return "a channel has an unknown format";
        if (info.dimension > 4)
            return "a channel has more than 4 components";
        if (info.offset + GetChannelFormatSize(info.format) * info.dimension > m_Streams[info.stream].stride)
            return "a channel reaches past its stream's stride";
    }
    if (needed > 0xFFFFFFFFu)
        return "the vertex data size overflows 32 bits";
    // A block larger than needed is accepted, and a null one passes only when the layout needs no
    // bytes, as with zero vertices.
    if (needed > m_DataSize || (needed != 0 && m_Data == nullptr))
        return "the vertex data is smaller than its layout needs";
    return nullptr;
}

void VertexData::ReadLayoutAndData(BinaryReadTransfer& transfer)
{
    std::vector<StoredChannelInfo> channels;
    std::vector<StoredStreamInfo> streams;
    // These reads have to follow the order in which VertexData::Transfer writes.
    transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
    transfer.Transfer(m_VertexCount, "m_VertexCount");
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");
    if (channels.size() == kShaderChannelCount)
        for (int c = 0; c < kShaderChannelCount; ++c)
            m_Channels[c] = {channels[c].stream, channels[c].offset, channels[c].format, channels[c].dimension};
    StreamsLayout streamMasks = {};
    uint32_t unionMask = 0;
    if (streams.size() == kMaxVertexStreams)
        for (int s = 0; s < kMaxVertexStreams; ++s)
        {
            streamMasks.channelMasks[s] = streams[s].channelMask;
            unionMask |= streams[s].channelMask;
        }
    // Stored offsets and strides are not used: the layout is recomputed from masks, formats and
    // dimensions. Without usable stream masks the data is taken as one full-precision stream
    // holding the channels in m_CurrentChannels.
    if (unionMask != 0)
    {
        ChannelsLayout formats;
        for (int c = 0; c < kShaderChannelCount; ++c)
            formats.channels[c] = {m_Channels[c].format, m_Channels[c].dimension};
        BuildLayout(unionMask, m_VertexCount, streamMasks, formats);
        // The layout builder clears them; the stored values are carried through.
        for (int s = 0; s < kMaxVertexStreams; ++s)
        {
            m_Streams[s].frequency = streams[s].frequency;
            m_Streams[s].dividerOp = streams[s].dividerOp;
        }
    }
    else
        BuildLayout(m_CurrentChannels, m_VertexCount, kStreamsLayoutSingle, kChannelsLayoutDefault);

    // The next read replaces m_DataSize with the stored size, which would lose the overflow
    // marker. CheckConsistency then compares the recomputed layout with that stored size.
    const uint32_t computedSize = m_DataSize;
    transfer.TransferTypeless(m_DataSize, "m_DataSize");
    Deallocate();
    m_Data = AllocateVertexBlock(m_DataSize);
    transfer.TransferTypelessData(m_DataSize, m_Data);
    // Overflow is tested first because the stream offsets were already cut to 32 bits, so
    // CheckConsistency could see a layout that looks small enough.
    const char* error = computedSize == 0xFFFFFFFFu ? "the vertex data size overflows 32 bits"
                        : m_Data == nullptr && m_DataSize != 0 ? "the vertex data block cannot be allocated"
                                                               : CheckConsistency();
    if (error != nullptr)
    {
        // Kept empty rather than read out of bounds later; the owner reports it.
        VertexData empty;
        Swap(empty);
    }
    // Assigned on success too, so a good read clears the error of an earlier one.
    m_ReadError = error;
}

// Every channel in the mask must exist on both sides, and the two blocks must not overlap. Equal
// formats copy the components both have, leaving extra destination components unwritten. A pair of
// formats without a conversion is logged and its channel left unwritten, while the remaining
// channels are still copied.
void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const StreamInfo* sourceStreams,
                  const ChannelInfo* sourceChannels, const uint8_t* sourceData, const StreamInfo* destinationStreams,
                  const ChannelInfo* destinationChannels, uint8_t* destinationData)
{
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((channelMask & (1u << c)) == 0)
            continue;
        const ChannelInfo& from = sourceChannels[c];
        const ChannelInfo& to = destinationChannels[c];
        const StreamInfo& fromStream = sourceStreams[from.stream];
        const StreamInfo& toStream = destinationStreams[to.stream];
        const uint8_t* source = sourceData + fromStream.offset + from.offset;
        uint8_t* destination = destinationData + toStream.offset + to.offset;
        if (from.format == to.format)
            CopyElements(vertexCount, GetChannelFormatSize(from.format) * std::min(from.dimension, to.dimension),
                         source, fromStream.stride, destination, toStream.stride);
        else if (to.format == kChannelFormatFloat && from.format == kChannelFormatFloat16)
            ConvertToFloat(vertexCount, from, source, fromStream.stride, to, destination, toStream.stride,
                           [](const uint8_t* p) {
                               uint16_t half;
                               std::memcpy(&half, p, 2);
                               return HalfToFloat(half);
                           });
        else if (to.format == kChannelFormatFloat && from.format == kChannelFormatByte)
            // Bytes are read unsigned, so 0..255 maps onto -1..1.
            ConvertToFloat(vertexCount, from, source, fromStream.stride, to, destination, toStream.stride,
                           [](const uint8_t* p) { return float(*p) / 255.0f * 2.0f - 1.0f; });
        else
            ErrorString("Unsupported conversion of vertex formats");
    }
}
