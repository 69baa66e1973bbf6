/*
 * These tests cover how vertex channels are laid out in streams, how data is converted when that
 * layout changes, and how it is stored. BuildLayout computes strides and offsets from a channel
 * mask, a stream layout and a channel layout; Resize does so with memory behind it and carries the
 * old vertices over. The transfer tests send a VertexData through WriteVertexData and
 * ReadVertexData and compare it with bytes built by hand. A refused read is reported through
 * m_ReadError, with the data left empty.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"
#include "Runtime/Core/Serialize/Testing/ByteSource.h"
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Image/HalfFloat.h"
#include "Runtime/Meshes/VertexDataTransfer.h"
#include "Runtime/SerializedFile/Testing/FileBytes.h"

namespace
{
// Writes into memory and returns the bytes. CompleteWriting has to come before the copy, so that
// everything written has reached the memory blocks.
Bytes WriteVertexData(VertexData& data)
{
    BlockMemoryCacheWriter memory;
    BinaryWriteTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedWriter().InitWrite(memory);
    data.Transfer(transfer);
    transfer.GetCachedWriter().CompleteWriting();
    return CopyWrittenBytes(memory);
}

// Reports nothing itself; callers look at m_ReadError afterwards.
void ReadVertexData(VertexData& data, const Bytes& bytes)
{
    ByteSource source(bytes, 256);
    BinaryReadTransfer transfer(kNoTransferInstructionFlags);
    transfer.GetCachedReader().InitRead(source, 0, bytes.size());
    data.Transfer(transfer);
}

void VdFloat(Bytes& b, float v) { Le32(b, std::bit_cast<uint32_t>(v)); }
} // namespace

TEST(VertexDataLayout, SkinningLayoutOfAllChannelsSplitsVertexNormalTangentFromTheRest)
{
    VertexData data;
    data.BuildLayout(kAllChannelsMask, 5, kStreamsLayoutSkinning, kChannelsLayoutDefault);
    // Stream 0 holds vertex 12, normal 12 and tangent 16, 40 bytes. Stream 1 holds colour 4 and
    // two uvs of 8, 20 bytes, which puts uv1 at 4 + 8 = 12.
    EXPECT_EQ(data.m_Streams[0].stride, 40);
    EXPECT_EQ(data.m_Streams[1].stride, 20);
    EXPECT_EQ(data.m_Streams[1].offset, 208u); // 40 x 5 = 200, rounded up to 16
    // Only the start of a stream is rounded up; the end of the last one is not, so 20 x 5 = 100 is
    // added as it is.
    EXPECT_EQ(data.m_DataSize, 208u + 100u);
    EXPECT_EQ(data.m_TotalStride, 60u);
    EXPECT_EQ(data.m_Channels[kChannelTangent].offset, 24); // after vertex and normal
    EXPECT_EQ(data.m_Channels[kChannelColor].stream, 1);
    EXPECT_EQ(data.m_Channels[kChannelTexCoord1].offset, 12);
}

TEST(VertexDataLayout, ByteNormalsInOneStreamAreThirtyTwoBytes)
{
    VertexData data;
    data.BuildLayout(kAllChannelsMask, 3, kStreamsLayoutSingle, kChannelsLayoutByteNormals);
    // Position keeps 12 bytes and the other five channels take 4 each: 12 + 5 x 4 = 32, against 60
    // in the default layout.
    EXPECT_EQ(data.m_Streams[0].stride, 32);
}

TEST(VertexDataLayout, ChannelCoveredByNoStreamIsDropped)
{
    VertexData data;
    // Normals are asked for in the mask but belong to no stream here, so their bit is removed and
    // their record goes back to its default.
    const StreamsLayout onlyPositions = {{kVertexMask, 0, 0, 0}};
    data.BuildLayout(kVertexMask | kNormalMask, 4, onlyPositions, kChannelsLayoutDefault);
    EXPECT_EQ(data.m_CurrentChannels, kVertexMask);
    const ChannelInfo cleared;
    EXPECT_EQ(std::memcmp(&data.m_Channels[kChannelNormal], &cleared, sizeof(cleared)), 0);
}

TEST(VertexDataLayout, ConformsAsksSubsetStreamsAndExactFormats)
{
    VertexData data;
    data.BuildLayout(kVertexMask | kColorMask, 2, kStreamsLayoutSingle, kChannelsLayoutDefault);
    EXPECT_TRUE(data.ConformsToStreamsLayout(kStreamsLayoutSingle));
    EXPECT_FALSE(data.ConformsToStreamsLayout(kStreamsLayoutSkinning)); // colour is in stream 1 there
    EXPECT_TRUE(data.ConformsToChannelsLayout(kChannelsLayoutDefault));
    EXPECT_TRUE(data.ConformsToChannelsLayout(kChannelsLayoutHalf)); // vertex and colour agree
    // With normals present the two channel layouts differ, float against half, so the answer
    // changes from the check above.
    data.BuildLayout(kNormalMask, 2, kStreamsLayoutSingle, kChannelsLayoutDefault);
    EXPECT_FALSE(data.ConformsToChannelsLayout(kChannelsLayoutHalf));
}

TEST(VertexDataResize, HalfNormalsBecomeExactFloatsAndTwoComponentsZeroFill)
{
    VertexData data;
    ASSERT_TRUE(data.Resize(2, kNormalMask | kTexCoord0Mask, kStreamsLayoutSingle, kChannelsLayoutHalf));
    // Signed zero, a subnormal, infinity and an ordinary value survive exactly.
    const uint16_t normals[2][4] = {{0x8000, 0x0001, 0x7C00, 0x3C00}, {0x3800, 0xC000, 0x0000, 0x3C00}};
    // A half normal takes four halves, 8 bytes; the fourth has no place in the three-float result.
    for (uint32_t v = 0; v < 2; ++v)
        std::memcpy(data.GetChannelPointer(kChannelNormal) + v * data.GetChannelStride(kChannelNormal), normals[v], 8);
    const uint16_t uv[2] = {0x3C00, 0x4000};
    std::memcpy(data.GetChannelPointer(kChannelTexCoord0), uv, 4);

    // Each pair is format, then dimension. Only uv0 differs from the default, with 4 floats, so
    // its two stored components have to be extended.
    const ChannelsLayout uvAsFour = {{{0, 3}, {0, 3}, {2, 1}, {0, 4}, {0, 2}, {0, 4}}};
    ASSERT_TRUE(data.Resize(2, kNormalMask | kTexCoord0Mask, kStreamsLayoutSingle, uvAsFour));
    StrideIterator<Vector3f> n = data.MakeStrideIterator<Vector3f>(kChannelNormal);
    // Negative zero compares equal to zero, so the sign bit has to be tested separately.
    EXPECT_TRUE(std::signbit(n[0].x) && n[0].x == 0.0f);
    EXPECT_EQ(n[0].y, HalfToFloat(0x0001));
    // Shows that the subnormal was not flushed to zero, which the comparison above would miss if
    // both conversions did it.
    EXPECT_GT(n[0].y, 0.0f);
    EXPECT_TRUE(std::isinf(n[0].z));
    EXPECT_EQ(n[1].x, 0.5f);
    EXPECT_EQ(n[1].y, -2.0f);
    const float* uvOut = reinterpret_cast<const float*>(data.GetChannelPointer(kChannelTexCoord0));
    EXPECT_EQ(uvOut[0], 1.0f);
    EXPECT_EQ(uvOut[1], 2.0f);
    EXPECT_EQ(uvOut[2], 0.0f);
    EXPECT_EQ(uvOut[3], 0.0f);
}

TEST(VertexDataResize, ByteSourceMapsOntoMinusOneToOne)
{
    VertexData data;
    ASSERT_TRUE(data.Resize(1, kNormalMask, kStreamsLayoutSingle, kChannelsLayoutByteNormals));
    // A byte b becomes b / 255 x 2 - 1: 0 gives -1, 255 gives 1 and 51 gives 0.2 x 2 - 1 = -0.6.
    // The fourth byte is dropped.
    const uint8_t bytes[4] = {0, 255, 51, 9};
    std::memcpy(data.GetChannelPointer(kChannelNormal), bytes, 4);
    ASSERT_TRUE(data.Resize(1, kNormalMask, kStreamsLayoutSingle, kChannelsLayoutDefault));
    const Vector3f n = data.MakeStrideIterator<Vector3f>(kChannelNormal)[0];
    EXPECT_EQ(n.x, -1.0f);
    EXPECT_EQ(n.y, 1.0f);
    EXPECT_FLOAT_EQ(n.z, 51.0f / 255.0f * 2.0f - 1.0f);
}

TEST(VertexDataResize, FewerVerticesKeepTheFirstAndUnsupportedPairLogsAndSkips)
{
    VertexData data;
    ASSERT_TRUE(data.Resize(3, kVertexMask | kTexCoord0Mask, kStreamsLayoutSingle, kChannelsLayoutDefault));
    StrideIterator<Vector3f> p = data.MakeStrideIterator<Vector3f>(kChannelVertex);
    for (int i = 0; i < 3; ++i)
        p[i] = Vector3f(float(i), 1, 2);
    // Float to half is not a supported conversion: uv0 is left as allocated, positions survive.
    LogCapture capture;
    // Resize still succeeds when a channel can't be converted. The message comes once for the
    // channel, not once for each of the two vertices.
    ASSERT_TRUE(data.Resize(2, kVertexMask | kTexCoord0Mask, kStreamsLayoutSingle, kChannelsLayoutHalf));
    ASSERT_EQ(capture.Prints().size(), 1u);
    EXPECT_NE(capture.Prints()[0].text.find("Unsupported conversion of vertex formats"), std::string::npos);
    // The iterator is fetched again because Resize moved the data; the earlier one points into the
    // old storage.
    p = data.MakeStrideIterator<Vector3f>(kChannelVertex);
    EXPECT_EQ(p[1], Vector3f(1, 1, 2));
    EXPECT_EQ(data.m_VertexCount, 2u);
}

TEST(VertexDataResize, EqualLayoutReallocatesAndKeepsOffsets)
{
    VertexData data;
    ASSERT_TRUE(data.Resize(4, kVertexMask, kStreamsLayoutSingle, kChannelsLayoutDefault));
    data.MakeStrideIterator<Vector3f>(kChannelVertex)[3] = Vector3f(7, 8, 9);
    // Even with an unchanged layout, growing from 4 to 6 needs new memory. Vertex 3, the last of
    // the old ones, shows that all four were carried over, and the block must start on a 32-byte
    // boundary.
    ASSERT_TRUE(data.Resize(6, kVertexMask, kStreamsLayoutSingle, kChannelsLayoutDefault));
    EXPECT_EQ(data.MakeStrideIterator<Vector3f>(kChannelVertex)[3], Vector3f(7, 8, 9));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(data.m_Data) % 32, 0u);
}

TEST(VertexDataTransfer, StoredFormIsByteExactWithStreamFieldsInStoredOrder)
{
    VertexData data;
    ASSERT_TRUE(data.Resize(1, kVertexMask | kColorMask, kStreamsLayoutSingle, kChannelsLayoutDefault));
    data.MakeStrideIterator<Vector3f>(kChannelVertex)[0] = Vector3f(1, 2, 3);
    std::memcpy(data.GetChannelPointer(kChannelColor), "\x10\x20\x30\x40", 4);
    // Unequal values in neighbouring fields, and unequal bytes within the frequency, make a
    // swapped order visible in the stored bytes.
    data.m_Streams[0].frequency = 0x0102;
    data.m_Streams[0].dividerOp = 5;

    Bytes expected;
    Le32(expected, 5); // m_CurrentChannels
    Le32(expected, 1); // m_VertexCount
    Le32(expected, 6);
    // A record is stream, offset, format, dimension. Colour follows the 12-byte position, so its
    // offset is 12; channels not in use store zeros.
    const uint8_t channels[6][4] = {{0, 0, 0, 3}, {0, 0, 0, 0}, {0, 12, 2, 1}, {}, {}, {}};
    for (const auto& c : channels)
        expected.insert(expected.end(), c, c + 4);
    Le32(expected, 4);
    Le32(expected, 5); // channelMask
    Le32(expected, 0); // offset
    expected.push_back(16); // stride
    expected.push_back(5);  // dividerOp
    Le16(expected, 0x0102); // frequency
    // The unused streams are stored as well, as 12 zero bytes each, so there are always four
    // records.
    for (int s = 1; s < 4; ++s)
    {
        Le32(expected, 0);
        Le32(expected, 0);
        Le32(expected, 0);
    }
    Le32(expected, 16); // m_DataSize
    VdFloat(expected, 1);
    VdFloat(expected, 2);
    VdFloat(expected, 3);
    expected.insert(expected.end(), {0x10, 0x20, 0x30, 0x40});
    EXPECT_EQ(WriteVertexData(data), expected);

    VertexData read;
    ReadVertexData(read, expected);
    EXPECT_EQ(read.m_ReadError, nullptr);
    EXPECT_EQ(read.m_CurrentChannels, 5u);
    EXPECT_EQ(read.m_Streams[0].frequency, 0x0102);
    EXPECT_EQ(read.m_Streams[0].dividerOp, 5);
    EXPECT_EQ(read.MakeStrideIterator<Vector3f>(kChannelVertex)[0], Vector3f(1, 2, 3));
    EXPECT_EQ(WriteVertexData(read), expected);
}

TEST(VertexDataTransfer, EmptyStreamRecordsRebuildOneFloatStream)
{
    Bytes bytes;
    Le32(bytes, kVertexMask | kTexCoord0Mask);
    Le32(bytes, 2);
    Le32(bytes, 0); // no channel records
    Le32(bytes, 0); // no stream records
    // Two vertices of position 12 and uv 8 need 2 x 20 = 40 bytes. With no records stored, the
    // layout has to be rebuilt from the mask and the vertex count.
    Le32(bytes, 40);
    bytes.resize(bytes.size() + 40, 0);
    VertexData read;
    ReadVertexData(read, bytes);
    EXPECT_EQ(read.m_ReadError, nullptr);
    EXPECT_EQ(read.m_Streams[0].channelMask, kVertexMask | kTexCoord0Mask);
    EXPECT_EQ(read.m_Streams[0].stride, 20);
    EXPECT_EQ(read.m_Channels[kChannelTexCoord0].dimension, 2);
}

TEST(VertexDataTransfer, DamagedLayoutsAreRefusedAndLeftEmpty)
{
    struct Case
    {
        const char* name;
        uint32_t vertexCount;
        uint8_t dimension;
        uint8_t format;
        uint32_t blobSize;
        const char* reason;
    };
    // Each case is built to meet one check. Four positions need 48 bytes, not 40; five floats do
    // fit in 20 bytes, so only the component limit can refuse them. In the last, 0x20000000 x 16
    // is 2 to the power 33, which wraps to 0 in 32 bits and would then match the empty blob.
    const Case cases[] = {
        {"blob too small", 4, 3, 0, 40, "smaller than its layout needs"},
        {"five components", 1, 5, 0, 20, "more than 4 components"},
        {"unknown format", 1, 3, 9, 12, "unknown format"},
        {"32-bit overflow", 0x20000000, 4, 0, 0, "overflows 32 bits"},
    };
    for (const Case& c : cases)
    {
        Bytes bytes;
        Le32(bytes, kVertexMask);
        Le32(bytes, c.vertexCount);
        Le32(bytes, 6);
        const uint8_t vertex[4] = {0, 0, c.format, c.dimension};
        bytes.insert(bytes.end(), vertex, vertex + 4);
        bytes.resize(bytes.size() + 20, 0);
        Le32(bytes, 4);
        Le32(bytes, kVertexMask);
        // 8 bytes finish the first stream record after its mask, and 36 are the three unused ones.
        bytes.resize(bytes.size() + 8 + 36, 0);
        Le32(bytes, c.blobSize);
        bytes.resize(bytes.size() + c.blobSize, 0);
        VertexData read;
        ReadVertexData(read, bytes);
        // A fatal check, because the next line builds a string from this pointer, which must not
        // be null.
        ASSERT_NE(read.m_ReadError, nullptr) << c.name;
        EXPECT_NE(std::string(read.m_ReadError).find(c.reason), std::string::npos) << c.name << ": " << read.m_ReadError;
        EXPECT_EQ(read.m_Data, nullptr) << c.name;
        EXPECT_EQ(read.m_VertexCount, 0u) << c.name;
    }
}
