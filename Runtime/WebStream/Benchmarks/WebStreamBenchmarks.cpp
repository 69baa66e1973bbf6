// Container decoding through a web stream against liblzma alone, the CRC-32
// against zlib's, and the heap peak of one stream.
#include "Runtime/WebStream/CRC32.h"
#include "Runtime/WebStream/WebStream.h"
#include "Tools/BundleWriter/BundleWriter.h"

#include <benchmark/benchmark.h>
#include <lzma.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <random>

using BundleWriter::Bytes;

// Heap accounting for the peak-memory benchmark: every global new and delete
// of this program passes here.
namespace
{
std::atomic<int64_t> s_HeapBytes{0};
std::atomic<int64_t> s_HeapPeak{0};

void* Track(void* pointer)
{
    if (pointer != nullptr)
    {
        const int64_t now = s_HeapBytes += static_cast<int64_t>(malloc_usable_size(pointer));
        int64_t peak = s_HeapPeak.load();
        while (now > peak && !s_HeapPeak.compare_exchange_weak(peak, now))
        {
        }
    }
    return pointer;
}

void Untrack(void* pointer)
{
    if (pointer != nullptr)
    {
        s_HeapBytes -= static_cast<int64_t>(malloc_usable_size(pointer));
        std::free(pointer);
    }
}

void* AlignedMalloc(size_t size, std::align_val_t alignment)
{
    void* pointer = nullptr;
    return posix_memalign(&pointer, static_cast<size_t>(alignment), size ? size : 1) == 0 ? pointer : nullptr;
}
} // namespace

void* operator new(size_t size) { if (void* p = Track(std::malloc(size ? size : 1))) return p; throw std::bad_alloc(); }
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Track(std::malloc(size ? size : 1)); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Track(std::malloc(size ? size : 1)); }
void* operator new(size_t size, std::align_val_t a) { if (void* p = Track(AlignedMalloc(size, a))) return p; throw std::bad_alloc(); }
void* operator new[](size_t size, std::align_val_t a) { return operator new(size, a); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return Track(AlignedMalloc(size, a)); }
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return Track(AlignedMalloc(size, a)); }
void operator delete(void* p) noexcept { Untrack(p); }
void operator delete[](void* p) noexcept { Untrack(p); }
void operator delete(void* p, size_t) noexcept { Untrack(p); }
void operator delete[](void* p, size_t) noexcept { Untrack(p); }
void operator delete(void* p, std::align_val_t) noexcept { Untrack(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Untrack(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Untrack(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Untrack(p); }

namespace
{
constexpr size_t kPayloadSize = 20u << 20;
constexpr size_t kFeedChunk = 128u << 10;

// Text-like data: compresses a few times, as bundle contents do.
Bytes MakePayloadData()
{
    std::mt19937 random(7);
    Bytes data(kPayloadSize);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(random() % 5 == 0 ? random() : 'a' + (i / 7 + random() % 3) % 26);
    return data;
}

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
    static const Fixture fixture;
    return fixture;
}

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
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.payload.size()));
}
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
        options->ext_flags = 0;
        lzma_set_ext_size(*options, fixture.payload.size());
        size_t in = 13, out = 0;
        const lzma_ret result = lzma_raw_buffer_decode(filters, nullptr, fixture.lzmaBody.data(), &in, fixture.lzmaBody.size(),
                                                       output.data(), &out, output.size());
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
        const int64_t before = s_HeapBytes.load();
        s_HeapPeak = before;
        RunOneStream(fixture.container);
        state.counters["peak_MiB"] = static_cast<double>(s_HeapPeak.load() - before) / (1 << 20);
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
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, data.data(), static_cast<uInt>(data.size())));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_ZlibCRC32);
