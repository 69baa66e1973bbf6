// A touch frame with 10 moving fingers against a plain copy of the 128-slot
// table, and reading a 1 MB recorded input file against splitting its lines.
#include "Platform/Application/RecordedInput.h"
#include "Platform/Application/TouchTable.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace
{
constexpr int kMovingFingers = 10;

// Times one whole frame: handing over ten moved touches, processing them, and reading the active
// count.
void BM_TenMovingTouchesFrame(benchmark::State& state)
{
    TouchTable table;
    table.InitInput();
    table.SetScreenSize(640, 960);
    std::array<PlatformTouch, kMovingFingers> touches{};
    std::array<const void*, kMovingFingers> all{};
    for (int i = 0; i < kMovingFingers; ++i)
    {
        // Each touch is identified by its own address in the array, which is distinct and stays
        // the same through all frames.
        touches[i].identity = all[i] = &touches[i];
        touches[i].viewWidth = 320;
        touches[i].viewHeight = 480;
    }
    // The first frame is sent before timing starts, so the loop measures touches that are already
    // down.
    table.UpdateTouches(touches, all);  // began
    table.ProcessTouchesForFrame();
    double time = 0;
    for (auto _ : state)
    {
        time += 1.0 / 60.0;
        for (PlatformTouch& touch : touches)
        {
            touch.phase = 1;
            // The old position is saved before x moves on, so each frame carries a real movement
            // of one unit, with a timestamp one sixtieth of a second later.
            touch.previousX = touch.x;
            touch.x += 1;
            touch.timestamp = time;
        }
        table.UpdateTouches(touches, all);
        table.ProcessTouchesForFrame();
        benchmark::DoNotOptimize(table.GetActiveTouchCount());
    }
}
BENCHMARK(BM_TenMovingTouchesFrame);

// The baseline for the frame benchmark: copying the table's slots with no touch logic.
void BM_CopyTouchTableSlots(benchmark::State& state)
{
    TouchTable table;
    std::array<TouchTableEntry, TouchTable::kMaxTouches> copy{};
    for (auto _ : state)
    {
        copy = table.GetEntries();
        // Together with the clobber below, this makes the compiler treat the copy as used, so it
        // can't drop the writes.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyTouchTableSlots);

// Builds the text once, on first use, so both file benchmarks read the same bytes. Whole frames of
// two lines are added until the size reaches 1048576 bytes, so it ends slightly above that and
// always after a full line.
const std::string& MegabyteFile()
{
    static const std::string text = [] {
        std::string file;
        for (uint32_t frame = 0; file.size() < (1u << 20); ++frame)
        {
            const std::string f = std::to_string(frame);
            file += "touch " + f + " 0 " + (frame == 0 ? "began" : "moved") + " 12.5 40.25 1\n";
            file += "accel " + f + " 0.01 -0.98 0.05  # tilt\n";
        }
        return file;
    }();
    return text;
}

void BM_ParseRecordedInputMegabyte(benchmark::State& state)
{
    // Fetched before the timed loop, which keeps building the text out of the measurement.
    const std::string& text = MegabyteFile();
    std::vector<RecordedInputEvent> events;
    for (auto _ : state)
    {
        RecordedInputError error;
        // Clearing drops the events but keeps the vector's capacity, so later iterations need not
        // grow it again.
        events.clear();
        benchmark::DoNotOptimize(ParseRecordedInput(text, events, error));
    }
    // Reports throughput in bytes, which can be compared directly with the line-splitting
    // benchmark.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseRecordedInputMegabyte);

// The lower bound for the parser: it finds each line's end and looks at nothing inside the line.
void BM_SplitLinesMegabyte(benchmark::State& state)
{
    const std::string& text = MegabyteFile();
    for (auto _ : state)
    {
        std::string_view rest = text;
        size_t lines = 0;
        while (!rest.empty())
        {
            const size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            benchmark::DoNotOptimize(line.data());
            // Skips the line and its newline. A last line without one takes all that is left:
            // "ab\ncd" removes 3 characters, then 2, and the loop ends.
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SplitLinesMegabyte);
} // namespace
