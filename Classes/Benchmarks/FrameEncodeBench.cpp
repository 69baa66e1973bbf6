// Encoding one real classroom frame at 1536x2048 as PNG, against copying its
// pixels (memcpy): the writer's settings, the settings libpng's simplified
// API used to write with (png_image_write_to_memory), and a table of zlib
// levels, strategies and row filters. The frame comes from a run of the
// player on the classroom bundle (FirstLevel.txt), made once per run.
#include "Classes/FramePNGEncoder.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Tools/BundleBuilder/Testing/PlayerFrames.h"

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kWidth = 1536, kHeight = 2048;
// The classroom in play: the hero on the way to the table, classmates and
// the teacher drawn, the clock running.
constexpr int kFrame = 320;

// Rows bottom-up, as the writer is handed them.
const std::vector<uint8_t>& ClassroomFrame()
{
    static const std::vector<uint8_t> pixels = [] {
        TempFolder home;
        const PlayerRun run = RunPlayerOnBundle(RUVOV_CLASSROOM_BUNDLE, home.Path(), kWidth, kHeight, kFrame + 1,
                                                "--touches '" RUVOV_CONTENT_DIR "/Touches/FirstLevel.txt'");
        PlayerFrame frame;
        if (run.status != 0 || !ReadPlayerFrameBottomFirst(PlayerFramePath(home.Path(), kFrame), frame) ||
            frame.width != kWidth || frame.height != kHeight)
        {
            std::fprintf(stderr, "no classroom frame (status %d)\n%s\n", run.status, run.out.c_str());
            std::exit(1);
        }
        return std::move(frame.rgba);
    }();
    return pixels;
}

void BM_CopyClassroomFrame(benchmark::State& state)
{
    const std::vector<uint8_t>& pixels = ClassroomFrame();
    std::vector<uint8_t> copy(pixels.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), pixels.data(), pixels.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyClassroomFrame)->Unit(benchmark::kMillisecond);

void EncodeWith(benchmark::State& state, FramePNGSettings settings)
{
    const std::vector<uint8_t>& pixels = ClassroomFrame();
    std::vector<uint8_t> png;
    for (auto _ : state)
    {
        EncodeFramePNG(pixels.data(), kWidth, kHeight, png, settings);
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_KiB"] = double(png.size()) / 1024.0;
}

void BM_EncodeClassroomFrame(benchmark::State& state) { EncodeWith(state, kFramePNGSettings); }
BENCHMARK(BM_EncodeClassroomFrame)->Unit(benchmark::kMillisecond);

void BM_EncodeClassroomFrameSimplifiedAPI(benchmark::State& state)
{
    const std::vector<uint8_t>& pixels = ClassroomFrame();
    std::vector<uint8_t> out(pixels.size() + pixels.size() / 2);
    png_alloc_size_t size = 0;
    for (auto _ : state)
    {
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        png.width = kWidth;
        png.height = kHeight;
        png.format = PNG_FORMAT_RGBA;
        size = out.size();
        png_image_write_to_memory(&png, out.data(), &size, 0, pixels.data(), -png_int_32(kWidth) * 4, nullptr);
        png_image_free(&png);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["png_KiB"] = double(size) / 1024.0;
}
BENCHMARK(BM_EncodeClassroomFrameSimplifiedAPI)->Unit(benchmark::kMillisecond);

struct NamedSettings
{
    const char* name;
    FramePNGSettings settings;
};

const char* StrategyName(int strategy)
{
    switch (strategy)
    {
    case Z_FILTERED: return "filtered";
    case Z_HUFFMAN_ONLY: return "huffman";
    case Z_RLE: return "rle";
    default: return "default";
    }
}

const char* FilterName(int filters)
{
    switch (filters)
    {
    case PNG_FILTER_NONE: return "none";
    case PNG_FILTER_SUB: return "sub";
    case PNG_FILTER_UP: return "up";
    case PNG_FILTER_AVG: return "avg";
    case PNG_FILTER_PAETH: return "paeth";
    default: return "all";
    }
}

// Every level with the chosen strategy and filter, then every strategy and
// every filter at levels 1 and 6.
std::vector<FramePNGSettings> SettingsTable()
{
    std::vector<FramePNGSettings> table;
    for (int level = 0; level <= 9; ++level)
        table.push_back({level, kFramePNGSettings.zlibStrategy, kFramePNGSettings.rowFilters});
    for (int level : {1, 6})
        for (int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE})
            for (int filters : {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH,
                                PNG_ALL_FILTERS})
                table.push_back({level, strategy, filters});
    return table;
}

const bool kRegistered = [] {
    for (const FramePNGSettings& s : SettingsTable())
    {
        const std::string name = "BM_EncodeClassroomFrameWith/level:" + std::to_string(s.zlibLevel) +
                                 "/strategy:" + StrategyName(s.zlibStrategy) + "/filter:" + FilterName(s.rowFilters);
        benchmark::RegisterBenchmark(name.c_str(), &EncodeWith, s)->Unit(benchmark::kMillisecond);
    }
    return true;
}();
} // namespace
