// The buffered copy of vertex streams: layout and alignment of the copy,
// reuse of the block, mapping rules, channel queries.
#include "Runtime/GfxDevice/BufferedVBO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Vertex uploads go straight to the copy, and the other overridden calls do nothing or report no
// lost buffer, so the tests need no graphics API and see only how the copy behaves.
class TestBufferedVBO : public BufferedVBO
{
public:
    void UploadVertexData(const SourceVertexData& data) override { CopyAllVertexStreams(data); }
    void UploadIndexData(const SourceIndexData&) override {}
    void DrawSubMesh(const ChannelAssigns&, uint32_t, uint32_t, int, uint32_t, uint32_t) override {}
    void DrawWithIndices(const ChannelAssigns&, const uint16_t*, uint32_t, int, uint32_t, uint32_t, uint32_t) override {}
    bool HasLostVertexBuffer() const override { return false; }
    // Writes the stream table directly, so a test can give a stream a channel mask without copying
    // vertices first.
    void SetStream(int stream, const StreamInfo& info) { m_Streams[stream] = info; }
};

// Two streams: positions (12 bytes) and colours (4 bytes), 3 vertices.
struct TwoStreams
{
    // Three positions of 12 bytes fill bytes 0 to 35 and three colours of 4 bytes fill 36 to 47,
    // so the colour stream starts at byte 36.
    std::vector<uint8_t> bytes = std::vector<uint8_t>(36 + 12);
    SourceVertexData data;
    TwoStreams()
    {
        // Every byte holds its own index, so bytes copied from a wrong offset cannot compare
        // equal.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i);
        data.channels[0] = {0, 0, 0, 3};
        data.channels[2] = {1, 0, 2, 1};
        data.streams[0] = {1, 0, 12, 0, 0};
        data.streams[1] = {4, 36, 4, 0, 0};
        // This points into the object's own vector, so a copied TwoStreams would still read the
        // original's bytes; use it in place.
        data.data = bytes.data();
        data.dataSize = static_cast<uint32_t>(bytes.size());
        data.vertexCount = 3;
    }
};
} // namespace

TEST(BufferedVBO, StreamsCopiedOn16ByteBoundariesWithSlack)
{
    TestBufferedVBO vbo;
    TwoStreams source;
    vbo.CopyAllVertexStreams(source.data);
    EXPECT_EQ(0u, vbo.GetCopyStreams()[0].offset);
    EXPECT_EQ(48u, vbo.GetCopyStreams()[1].offset); // 36 aligned up
    EXPECT_EQ(64u, vbo.GetCopyUsedSize());          // 48 + 12 aligned up
    // The 64 used bytes are followed by 16 bytes of slack.
    EXPECT_EQ(80, vbo.GetMemorySize());
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(vbo.GetCopyData()) % 32);
    EXPECT_EQ(0, std::memcmp(vbo.GetCopyData() + 48, source.bytes.data() + 36, 12));
    EXPECT_EQ(3u, vbo.GetCopyVertexCount());

    // Starting at -1 shows that the stride is written in both cases: 4 for the colours, and 0 when
    // the channel is missing.
    int stride = -1;
    EXPECT_EQ(vbo.GetCopyData() + 48, vbo.GetChannelData(2, stride));
    EXPECT_EQ(4, stride);
    EXPECT_EQ(nullptr, vbo.GetChannelData(5, stride));
    EXPECT_EQ(0, stride);

    // Same size again: the block is reused.
    const uint8_t* block = vbo.GetCopyData();
    vbo.CopyAllVertexStreams(source.data);
    EXPECT_EQ(block, vbo.GetCopyData());
}

TEST(BufferedVBO, KeptStreamsOnlyAndMappingRules)
{
    TestBufferedVBO vbo;
    TwoStreams source;
    // Stream 1 gets a non-zero mode while stream 0 stays at mode 0, so the colours alone are kept.
    // They move to offset 0, and their 12 bytes round up to 16.
    vbo.SetVertexStreamMode(1, 2);
    vbo.CopyKeptVertexStreams(source.data);
    EXPECT_EQ(0u, vbo.GetCopyStreams()[0].channelMask); // mode 0: not kept
    EXPECT_EQ(0u, vbo.GetCopyStreams()[1].offset);
    EXPECT_EQ(16u, vbo.GetCopyUsedSize());

    MappedVertexStream mapped;
    EXPECT_FALSE(vbo.MapVertexStream(mapped, 0));
    EXPECT_FALSE(vbo.IsVertexStreamMapped(0));
    ASSERT_TRUE(vbo.MapVertexStream(mapped, 1));
    EXPECT_TRUE(vbo.IsVertexStreamMapped(1));
    EXPECT_EQ(4u, mapped.stride);
    EXPECT_EQ(3u, mapped.vertexCount);
    vbo.UnmapVertexStream(1);
    EXPECT_FALSE(vbo.IsVertexStreamMapped(1));

    vbo.UnloadSourceVertices();
    // A second unload must be harmless when the block is already gone.
    vbo.UnloadSourceVertices();
    EXPECT_EQ(0, vbo.GetMemorySize());
    EXPECT_FALSE(vbo.MapVertexStream(mapped, 1));
    EXPECT_EQ(16u, vbo.GetCopyUsedSize()); // the layout is kept
}

TEST(BufferedVBO, HasStreamWithModeNeedsChannels)
{
    TestBufferedVBO vbo;
    // A mode alone does not count: the stream also needs a non-zero channel mask, which SetStream
    // supplies below.
    vbo.SetVertexStreamMode(2, 2);
    EXPECT_FALSE(vbo.HasStreamWithMode(2));
    vbo.SetStream(2, {8, 0, 8, 0, 0});
    EXPECT_TRUE(vbo.HasStreamWithMode(2));
    EXPECT_FALSE(vbo.HasStreamWithMode(0)); // the mode-0 streams have no channels
    vbo.SetStream(0, {1, 0, 12, 0, 0});
    EXPECT_TRUE(vbo.HasStreamWithMode(0));
    EXPECT_FALSE(vbo.HasStreamWithMode(1));
}

TEST(BufferedVBO, DefaultLayoutTables)
{
    EXPECT_EQ((std::vector<int>{12, 12, 4, 8, 8, 16}),
              (std::vector<int>{GetDefaultChannelByteSize(0), GetDefaultChannelByteSize(1), GetDefaultChannelByteSize(2),
                                GetDefaultChannelByteSize(3), GetDefaultChannelByteSize(4), GetDefaultChannelByteSize(5)}));
    EXPECT_EQ(1, GetDefaultChannelDimension(2));
    EXPECT_EQ(2, GetDefaultChannelFormat(2));
    EXPECT_EQ(0, GetDefaultChannelFormat(3));
}
