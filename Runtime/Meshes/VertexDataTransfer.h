/*
 * Defines how vertex data is written and routes reading to ReadLayoutAndData. Writing copies the
 * channels and streams into the record types here, then sends channel mask, vertex count, both
 * arrays, the size and the raw block. The reader takes the same fields in the same order, so a
 * change on one side needs the same change on the other.
 */
#pragma once
// The stored form of VertexData. The stream record's stored order (stride,
// dividerOp, frequency) differs from its order in memory.
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/Meshes/VertexData.h"

#include <vector>

struct StoredChannelInfo
{
    uint8_t stream = 0, offset = 0, format = 0, dimension = 0;

    static const char* GetTypeString() { return "ChannelInfo"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(stream, "stream", 1);
        transfer.Transfer(offset, "offset", 1);
        transfer.Transfer(format, "format", 1);
        transfer.Transfer(dimension, "dimension", 1);
    }
};

// Members stand in stored order, and VertexData::Transfer fills them by position, so reordering
// them means reordering that initialiser as well.
struct StoredStreamInfo
{
    uint32_t channelMask = 0, offset = 0;
    uint8_t stride = 0, dividerOp = 0;
    uint16_t frequency = 0;

    static const char* GetTypeString() { return "StreamInfo"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(channelMask, "channelMask", 1);
        transfer.Transfer(offset, "offset", 1);
        transfer.Transfer(stride, "stride", 1);
        transfer.Transfer(dividerOp, "dividerOp", 1);
        transfer.Transfer(frequency, "frequency", 1);
    }
};

template<class TransferFunction> void VertexData::Transfer(TransferFunction& transfer)
{
    // The branches are chosen at compile time, so ReadLayoutAndData, which takes a
    // BinaryReadTransfer, is not instantiated for writers.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else if constexpr (TransferFunction::IsReading())
        ReadLayoutAndData(transfer);
    else
    {
        // Sent as an array with its length; the reader ignores channel records unless there are
        // exactly kShaderChannelCount of them.
        std::vector<StoredChannelInfo> channels(kShaderChannelCount);
        for (int c = 0; c < kShaderChannelCount; ++c)
            channels[c] = {m_Channels[c].stream, m_Channels[c].offset, m_Channels[c].format, m_Channels[c].dimension};
        std::vector<StoredStreamInfo> streams(kMaxVertexStreams);
        for (int s = 0; s < kMaxVertexStreams; ++s)
        {
            const StreamInfo& stream = m_Streams[s];
            streams[s] = {stream.channelMask, stream.offset, stream.stride, stream.dividerOp, stream.frequency};
        }
        transfer.Transfer(m_CurrentChannels, "m_CurrentChannels", 1);
        transfer.Transfer(m_VertexCount, "m_VertexCount", 1);
        transfer.Transfer(channels, "m_Channels", 1);
        transfer.Transfer(streams, "m_Streams", 1);
        transfer.TransferTypeless(m_DataSize, "m_DataSize", 1);
        // A block released after upload is written as zero bytes of its size.
        std::vector<uint8_t> released;
        // The size has already gone out, so that many bytes must follow even without a block.
        if (m_Data == nullptr)
            released.resize(m_DataSize);
        transfer.TransferTypelessData(m_DataSize, m_Data != nullptr ? m_Data : released.data());
    }
}
