// The client's buffer proxies: what reaches the real buffers on the render
// side, what is never sent, and a render side that cannot take the data.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceFactory.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientBuilder.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"
#include "Runtime/GfxDevice/Threaded/ThreadedDynamicVBO.h"
#include "Runtime/GfxDevice/Threaded/ThreadedVBO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
// Has the signature the device factory table expects. Because this is the maker registered in
// SetUp, the tests may cast the client's real device to RecordingGfxDevice.
GfxDevice* MakeProxyTestDevice()
{
    return new (kMemGfxDevice, true, 16, __FILE__, __LINE__) RecordingGfxDevice(kGfxRendererOpenGLES20);
}

// A threaded client whose worker has no thread: nothing reaches the real
// device until a wait (or the test) plays the queue.
class ThreadedVBOTest : public testing::Test
{
protected:
    // Puts back the devices, factories and capabilities after the test.
    GraphicsServicesScope services;
    // The factory and the client builder are installed before CreateGfxDevice, so that the device
    // it returns is a threaded client around a recording device. The static casts below rely on
    // that and check nothing themselves.
    void SetUp() override
    {
        SetRealGfxDeviceFactory(kGfxRendererOpenGLES20, &MakeProxyTestDevice);
        InstallGfxDeviceClientBuilder();
        client = static_cast<GfxDeviceClient*>(CreateGfxDevice(kGfxRendererOpenGLES20, 1 | 16, 1 << 16, nullptr));
        ASSERT_NE(client, nullptr);
        real = static_cast<RecordingGfxDevice*>(client->GetRealDevice());
    }
    // Buffers have to be deleted before this point, since each proxy keeps a reference to the
    // client and its destructor writes to it.
    void TearDown() override
    {
        DeleteWithLabel(client, kMemGfxDevice);
    }
    // Plays everything written so far.
    void Play() { client->FinishRendering(); }
    // Counts the logged calls that begin with the prefix. The match is anchored at position 0, so
    // "VBO::" does not count "DynamicVBO::" calls, while a bare "DynamicVBO::" counts every call
    // on the dynamic buffer.
    size_t Calls(const std::string& prefix) const
    {
        return size_t(std::count_if(real->log.calls.begin(), real->log.calls.end(),
                                    [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
    }

    GfxDeviceClient* client = nullptr;
    // Reached through the client and not deleted here; TearDown deletes the client alone.
    RecordingGfxDevice* real = nullptr;
};
} // namespace

TEST_F(ThreadedVBOTest, BufferIsCreatedUsedAndDeletedOnTheRenderSide)
{
    VBO* vbo = client->CreateVBO();
    auto* proxy = dynamic_cast<ThreadedVBO*>(vbo);
    ASSERT_NE(proxy, nullptr);
    // Nothing is made until the render side plays the creation.
    EXPECT_EQ(*proxy->GetCell(), nullptr);
    // The size is read through the cell, which is still null, so the proxy answers 0 without
    // waiting for the render side.
    EXPECT_EQ(proxy->GetMemorySize(), 0);
    uint8_t vertices[36] = {};
    SourceVertexData data;
    MakeDefaultVertexLayout(kVertexMask, data.channels, data.streams);
    data.data = vertices;
    data.dataSize = sizeof vertices;
    data.vertexCount = 3;
    proxy->UploadVertexData(data);
    const uint16_t indices[3] = {0, 1, 2};
    proxy->UploadIndexData({indices, 3, 1});
    ChannelAssigns channels;
    proxy->DrawSubMesh(channels, 0, 3, 0, 0, 3);
    proxy->DrawWithIndices(channels, indices, 3, 0, 0, 2, 3);
    Play();
    EXPECT_NE(*proxy->GetCell(), nullptr);
    // The log must show the calls in the order the proxy made them, with FinishRendering from Play
    // at the end.
    const std::vector<std::string> expected = {"VBO::UploadVertexData 3", "VBO::UploadIndexData 3",
                                               "VBO::DrawSubMesh 0 3 0 0 3", "VBO::DrawWithIndices 3 0 0 2 3",
                                               "FinishRendering"};
    // Guards the iterator arithmetic below, which steps back five entries from the end. Only that
    // tail is compared, so calls logged during set-up do not matter.
    ASSERT_GE(real->log.calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(real->log.calls.end() - long(expected.size()), real->log.calls.end()),
              expected);
    EXPECT_EQ(proxy->GetVertexDataSize(), sizeof vertices);
    // Three 16-bit indices take 6 bytes.
    EXPECT_EQ(proxy->GetIndexDataSize(), 6u);
    // Deleting the proxy only queues the deletion; the real buffer and the cell go when Play runs
    // it.
    client->DeleteVBO(vbo);
    Play();
}

TEST_F(ThreadedVBOTest, NullIndexUploadSendsNoIndicesAndKeepsTheQueueInStep)
{
    VBO* vbo = client->CreateVBO();
    // The null pointer overrides the count of 5: the proxy sends a count of 0 and no index bytes.
    vbo->UploadIndexData({nullptr, 5, 1});
    // Serves as a marker. If the reader took a different number of bytes for the upload than were
    // written, it would not decode this command correctly.
    client->SetViewport(1, 1, 1, 1);
    Play();
    EXPECT_EQ(Calls("VBO::UploadIndexData 0"), 1u);
    EXPECT_EQ(Calls("SetViewport 1 1 1 1"), 1u);
    EXPECT_FALSE(client->GetWorker()->HasFailed());
    EXPECT_EQ(static_cast<ThreadedVBO*>(vbo)->GetIndexDataSize(), 0u);
    client->DeleteVBO(vbo);
}

TEST_F(ThreadedVBOTest, QueuedMappingWritesTheCopyAndUnmapsOnlyThatStream)
{
    auto* vbo = static_cast<ThreadedVBO*>(client->CreateVBO());
    // Two vertices of 12 bytes each, the stride that kVertexMask alone gives and that the mapping
    // reports below.
    uint8_t vertices[2 * 12] = {};
    SourceVertexData data;
    MakeDefaultVertexLayout(kVertexMask, data.channels, data.streams);
    data.data = vertices;
    data.dataSize = sizeof vertices;
    data.vertexCount = 2;
    vbo->SetVertexStreamMode(0, 2);
    vbo->SetVertexStreamMode(1, 2);
    vbo->UploadVertexData(data);
    MappedVertexStream mapping;
    ASSERT_TRUE(vbo->MapVertexStream(mapping, 0));
    EXPECT_EQ(mapping.stride, 12u);
    vbo->MapVertexStream(mapping, 1);
    vbo->UnmapVertexStream(0);
    EXPECT_FALSE(vbo->IsVertexStreamMapped(0));
    // Unmapping stream 0 must leave stream 1 as its own map call left it, so the state is compared
    // with the pointer and not with a fixed value.
    EXPECT_EQ(vbo->IsVertexStreamMapped(1), mapping.data != nullptr);
    client->SetViewport(2, 2, 2, 2);
    Play();
    EXPECT_EQ(Calls("SetViewport 2 2 2 2"), 1u);
    client->DeleteVBO(vbo);
}

TEST_F(ThreadedVBOTest, DiscardedCopyCannotBeMapped)
{
    auto* vbo = static_cast<ThreadedVBO*>(client->CreateVBO());
    uint8_t vertices[12] = {};
    SourceVertexData data;
    MakeDefaultVertexLayout(kVertexMask, data.channels, data.streams);
    data.data = vertices;
    data.dataSize = sizeof vertices;
    data.vertexCount = 1;
    vbo->SetVertexStreamMode(0, 2);
    // Must come before the upload, because UploadVertexData decides there and then whether to keep
    // a client copy.
    vbo->SetClientCopyDisabled(true);
    vbo->UploadVertexData(data);
    MappedVertexStream mapping;
    // A queued map is served from the client copy, and none was kept.
    EXPECT_FALSE(vbo->MapVertexStream(mapping, 0));
    client->DeleteVBO(vbo);
}

TEST_F(ThreadedVBOTest, StreamTheRenderSideCannotMapIsDroppedWithAnError)
{
    LogCapture log;
    auto* vbo = static_cast<ThreadedVBO*>(client->CreateVBO());
    uint8_t vertices[3 * 12] = {};
    SourceVertexData data;
    MakeDefaultVertexLayout(kVertexMask, data.channels, data.streams);
    data.data = vertices;
    data.dataSize = sizeof vertices;
    data.vertexCount = 3;
    vbo->SetVertexStreamMode(0, 2);
    vbo->UploadVertexData(data);
    // Needed before the cell is dereferenced below: until the creation is played it holds null.
    Play();
    // The real buffer was told mode 2 but a recording buffer refuses a
    // stream whose mode it never got: switch it back on the render side.
    (*vbo->GetCell())->SetVertexStreamMode(0, 0);
    MappedVertexStream mapping;
    // Succeeds although the real buffer will refuse, because the queued map looks at the client's
    // state and asks the render side nothing.
    ASSERT_TRUE(vbo->MapVertexStream(mapping, 0));
    vbo->UnmapVertexStream(0);
    client->SetViewport(3, 3, 3, 3);
    Play();
    // The refusal shows up once, during playback. The viewport marker then proves that the 36
    // bytes (3 vertices of 12) sent with the unmap did not put the queue out of step.
    EXPECT_EQ(log.CountContaining("Failed to map vertex stream!"), 1u) << log.Text();
    EXPECT_EQ(Calls("SetViewport 3 3 3 3"), 1u);
    EXPECT_FALSE(client->GetWorker()->HasFailed());
    client->DeleteVBO(vbo);
}

TEST_F(ThreadedVBOTest, DynamicChunkReachesTheRealBufferWithItsBytes)
{
    DynamicVBO& dynamic = client->GetDynamicVBO();
    ASSERT_NE(dynamic_cast<ThreadedDynamicVBO*>(&dynamic), nullptr);
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(dynamic.AcquireChunk(kVertexMask | kColorMask, 4, 6, 0, &vertices, &indices));
    // Position and colour make a 16-byte vertex, so three vertices fill 48 bytes with the values 1
    // to 48.
    for (int i = 0; i < 3 * 16; ++i)
        static_cast<uint8_t*>(vertices)[i] = uint8_t(i + 1);
    const uint16_t quad[3] = {2, 1, 0};
    std::memcpy(indices, quad, sizeof quad);
    dynamic.CommitChunk(3, 3);
    ChannelAssigns channels;
    dynamic.DrawCommittedChunk(channels);
    Play();
    // The real buffer is asked for the 3 vertices and 3 indices committed, not the 4 and 6
    // acquired, since the command carries the committed counts.
    EXPECT_EQ(Calls("DynamicVBO::AcquireChunk 5 3 3 0"), 1u);
    EXPECT_EQ(Calls("DynamicVBO::CommitChunk 3 3"), 1u);
    EXPECT_EQ(Calls("DynamicVBO::DrawCommittedChunk"), 1u);
    auto& realChunk = static_cast<RecordingDynamicVBO&>(real->GetDynamicVBO());
    EXPECT_EQ(realChunk.vertices[0], 1);
    // Byte 47 is the last of the 48 sent, so together with byte 0 it shows that the whole run
    // arrived.
    EXPECT_EQ(realChunk.vertices[47], 48);
    EXPECT_EQ(realChunk.indices[0], 2);
    EXPECT_EQ(realChunk.indices[2], 0);
}

TEST_F(ThreadedVBOTest, ChunksThatCannotBeDrawnAreNeverSent)
{
    struct Case
    {
        bool askIndices;
        uint32_t vertices, indices;
    };
    // In turn: indices but no vertices, no vertices with indices never requested, and vertices
    // whose requested indices were committed as 0. Each leaves HasData false.
    for (const Case& c : {Case{true, 0, 3}, Case{false, 0, 0}, Case{true, 3, 0}})
    {
        // Cleared for each case, so that the count of 0 below speaks for this case alone.
        real->log.Clear();
        DynamicVBO& dynamic = client->GetDynamicVBO();
        void* vertices = nullptr;
        void* indices = nullptr;
        ASSERT_TRUE(dynamic.AcquireChunk(kVertexMask, 4, 6, 0, &vertices, c.askIndices ? &indices : nullptr));
        dynamic.CommitChunk(c.vertices, c.indices);
        EXPECT_FALSE(static_cast<ThreadedDynamicVBO&>(dynamic).HasData());
        dynamic.DrawCommittedChunk(ChannelAssigns());
        Play();
        EXPECT_EQ(Calls("DynamicVBO::"), 0u) << c.vertices << " " << c.indices;
    }
}
