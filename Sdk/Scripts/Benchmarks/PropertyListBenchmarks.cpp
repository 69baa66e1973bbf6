// A level-data property list of about 1 MB read into the runtime's value
// tree beside the property-list library's parse alone.
#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <string>

#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Sdk/Scripts/PropertyListReader.h"
#include "Sdk/Scripts/SdkScriptsImage.h"

namespace
{
// "levelNames" and levels with tables, mates and timers, like the game's.
std::string LevelDataText()
{
    std::string levels;
    std::string names;
    for (int level = 1; levels.size() < 1000000; ++level)
    {
        const std::string name = "level" + std::to_string(level);
        names += "<string>" + name + "</string>";
        levels += "<key>" + name + "</key><dict><key>levelTimer</key><real>60.5</real><key>Tables</key><dict>";
        for (int table = 1; table <= 9; ++table)
            levels += "<key>" + std::to_string(table) + "</key><dict><key>mateType</key><string>mate" +
                      std::to_string(table) + "</string><key>progressBarColor</key><integer>" +
                      std::to_string(table % 3) + "</integer><key>xPosDelta</key><real>0.25</real></dict>";
        levels += "</dict><key>Principal</key><dict><key>activePrincipal</key><true/></dict></dict>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>levelNames</key><array>" +
           names + "</array>" + levels + "</dict></plist>";
}

const std::string& LevelData()
{
    static const std::string text = LevelDataText();
    return text;
}

void BM_LibraryParseLevelData(benchmark::State& state)
{
    const std::string& text = LevelData();
    for (auto _ : state)
    {
        plist_t root = nullptr;
        plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &root);
        benchmark::DoNotOptimize(root);
        plist_free(root);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LibraryParseLevelData)->Unit(benchmark::kMillisecond);

void BM_ReaderParseLevelData(benchmark::State& state)
{
    // The player starts the memory manager before any service reads level
    // data; without it every value would take the pre-start fallback heap.
    static const bool memoryStarted = (InitializeMemory(), true);
    (void)memoryStarted;
    if (!ScriptRuntime::IsInitialized())
        ScriptRuntime::Initialize("sdk-bench");
    Brenvik::Plugins::ZOLT::RegisterSdkScriptsImage();
    const std::string& text = LevelData();
    for (auto _ : state)
    {
        Ref<System::Object> root = Brenvik::Plugins::ZOLT::PropertyListReader::Parse(std::string_view(text));
        benchmark::DoNotOptimize(root.Get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReaderParseLevelData)->Unit(benchmark::kMillisecond);
} // namespace
