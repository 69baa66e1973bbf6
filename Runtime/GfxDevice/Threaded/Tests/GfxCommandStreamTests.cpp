// The exact words the client writes, read back from its main queue.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/GfxDevice/Threaded/GfxCommandPlayer.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/Testing/RenderSidePlayback.h"
#include "Runtime/GfxDevice/Threaded/Testing/SubmittedWords.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr uint32_t kAnyWord = 0xA5A5A5A5; // a padding word: not compared
constexpr uint32_t kStreamTestQueueSize = 65536;

// Gives the bit pattern a float has in the stream, 0x3F800000 for 1.0f, so that floats can be
// compared exactly among integer words.
uint32_t Bits(float value) { return std::bit_cast<uint32_t>(value); }
uint32_t Id(GfxCommandId id) { return static_cast<uint32_t>(id); }

// A threaded client nobody plays: what it writes stays in its ring.
struct StreamFixture
{
    GfxDeviceClient client{true, true, kStreamTestQueueSize, nullptr};

    // Submits and reads the next words.
    std::vector<uint32_t> Words(uint32_t count)
    {
        // Submitting first makes the words written so far readable. Each call goes on where the
        // last one stopped, and count must not exceed what the client has written, as nothing else
        // fills this ring.
        client.GetMainQueue().WriteSubmitData();
        return ReadSubmittedWords(client.GetMainQueue(), count);
    }
};

void ExpectWords(const std::vector<uint32_t>& expected, const std::vector<uint32_t>& actual, const std::string& name)
{
    ASSERT_EQ(expected.size(), actual.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        if (expected[i] != kAnyWord)
        {
            EXPECT_EQ(expected[i], actual[i]) << name << " word " << i;
        }
    }
}

struct WordsCase
{
    const char* name;
    std::function<void(GfxDeviceClient&)> operation;
    std::vector<uint32_t> words; // the command and the DisableScissor written after it
};
} // namespace

