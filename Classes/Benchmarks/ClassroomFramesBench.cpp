// Whole player runs in this process on llvmpipe: start-up, 60 frames and
// shutdown of the classroom bundle's level, against the same run of a
// level with nothing to draw and against start-up and shutdown alone, on
// the OpenGL ES device and on the Metal device over the stand-in (--metal).
// Frame time is the difference over 60. The console goes to /dev/null.
#include "Classes/PlayerMain.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Player/Testing/TestPlayer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
struct QuietConsole
{
    int saved = dup(STDOUT_FILENO);
    QuietConsole()
    {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~QuietConsole()
    {
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
};

void RunBundle(benchmark::State& state, const std::string& bundle, const char* frames, bool metal = false)
{
    TempFolder home;
    SetApplicationHomePath(home.Path());
    std::vector<std::string> arguments = {"player", "--data", bundle, "-batchmode", "--frames", frames};
    if (metal)
        arguments.push_back("--metal");
    for (auto _ : state)
    {
        QuietConsole quiet;
        benchmark::DoNotOptimize(RunPlayer(arguments));
    }
}

const std::string& EmptyBundle()
{
    static TempFolder folder;
    static const bool written = WriteTestBundle(folder.Path(), {{}, {"Main Camera"}});
    (void)written;
    return folder.Path();
}

void BM_ClassroomStartAndStop(benchmark::State& state) { RunBundle(state, RUVOV_CLASSROOM_BUNDLE, "0"); }
BENCHMARK(BM_ClassroomStartAndStop)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Classroom60Frames(benchmark::State& state) { RunBundle(state, RUVOV_CLASSROOM_BUNDLE, "60"); }
BENCHMARK(BM_Classroom60Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClassroomMetalStartAndStop(benchmark::State& state) { RunBundle(state, RUVOV_CLASSROOM_BUNDLE, "0", true); }
BENCHMARK(BM_ClassroomMetalStartAndStop)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClassroomMetal60Frames(benchmark::State& state) { RunBundle(state, RUVOV_CLASSROOM_BUNDLE, "60", true); }
BENCHMARK(BM_ClassroomMetal60Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EmptyLevelStartAndStop(benchmark::State& state) { RunBundle(state, EmptyBundle(), "0"); }
BENCHMARK(BM_EmptyLevelStartAndStop)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EmptyLevel60Frames(benchmark::State& state) { RunBundle(state, EmptyBundle(), "60"); }
BENCHMARK(BM_EmptyLevel60Frames)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
