// The level-data service on a booted engine: a kept name beside a bare
// dictionary lookup, and a first read of a 1 MB level-data file (search,
// file read and parse) beside the property-list library's parse of the
// same text alone.
#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/StandardFolders.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "Sdk/Scripts/SdkScriptsImage.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltGameLevelDataService.h"

namespace
{
using namespace Brenvik::Plugins::ZOLT;

// The engine booted once for the run, with the SDK's image and the fakes.
struct LevelDataBench
{
    TempFolder home;
    TempFolder bundle;
    TestPlayer player;

    LevelDataBench()
    {
        SetApplicationHomePath(home.Path());
        SetApplicationBundlePath(bundle.Path());
        InstallPlayerScriptingHooks(&RegisterSdkScriptsImage);
        WriteTestBundle(bundle.Path());
        player.BootBundle(bundle.Path());
        MonoManager& mono = GetMonoManager();
        mono.GetAssemblyNames() = {"DivivUvozev.dll", "Brenvik.Plugins.ZOLT.dll"};
        mono.AwakeFromLoad(kDefaultAwakeFromLoad);
        InstallZoltNativeFakes();
        ZoltNativeFake().bundleVersion = "1.0.0";
        // Write opens a file stream, which does not create missing folders.
        std::filesystem::create_directories(GetStreamingAssetsPath());
    }
    void Write(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary, so the file is closed and complete when the statement ends.
        // An existing file of that name is replaced, which lets the benchmarks share "Info.plist".
        std::ofstream(GetStreamingAssetsPath() + "/" + name, std::ios::binary) << text;
    }
    static Ref<ZoltGameLevelDataService> NewService()
    {
        return MakeRef<ZoltGameLevelDataService>(Ref<System::Object>(ZOLTMgr::Instance()));
    }
};

// The engine boots on the first call, so benchmarks call this before their timed loop. The pointer
// is never deleted, which avoids a teardown at exit.
LevelDataBench& Bench()
{
    static LevelDataBench* const bench = new LevelDataBench;  // kept for the whole run
    return *bench;
}

// Builds a property list of numbered levels. The size bounds the level entries alone; the name
// list and the header come on top, so the text is somewhat longer than asked for.
std::string LevelDataFile(size_t bytes)
{
    std::string levels;
    std::string names;
    // Whole levels are added until the size is reached, so the last one may overshoot it.
    for (int level = 1; levels.size() < bytes; ++level)
    {
        const std::string name = "level" + std::to_string(level);
        // Each name appears twice, in the "levelNames" array and as the key of its level.
        names += "<string>" + name + "</string>";
        levels += "<key>" + name + "</key><dict><key>levelTimer</key><real>60.5</real><key>Tables</key><dict>";
        // Nine tables per level, with the colour cycling through 1, 2, 0 by table % 3.
        for (int table = 1; table <= 9; ++table)
            levels += "<key>" + std::to_string(table) + "</key><dict><key>mateType</key><string>mate" +
                      std::to_string(table) + "</string><key>progressBarColor</key><integer>" +
                      std::to_string(table % 3) + "</integer><key>xPosDelta</key><real>0.25</real></dict>";
        levels += "</dict></dict>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>levelNames</key><array>" +
           names + "</array>" + levels + "</dict></plist>";
}

void BM_LevelDataKeptName(benchmark::State& state)
{
    LevelDataBench& bench = Bench();
    bench.Write("Info.plist", LevelDataFile(4000));
    Ref<ZoltGameLevelDataService> service = LevelDataBench::NewService();
    Ref<System::String> name = System::String::New("Info");
    // The untimed first call reads the file, leaving the loop to measure answers for a name the
    // service already keeps.
    service->GetData(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(service->GetData(name).Get());
}
BENCHMARK(BM_LevelDataKeptName);

void BM_BareDictionaryLookup(benchmark::State& state)
{
    // Called just for the boot, since the strings and dictionaries below are created in the
    // engine's runtime.
    Bench();
    Ref<PropertyListDictionary> table = MakeRef<PropertyListDictionary>();
    Ref<System::String> name = System::String::New("Info");
    table->Add(name, MakeRef<PropertyListDictionary>());
    for (auto _ : state)
    {
        // A fresh reference on each pass, so that taking and releasing the value is part of the
        // measured time.
        Ref<System::Object> value;
        benchmark::DoNotOptimize(table->TryGetValue(name, value));
        benchmark::DoNotOptimize(value.Get());
    }
}
BENCHMARK(BM_BareDictionaryLookup);

void BM_LevelDataFirstRead(benchmark::State& state)
{
    LevelDataBench& bench = Bench();
    // Kept in a variable because its real length, and not the requested million, goes into the
    // throughput.
    const std::string text = LevelDataFile(1000000);
    bench.Write("Info.plist", text);
    Ref<System::String> name = System::String::New("Info");
    for (auto _ : state)
    {
        // A new service has not kept the name yet, so each pass has to search, read and parse
        // again. Its creation and release are counted in the time.
        Ref<ZoltGameLevelDataService> service = LevelDataBench::NewService();
        benchmark::DoNotOptimize(service->GetData(name).Get());
    }
    // Lets the result be set beside the bare parse in bytes per second.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LevelDataFirstRead)->Unit(benchmark::kMillisecond);
} // namespace

namespace
{
// Uses the same generator and size as the first-read benchmark, but parses from memory: no file,
// service or booted engine is involved. The difference between the two is what the service adds.
void BM_LibraryParseSameFile(benchmark::State& state)
{
    const std::string text = LevelDataFile(1000000);
    for (auto _ : state)
    {
        plist_t root = nullptr;
        plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &root);
        benchmark::DoNotOptimize(root);
        // Freed inside the loop because each pass builds a whole new tree, so the release is part
        // of the measured time.
        plist_free(root);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LibraryParseSameFile)->Unit(benchmark::kMillisecond);
} // namespace