// Runs each operation on a new client, then writes DisableScissor as an end mark. A command that
// is a word too long pushes the mark out of its expected place, and an operation that must write
// nothing leaves the mark as the first word.
TEST(GfxCommandStream, OperationsWriteTheirExactWords)
{
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const uint32_t end = Id(GfxCommandId::DisableScissor);
    // A command is its id followed by its arguments in little-endian words. Two adjacent flags
    // share a word, so true and true give 0x0101. The name "abcd" takes 5 bytes with its
    // terminator: 0x61 to 0x64 read as 0x64636261, the terminator begins the next word, and three
    // bytes of padding bring the next id back to a multiple of four.
    const std::vector<WordsCase> cases = {
        {"SetViewport", [](GfxDeviceClient& c) { c.SetViewport(1, 2, 3, 4); }, {10025, 1, 2, 3, 4, end}},
        {"Clear",
         [](GfxDeviceClient& c) { c.Clear(5, ColorRGBAf(0.5f, 0.25f, 1, 0), 0.75f, 3); },
         {10004, 5, Bits(0.5f), Bits(0.25f), Bits(1), Bits(0), Bits(0.75f), 3, end}},
        {"SetFFLighting packs both flags into one word",
         [](GfxDeviceClient& c) { c.SetFFLighting(true, true, 2); },
         {10022, 0x0101, 2, end}},
        {"SetNormalizationBackface",
         [](GfxDeviceClient& c) { c.SetNormalizationBackface(2, true); },
         {10021, 2, 1, end}},
        {"SetTextureParams puts has-mips in a byte",
         [](GfxDeviceClient& c) { c.SetTextureParams(9, 2, 1, 0, 4, true, 1); },
         {10032, 9, 2, 1, 0, 4, 1, 1, end}},
        {"SetTextureTransform",
         [&](GfxDeviceClient& c) { c.SetTextureTransform(1, 2, 3, true, identity); },
         {10033, 1, 2, 3, 1, Bits(1), 0, 0, 0, 0, Bits(1), 0, 0, 0, 0, Bits(1), 0, 0, 0, 0, Bits(1), end}},
        {"SetTextureName of 5 bytes realigns the next id",
         [](GfxDeviceClient& c) { c.SetTextureName(7, "abcd"); },
         {10034, 7, 5, 0x64636261, kAnyWord, end}},
        {"SetTextureName of an empty name writes one zero byte",
         [](GfxDeviceClient& c) { c.SetTextureName(7, ""); },
         {10034, 7, 1, kAnyWord, end}},
        {"SetMaterialProperties writes both blocks",
         [](GfxDeviceClient& c)
         {
             // The two counts come first, then the record in four words beginning with the name
             // 42, then the two floats: nine words with the id.
             MaterialPropertyRecord record;
             record.name = 42;
             record.offset = 1;
             const float values[2] = {2.0f, 3.0f};
             c.SetMaterialProperties(&record, 1, values, 2);
         },
         {10035, 1, 2, 42, 0x00000101, 1, 1, Bits(2), Bits(3), end}},
        {"DisableLights with 8 still writes", [](GfxDeviceClient& c) { c.DisableLights(8); }, {10041, 8, end}},
        {"SetLight past 7 writes nothing", [](GfxDeviceClient& c) { c.SetLight(8, FixedFunctionLight()); }, {end}},
        {"SetInvertProjectionMatrix with the current value writes nothing",
         [](GfxDeviceClient& c) { c.SetInvertProjectionMatrix(false); },
         {end}},
        {"UploadTextureRegion without data carries no data",
         [](GfxDeviceClient& c) { c.SpareTextureUpload(1, 2, 3, 4, nullptr, 16, 5); },
         {10072, 1, 2, 3, 4, 0, 5, end}},
        {"Immediate begin and vertex",
         [](GfxDeviceClient& c)
         {
             c.ImmediateBegin(3);
             c.ImmediateTexCoord(1, 0.5f, 0, 1);
         },
         {10084, 3, 10083, 1, Bits(0.5f), 0, Bits(1), end}},
        {"DestroyRenderSurface of a back buffer writes nothing",
         [](GfxDeviceClient& c) { c.DestroyRenderSurface(c.GetBackBufferColorSurface()); },
         {end}},
        {"AddBatchingStats", [](GfxDeviceClient& c) { c.AddBatchingStats(1, 2, 3); }, {10056, 1, 2, 3, end}},
        {"EndFrame outside a frame writes nothing", [](GfxDeviceClient& c) { c.EndFrame(); }, {end}},
        {"BeginFrame then EndFrame",
         [](GfxDeviceClient& c)
         {
             c.BeginFrame();
             c.EndFrame();
         },
         {10073, 10074, end}},
        {"Upload of 2 bytes is padded inline",
         [](GfxDeviceClient& c)
         {
             // The bytes 0x11 and 0x22 read as the word 0x2211. Its upper half is compared as
             // well, so the two padding bytes are expected to be zero here.
             const uint8_t data[2] = {0x11, 0x22};
             c.UploadTextureSubData2D(3, data, 2, 0, 0, 0, 1, 1, 4, 0);
         },
         {10067, 3, 2, 0, 0, 0, 1, 1, 4, 0, 0x2211, end}},
    };
    for (const WordsCase& test : cases)
    {
        StreamFixture fixture;
        test.operation(fixture.client);
        fixture.client.DisableScissor();
        ExpectWords(test.words, fixture.Words(uint32_t(test.words.size())), test.name);
    }
}

// Pins the 8-byte alignment of pointers: the id ends at byte 4, four bytes of padding follow, the
// pointer sits at byte 8 and the next id at byte 16. The expected words assume 64-bit pointers
// with the low half first.
TEST(GfxCommandStream, PointerItemsSitAtTheirOwnAlignment)
{
    StreamFixture fixture;
    DepthStateDesc desc;
    DeviceDepthState* state = fixture.client.CreateDepthState(desc);
    fixture.client.SetDepthState(state);
    const auto address = reinterpret_cast<uintptr_t>(state);
    const std::vector<uint32_t> words = fixture.Words(8);
    const auto low = uint32_t(address), high = uint32_t(uint64_t(address) >> 32);
    ExpectWords({10009, kAnyWord, low, high, 10013, kAnyWord, low, high}, words, "depth state");
}

