/*
 * Times building a form body with a file and URL-encoding one mebibyte of bytes, and sets beside
 * them a plain copy and a bare escape loop that show what the raw work costs. Benchmarks that
 * touch script objects call EnsureRuntime first, and their input is prepared before the timed
 * loop. Throughput is reported over kMegabyte input bytes per iteration, so the figures compare
 * directly.
 */
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>
#include "Platform/ScriptRuntime/InternalCalls.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Network/NetworkClasses.h"
#include "ScriptAPI/Network/WWWForm.h"
#include "ScriptAPI/Network/WWWTranscoder.h"

namespace
{
constexpr std::size_t kMegabyte = 1 << 20;

// Registered as the script random generator: each draw gives the lower bound, so runs do not
// differ by chance.
int BenchRange(int min, int) { return min; }

void EnsureRuntime()
{
    // The static's initializer runs once per process, however many benchmarks call in. The runtime
    // must be initialized before an image is created in it.
    static bool ready = [] {
        ScriptRuntime::Initialize("network benchmarks");
        DivivUvozev::RegisterNetworkClasses(ScriptRuntime::CreateImage("NetworkBench.dll"));
        using Range = int (*)(int, int);
        ScriptRuntime::RegisterInternalCall("DivivUvozev.Random::RandomRangeInt",
                                            reinterpret_cast<ScriptRuntime::AnyFunction>(&BenchRange), &typeid(Range));
        return true;
    }();
    (void)ready;
}

System::ArrayOf<uint8_t> MixedBytes()
{
    auto bytes = System::ArrayOf<uint8_t>::New(kMegabyte);
    // 131 is odd, so each run of 256 indexes gives every byte value once: 7, 138, 13 and so on,
    // cut to eight bits.
    for (std::size_t i = 0; i < kMegabyte; ++i)
        bytes[i] = static_cast<uint8_t>(i * 131 + 7);
    return bytes;
}

void BM_FormDataWithFile(benchmark::State& state)
{
    EnsureRuntime();
    Ref<DivivUvozev::WWWForm> form = MakeRef<DivivUvozev::WWWForm>();
    form->AddField(System::String::New("name").Get(), System::String::New("value").Get());
    form->AddBinaryData(System::String::New("file").Get(), MixedBytes(), System::String::New("f.bin").Get());
    for (auto _ : state)
        benchmark::DoNotOptimize(form->data().Get());
    state.SetBytesProcessed(state.iterations() * kMegabyte);
}
BENCHMARK(BM_FormDataWithFile);

void BM_MemcpyBaseline(benchmark::State& state)
{
    std::vector<uint8_t> from(kMegabyte, 7);
    for (auto _ : state)
    {
        // The target is allocated and zero-filled inside the loop, so the baseline includes a
        // fresh buffer per iteration and not the copy alone.
        std::vector<uint8_t> to(kMegabyte);
        std::memcpy(to.data(), from.data(), kMegabyte);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(state.iterations() * kMegabyte);
}
BENCHMARK(BM_MemcpyBaseline);

void BM_URLEncode(benchmark::State& state)
{
    EnsureRuntime();
    System::ArrayOf<uint8_t> input = MixedBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(DivivUvozev::WWWTranscoder::URLEncode(input).Get());
    state.SetBytesProcessed(state.iterations() * kMegabyte);
}
BENCHMARK(BM_URLEncode);

// The bare loop: a 256-entry keep table and one output buffer.
void BM_TableLoopBaseline(benchmark::State& state)
{
    EnsureRuntime();
    System::ArrayOf<uint8_t> input = MixedBytes();
    bool keep[256] = {};
    for (int c = 0; c < 256; ++c)
        keep[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || std::strchr("()*-._~", c);
    static const char hex[] = "0123456789abcdef";
    for (auto _ : state)
    {
        // Three output bytes per input byte is the worst case: '/' (0x2F) is not kept and becomes
        // "%2f".
        std::vector<uint8_t> out(kMegabyte * 3);
        uint8_t* w = out.data();
        for (uint8_t b : input)
        {
            if (b == ' ')
                *w++ = '+';
            else if (keep[b])
                *w++ = b;
            else
            {
                *w++ = '%';
                *w++ = hex[b >> 4];
                *w++ = hex[b & 15];
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * kMegabyte);
}
BENCHMARK(BM_TableLoopBaseline);
} // namespace
