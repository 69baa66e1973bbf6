// Container decoding through a web stream against liblzma alone, the CRC-32
// against zlib's, and the memory peak of one stream (the memory manager's
// allocated bytes, sampled).
#include "Runtime/Base/CRC32.h"
#include "Runtime/WebStream/WebStream.h"
#include "Tools/BundleWriter/BundleWriter.h"

#include <benchmark/benchmark.h>
#include <lzma.h>
#include <zlib.h>

#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

using BundleWriter::Bytes;

// Bytes held by the memory manager's allocators right now.
static int64_t ManagedBytes()
{
    // The counters are read one after another while other threads may allocate, so the sum is an
    // approximate snapshot.
    MemoryManager& manager = GetMemoryManager();
    int64_t total = 0;
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
        total += static_cast<int64_t>(manager.GetAllocatorAt(i)->GetAllocatedMemorySize());
    if (BaseAllocator* fallback = manager.GetFallbackAllocator())
        total += static_cast<int64_t>(fallback->GetAllocatedMemorySize());
    return total;
}

// Samples ManagedBytes every millisecond while alive; keeps the highest.
class PeakSampler
{
public:
    PeakSampler() : m_Thread([this] {
        while (!m_Stop.load())
        {
            // Separate load and store are enough, as this thread alone writes m_Peak.
            m_Peak = std::max(m_Peak.load(), ManagedBytes());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    })
    {
    }
    ~PeakSampler() { Stop(); }
    // Joins before reading, so the returned peak is final. The destructor's second call finds
    // nothing to join. A peak that rises and falls between two samples is missed.
    int64_t Stop()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        return m_Peak.load();
    }

private:
    // Both atomics must stay declared before m_Thread: members are initialised in declaration
    // order, and the thread uses them as soon as it starts.
    std::atomic<bool> m_Stop{false};
    std::atomic<int64_t> m_Peak{0};
    std::thread m_Thread;
};

namespace
{
constexpr size_t kPayloadSize = 20u << 20;
constexpr size_t kFeedChunk = 128u << 10;

// Text-like data: compresses a few times, as bundle contents do.
Bytes MakePayloadData()
{
    // The fixed seed gives the same bytes in each run, which keeps timings comparable.
    std::mt19937 random(7);
    Bytes data(kPayloadSize);
    // About one byte in five is random; the others are letters that move on every 7 bytes with a
    // jitter of 0 to 2. At i = 70 with jitter 2 the letter is 'a' + 12, an 'm'.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(random() % 5 == 0 ? random() : 'a' + (i / 7 + random() % 3) % 26);
    return data;
}

// Holds one payload in two packings: the container for the web stream and the bare LZMA body for
// liblzma, so both decoders produce the same bytes.
struct Fixture
{
    Bytes payload;
    Bytes container;
    Bytes lzmaBody;

    Fixture()
    {
        payload = BundleWriter::BuildPayload({{"CAB-benchmark", MakePayloadData()}});
        container = BundleWriter::BuildContainer(BundleWriter::ContainerOptions{}, payload);
        lzmaBody = BundleWriter::EncodeLzma(payload, 1u << 23, false);
    }
};

const Fixture& GetFixture()
{
    // Built on the first call. The benchmarks call this ahead of their loops, which keeps the
    // costly compression out of the timings.
    static const Fixture fixture;
    return fixture;
}

// Feeds the container in pieces and waits for the decoding to end. Only the piece that reaches the
// end is flagged as last: 300 KiB goes in as 128, 128 and 44 KiB, with the flag on the third.
void RunOneStream(const Bytes& container)
{
    WebStream* stream = new WebStream("", 0, 0);
    stream->Retain();
    for (size_t at = 0; at < container.size(); at += kFeedChunk)
    {
        const uint32_t count = static_cast<uint32_t>(std::min(kFeedChunk, container.size() - at));
        stream->FeedData(container.data() + at, count, at + count == container.size());
    }
    stream->WaitForProcessing();
    // A failed decode stops the program, so that it can't show up as a fast result.
    if (!stream->IsDone() || !stream->GetError().empty())
        std::abort();
    stream->Release();
}
} // namespace

static void BM_WebStreamLzmaFedIn128KiB(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    for (auto _ : state)
        RunOneStream(fixture.container);
    // Counts unpacked bytes, as the liblzma benchmark does, so the two rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.payload.size()));
}
// Wall time is used because the calling thread's CPU time would leave out work done on other
// threads.
BENCHMARK(BM_WebStreamLzmaFedIn128KiB)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LiblzmaOneCall(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    Bytes output(fixture.payload.size());
    for (auto _ : state)
    {
        lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
        lzma_properties_decode(&filters[0], nullptr, fixture.lzmaBody.data(), 5);
        auto* options = static_cast<lzma_options_lzma*>(filters[0].options);
        // No end marker is accepted; decoding relies on the exact size set on the next line.
        options->ext_flags = 0;
        lzma_set_ext_size(*options, fixture.payload.size());
        // Compressed data starts at byte 13, after 5 property bytes and 8 size bytes.
        size_t in = 13, out = 0;
        const lzma_ret result = lzma_raw_buffer_decode(filters, nullptr, fixture.lzmaBody.data(), &in, fixture.lzmaBody.size(),
                                                       output.data(), &out, output.size());
        // The null allocator made liblzma allocate the options with malloc, and the caller owns
        // them; without this each iteration would leak.
        free(filters[0].options);
        if (result != LZMA_OK || out != output.size())
            std::abort();
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.payload.size()));
}
BENCHMARK(BM_LiblzmaOneCall)->Unit(benchmark::kMillisecond);

static void BM_WebStreamPeakHeap(benchmark::State& state)
{
    const Fixture& fixture = GetFixture();
    for (auto _ : state)
    {
        // The baseline is taken before the stream exists and subtracted from the peak: 40 MiB
        // before and 52 MiB at the peak show as 12. Each iteration has a fresh sampler and
        // overwrites the counter, so the last one is reported.
        const int64_t before = ManagedBytes();
        PeakSampler sampler;
        RunOneStream(fixture.container);
        state.counters["peak_MiB"] = static_cast<double>(sampler.Stop() - before) / (1 << 20);
    }
    state.counters["payload_MiB"] = static_cast<double>(fixture.payload.size()) / (1 << 20);
}
BENCHMARK(BM_WebStreamPeakHeap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

static const Bytes& CRCData()
{
    static const Bytes data = [] {
        Bytes bytes(4u << 20);
        std::mt19937 random(3);
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(random());
        return bytes;
    }();
    return data;
}

static void BM_CRC32(benchmark::State& state)
{
    const Bytes& data = CRCData();
    for (auto _ : state)
        benchmark::DoNotOptimize(CRC32Finish(CRC32Update(CRC32Init(), data.data(), data.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_CRC32);

static void BM_ZlibCRC32(benchmark::State& state)
{
    const Bytes& data = CRCData();
    // zlib's crc32 does the initial and final inversion itself, so this one call matches the init,
    // update and finish steps above.
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, data.data(), static_cast<uInt>(data.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ZlibCRC32);