TEST(GfxCommandStream, SkinOnGPUPlacesItsFlagByteUnaligned)
{
    StreamFixture fixture;
    ClientGPUSkinningInfo info(nullptr);
    fixture.client.SkinOnGPU(&info, true);
    fixture.client.DisableScissor();
    // id, padding, real info pointer (null), buffer link (null), flag byte, padding, next id.
    const std::vector<uint32_t> words = fixture.Words(8);
    ExpectWords({10158, kAnyWord, 0, 0, 0, 0, kAnyWord, Id(GfxCommandId::DisableScissor)}, words, "SkinOnGPU");
    // Word 6 holds the flag in its lowest byte and padding in the other three, so the list above
    // skips it and only that byte is tested here.
    EXPECT_EQ(words[6] & 0xFF, 1u);
}

TEST(GfxCommandStream, EqualDescriptionsShareOneRecordAndOneCreate)
{
    StreamFixture fixture;
    // Same fields, different padding bytes.
    DepthStateDesc first, second, third;
    // Fills the whole objects, padding included, with different bytes before the fields are set,
    // so that a comparison or hash over raw memory would take the two for different descriptions.
    std::memset(static_cast<void*>(&first), 0xAA, sizeof first);
    std::memset(static_cast<void*>(&second), 0x55, sizeof second);
    first.zWrite = second.zWrite = 1;
    first.zTest = second.zTest = 4;
    third = second;
    third.zWrite = 0;
    DeviceDepthState* a = fixture.client.CreateDepthState(first);
    DeviceDepthState* b = fixture.client.CreateDepthState(second);
    DeviceDepthState* c = fixture.client.CreateDepthState(third);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(static_cast<ClientDeviceDepthState*>(c)->real, nullptr);
    fixture.client.DisableScissor();
    // Two creates of four words each (id, padding, two for the pointer) fill words 0 to 7, so the
    // mark at word 8 shows that the repeated description wrote nothing.
    const std::vector<uint32_t> words = fixture.Words(9);
    EXPECT_EQ(words[0], 10009u);
    EXPECT_EQ(words[4], 10009u);
    EXPECT_EQ(words[8], Id(GfxCommandId::DisableScissor));
}

// Pins the size at which upload data leaves the inline path: with a ring of 65536 bytes, 32768
// bytes go inline and 32769 are streamed in chunks.
TEST(GfxCommandStream, BufferDataOfHalfTheQueueIsInlineAndOneByteMoreStreams)
{
    const uint32_t half = kStreamTestQueueSize / 2;
    for (uint32_t size : {half, half + 1})
    {
        StreamFixture fixture;
        std::vector<uint8_t> data(size, 0x5A);
        data[0] = 0x01;
        fixture.client.UploadTexture2D(1, 2, data.data(), int(size), 8, 8, 4, 1, 0, 0, 0, 0);
        // The id and its eleven argument words end at word 11, so word 12 is the first after the
        // record in both cases.
        const std::vector<uint32_t> words = fixture.Words(14);
        EXPECT_EQ(words[0], 10066u);
        EXPECT_EQ(words[3], size);
        if (size == half)
        {
            EXPECT_EQ(words[12], 0x5A5A5A01u) << "inline data right after the record";
        }
        else
        {
            EXPECT_EQ(words[12], size) << "the size word of streamed data";
            EXPECT_EQ(words[13], 0x5A5A5A01u);
            // The first chunk's marker.
            ThreadedStreamBuffer& queue = fixture.client.GetMainQueue();
            // Four bytes of the chunk were already read as word 13, so skipping the other
            // kGfxStreamChunkSize - 4 leaves the read position on the marker behind the chunk.
            queue.GetReadDataPointer(kGfxStreamChunkSize - 4, 4);
            EXPECT_EQ(*queue.ReadValueType<uint32_t>(), ThreadedStreamBuffer::kStreamingMarker);
        }
    }
}

TEST(GfxCommandStream, TwoPresentsSignalOnlyTheFirst)
{
    StreamFixture fixture;
    fixture.client.PresentFrame();
    PresentFrameInfo info;
    info.words[0] = 77;
    fixture.client.PresentFrameWithInfo(&info);
    // Each present is an id, a word of flag bytes and a running number, followed by the info if
    // there is one. The second present therefore begins at word 3 and its info at word 6.
    const std::vector<uint32_t> words = fixture.Words(14);
    EXPECT_EQ(words[0], 10075u);
    // The signal flag is the lowest byte and the record flag the next one, which gives 0x0001 or
    // 0x0100; the mask drops the two padding bytes above them.
    EXPECT_EQ(words[1] & 0xFFFF, 0x0001u) << "signal, no record";
    EXPECT_EQ(words[2], 1u);
    EXPECT_EQ(words[3], 10075u);
    EXPECT_EQ(words[4] & 0xFFFF, 0x0100u) << "no signal, a record";
    EXPECT_EQ(words[5], 2u);
    EXPECT_EQ(words[6], 77u);
}

TEST(GfxCommandStream, RenderTargetsBeyondTheCountAreWrittenNull)
{
    StreamFixture fixture;
    RenderSurfaceBase* color = fixture.client.CreateRenderColorSurface(0, 16, 16, 1, 0, 2, 0, 0);
    // Filling two slots first leaves a surface in slot 1, so the one-target call below has
    // something to clear, both in the client's state and in the stream.
    RenderSurfaceBase* previous[2] = {color, color};
    fixture.client.SetRenderTargets(2, previous, nullptr, 0, 0);
    fixture.client.SetRenderTargets(1, &color, nullptr, 3, 5);
    EXPECT_EQ(fixture.client.GetActiveRenderColorSurface(1), nullptr);
    const auto address = reinterpret_cast<uintptr_t>(color);
    // CreateRenderColorSurface: id, pad, record pointer, eight values.
    // SetRenderTargets: id, pad, four colour pointers, depth, count, mip, face, pad.
    const std::vector<uint32_t> words = fixture.Words(12 + 2 * 16);
    const uint32_t* second = words.data() + 12 + 16;
    EXPECT_EQ(second[0], 10061u);
    EXPECT_EQ(second[2], uint32_t(address));
    // Words 4 to 9 are colour slots 1 to 3 and words 10 and 11 the depth pointer, two words each.
    for (int i = 4; i < 12; ++i)
        EXPECT_EQ(second[i], 0u) << "word " << i;
    EXPECT_EQ(second[12], 1u);
    EXPECT_EQ(second[13], 3u);
    EXPECT_EQ(second[14], 5u);
    fixture.client.DestroyRenderSurface(color);
    // The words read above took the create and both target sets off the queue, so playback starts
    // after them and runs through the destroy.
    PlayThroughSurfaceDestroys(fixture.client.GetMainQueue(), 1);
}

// A 5000-character name cannot fit a 4096-byte ring. Neither its id nor its arguments may stay in
// the stream, or a reader would take the following commands for the missing name; the first word
// read must therefore be the id of DisableScissor.
TEST(GfxCommandStream, AReservationTheRingCanNeverHoldLosesTheWholeOperation)
{
    GfxDeviceClient client(true, true, 4096, nullptr);
    LogCapture capture;
    const std::string longName(5000, 'x');
    client.SetTextureName(1, longName.c_str());
    client.DisableScissor();
    client.GetMainQueue().WriteSubmitData();
    EXPECT_EQ(*client.GetMainQueue().ReadValueType<uint32_t>(), Id(GfxCommandId::DisableScissor));
    EXPECT_NE(capture.Text().find("SetTextureName"), std::string::npos);

    // A name the ring can hold is written whole.
    GfxDeviceClient roomy(true, true, 4096, nullptr);
    // With its terminator the name takes 4001 bytes, after 12 bytes of id, argument and length. It
    // ends at byte 4013, so the next id is aligned to 4016 and ends at 4020, still within 4096.
    const std::string fitting(4000, 'y');
    roomy.SetTextureName(1, fitting.c_str());
    roomy.DisableScissor();
    ThreadedStreamBuffer& queue = roomy.GetMainQueue();
    queue.WriteSubmitData();
    EXPECT_EQ(*queue.ReadValueType<uint32_t>(), Id(GfxCommandId::SetTextureName));
    queue.ReadValueType<int32_t>();
    EXPECT_EQ(*queue.ReadValueType<int32_t>(), 4001);
    EXPECT_EQ(static_cast<const char*>(queue.GetReadDataPointer(4001, 1))[3999], 'y');
    EXPECT_EQ(*queue.ReadValueType<uint32_t>(), Id(GfxCommandId::DisableScissor));
}

// ReadbackData against a reader that answers each chunk with a given length.
TEST(GfxCommandStream, ReadbackAsksForAnotherChunkAfterAFullOne)
{
    // One scripted exchange: lengths holds what the reader answers for each chunk, and
    // expectedBytes what the client must keep. A length below the chunk size of 8 ends the
    // exchange.
    struct Case
    {
        std::vector<int32_t> lengths;
        size_t expectedBytes;
    };
    const int32_t chunk = 8;
    const std::vector<Case> cases = {
        {{3}, 3},
        {{8, 2}, 10}, // exactly N: another chunk
        {{8, 8, 0}, 16},
        {{9, 1}, 1}, // longer than N: not copied, and the loop goes on
    };
    for (const Case& test : cases)
    {
        GfxDeviceClient client(true, true, 4096, nullptr);
        ThreadedStreamBuffer& queue = client.GetMainQueue();
        std::thread reader(
            [&]
            {
                EXPECT_EQ(*queue.ReadValueType<int32_t>(), chunk);
                uint8_t value = 0;
                for (int32_t length : test.lengths)
                {
                    // The answer travels back through the ring: the area is a 4-byte length
                    // followed by 8 data bytes, and the reader writes into it, which is why the
                    // const is cast away.
                    auto* area = static_cast<uint8_t*>(const_cast<void*>(queue.GetReadDataPointer(4 + chunk, 4)));
                    for (int32_t i = 0; i < std::min(length, chunk); ++i)
                        area[4 + i] = ++value;
                    // The length is stored last and with release order, so a thread that reads it
                    // with acquire order also sees the bytes written before it.
                    reinterpret_cast<std::atomic<int32_t>*>(area)->store(length, std::memory_order_release);
                    queue.ReadReleaseData();
                }
            });
        std::vector<uint8_t> answer;
        client.ReadbackData(answer, chunk);
        reader.join();
        ASSERT_EQ(answer.size(), test.expectedBytes);
        if (!answer.empty())
        {
            // As value counts on across chunks, the last byte equals the total when everything was
            // kept: 8 and 2 give 10. For 9 and 1 the first chunk's eight bytes are dropped, so the
            // single byte kept is 9.
            EXPECT_EQ(answer.back(), test.lengths.size() == 2 && test.lengths[0] > chunk ? 9 : answer.size());
        }
    }
}

TEST(GfxCommandStream, SetShadersCarriesOnlyTheValueBuffersWithASize)
{
    GpuProgramParameters oneBuffer, twoBuffers;
    oneBuffer.AddBufferParam(0, "_First", nullptr);
    twoBuffers.AddBufferParam(0, "_Second", nullptr);
    twoBuffers.AddBufferParam(1, "_Third", nullptr);
    const uint32_t end = Id(GfxCommandId::DisableScissor);
    // The record follows the id and one word of padding, hence the 2 added to it in the offsets
    // below.
    const size_t recordWords = sizeof(GfxCmd::SetShaders) / 4;
    {
        StreamFixture fixture;
        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* params[kShaderTypeCount] = {};
        const uint8_t* values[kShaderTypeCount] = {};
        fixture.client.SetShadersPrepared(nullptr, programs, params, values);
        fixture.client.DisableScissor();
        const std::vector<uint32_t> words = fixture.Words(uint32_t(2 + recordWords + 1));
        EXPECT_EQ(words[0], 10037u);
        EXPECT_EQ(words.back(), end) << "no bytes after the record";
        EXPECT_FALSE(fixture.client.IsShaderActive(kShaderVertex));
    }
    {
        StreamFixture fixture;
        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &oneBuffer, &twoBuffers};
        const uint8_t vertexValues[4] = {1, 2, 3, 4};
        const uint8_t fragmentValues[8] = {5, 6, 7, 8, 9, 10, 11, 12};
        const uint8_t* values[kShaderTypeCount] = {nullptr, vertexValues, fragmentValues};
        fixture.client.SetShadersPrepared(nullptr, programs, params, values);
        fixture.client.DisableScissor();
        const std::vector<uint32_t> words = fixture.Words(uint32_t(2 + recordWords + 4));
        // The value sizes follow twelve pointers in the record, 24 words with 64-bit pointers, and
        // are indexed by shader type.
        const uint32_t* sizes = words.data() + 2 + 12 * sizeof(void*) / 4;
        EXPECT_EQ(sizes[1], 4u);
        EXPECT_EQ(sizes[2], 8u);
        // The values follow the record with no gap between stages: four bytes in word 0, eight in
        // words 1 and 2, then the next id.
        const uint32_t* data = words.data() + 2 + recordWords;
        EXPECT_EQ(data[0], 0x04030201u);
        EXPECT_EQ(data[1], 0x08070605u);
        EXPECT_EQ(data[2], 0x0C0B0A09u);
        EXPECT_EQ(data[3], end);
    }
}

namespace
{
// Keeps the value bytes of every program set it is given, stage after stage.
struct ShaderValuesCapture : RecordingGfxDevice
{
    std::vector<std::vector<uint8_t>> received;
    void SetShadersPrepared(const ChannelAssigns*, GpuProgram* const[kShaderTypeCount],
                            const GpuProgramParameters* const params[kShaderTypeCount],
                            const uint8_t* const values[kShaderTypeCount]) override
    {
        // Copies the bytes while the call runs, because the reader releases the command's space in
        // the ring afterwards. Stages without values or parameters add nothing.
        std::vector<uint8_t> bytes;
        for (int type = 0; type < kShaderTypeCount; ++type)
            if (values[type] && params[type])
                bytes.insert(bytes.end(), values[type], values[type] + params[type]->GetValuesSize());
        received.push_back(std::move(bytes));
    }
};
} // namespace

TEST(GfxCommandStream, ShaderValuesReachTheRenderSideAcrossTheRingEnd)
{
    // 12 and 20 bytes of values after each record, in a ring that holds no
    // whole number of sets: the record and its values meet the end at every
    // place, together or apart.
    constexpr int kSets = 400;
    GpuProgramParameters vertex, fragment;
    for (int i = 0; i < 3; ++i)
        vertex.AddBufferParam(i, ("_Vertex" + std::to_string(i)).c_str(), nullptr);
    for (int i = 0; i < 5; ++i)
        fragment.AddBufferParam(i, ("_Fragment" + std::to_string(i)).c_str(), nullptr);
    ASSERT_EQ(vertex.GetValuesSize(), 12);
    ASSERT_EQ(fragment.GetValuesSize(), 20);

    GfxDeviceClient client(true, true, 1000, nullptr);
    ShaderValuesCapture device;
    device.log.enabled = false;
    // Has to run beside the writer: the values of 400 sets alone are 12800 bytes, so the 1000-byte
    // ring must be emptied by ReadReleaseData after each command for the client to go on.
    std::thread renderSide([&] {
        GfxCommandPlayer player(device);
        ThreadedStreamBuffer& queue = client.GetMainQueue();
        while (device.received.size() < size_t(kSets) && player.PlayOne(queue))
            queue.ReadReleaseData();
    });
    std::vector<std::vector<uint8_t>> sent;
    for (int set = 0; set < kSets; ++set)
    {
        uint8_t vertexValues[12], fragmentValues[20];
        // The bytes wrap at 256: in set 37 the vertex values begin at 3, as 37 * 7 is 259. Both
        // multipliers are odd, so a starting value returns only after 256 sets, far more than the
        // ring holds, and a stale set shows up as a mismatch.
        for (int i = 0; i < 12; ++i)
            vertexValues[i] = uint8_t(set * 7 + i);
        for (int i = 0; i < 20; ++i)
            fragmentValues[i] = uint8_t(set * 11 + 100 + i);
        GpuProgram* programs[kShaderTypeCount] = {};
        const GpuProgramParameters* params[kShaderTypeCount] = {nullptr, &vertex, &fragment};
        const uint8_t* values[kShaderTypeCount] = {nullptr, vertexValues, fragmentValues};
        client.SetShadersPrepared(nullptr, programs, params, values);
        client.GetMainQueue().WriteSubmitData();
        std::vector<uint8_t> bytes(vertexValues, vertexValues + 12);
        bytes.insert(bytes.end(), fragmentValues, fragmentValues + 20);
        sent.push_back(std::move(bytes));
    }
    // After the join no other thread touches received, so it can be compared without a lock.
    renderSide.join();
    ASSERT_EQ(device.received.size(), sent.size());
    for (int set = 0; set < kSets; ++set)
        ASSERT_EQ(device.received[set], sent[set]) << "set " << set;
}
