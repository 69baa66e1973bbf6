// The save files: the binary formatter writing and reading 100 regular and
// 20 extra levels and the user beside the JSON library dumping and parsing
// the same records, and the three atomic (flushed, renamed) file writes of
// a level result beside three plain writes of the same bytes.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "Game/Data/Level.h"
#include "Game/Data/UserWrapper.h"
#include "Game/GameImage.h"
#include "Platform/Application/WriteFileAtomically.h"
#include "Platform/ScriptRuntime/BinaryFormatter.h"
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/Runtime.h"

namespace
{
using System::Runtime::Serialization::Formatters::Binary::BinaryFormatter;
using SaveLevelList = System::Collections::Generic::List<Ref<Level>>;

// The records that all benchmarks below write, held by reference; Records() makes the only set.
struct SaveRecords
{
    Ref<UserWrapper> user;
    Ref<SaveLevelList> levels;
    Ref<SaveLevelList> extraLevels;
};

// The same pattern of values for any range. With first = 1, the last of 100 levels (i = 99) gets
// the arguments 100, 2, 4 and 3.
Ref<SaveLevelList> SaveBenchLevels(int first, int count)
{
    auto list = MakeRef<SaveLevelList>();
    for (int i = 0; i < count; ++i)
        list->Add(MakeRef<Level>(first + i, i % 7 + 1, i % 5, i % 4));
    return list;
}

SaveRecords& Records()
{
    // The first caller runs the lambda, and later calls return the same records. The runtime and
    // the game's classes come first in it because the records are script objects.
    static SaveRecords records = [] {
        if (!ScriptRuntime::IsInitialized())
            ScriptRuntime::Initialize("bench");
        RegisterGameImages();
        SaveRecords r{MakeRef<UserWrapper>(), SaveBenchLevels(1, 100), SaveBenchLevels(101, 20)};
        r.user->set_Username(123456789);
        r.user->set_FacebookName(System::String::New("Player One"));
        return r;
    }();
    return records;
}

// Starting from an explicit array makes an empty list dump as [] and not as null.
nlohmann::ordered_json LevelsTree(SaveLevelList& levels)
{
    nlohmann::ordered_json tree = nlohmann::ordered_json::array();
    for (const Ref<Level>& l : levels)
        tree.push_back({{"Index", l->Index()}, {"Tries", l->Tries()}, {"Highscore", l->Highscore()},
                        {"Stars", l->Stars()}});
    return tree;
}

// Dates go in as their raw tick numbers, so the baseline spends no time on date texts. FacebookId
// and FacebookName are dereferenced without a check and must not be null.
nlohmann::ordered_json UserTree(const User& u)
{
    return {{"ServerUpdateDate", u.ServerUpdateDate().ticks}, {"Username", u.Username()},
            {"CreatedDate", u.CreatedDate().ticks}, {"LastLogin", u.LastLogin().ticks},
            {"FacebookId", u.FacebookId()->ToUTF8()}, {"FacebookName", u.FacebookName()->ToUTF8()},
            {"MaxLevel", u.MaxLevel()}, {"Coins", u.Coins()}, {"Excuses", u.Excuses()},
            {"SkatesUpgradeLevel", u.SkatesUpgradeLevel()}, {"FreezeUpgradeLevel", u.FreezeUpgradeLevel()},
            {"AbductionUpgradeLevel", u.AbductionUpgradeLevel()}, {"GhostUpgradeLevel", u.GhostUpgradeLevel()},
            {"CandyUpgradeLevel", u.CandyUpgradeLevel()}, {"NoAds", u.NoAds()}, {"GatePass", u.GatePass()},
            {"MaxDance", u.MaxDance()}};
}

void BM_SaveFiles_Serialize(benchmark::State& state)
{
    SaveRecords& r = Records();
    for (auto _ : state)
    {
        // Three separate outputs, one for each save file. Adding up their sizes uses all three
        // results, so none can be optimised away.
        std::string user = BinaryFormatter::Serialize(r.user.Get());
        std::string levels = BinaryFormatter::Serialize(r.levels.Get());
        std::string extra = BinaryFormatter::Serialize(r.extraLevels.Get());
        benchmark::DoNotOptimize(user.size() + levels.size() + extra.size());
    }
}
BENCHMARK(BM_SaveFiles_Serialize);

void BM_SaveFiles_JsonDumpBaseline(benchmark::State& state)
{
    SaveRecords& r = Records();
    for (auto _ : state)
    {
        // The trees are built inside the loop on purpose of a like comparison: the formatter too
        // starts from the records, so reading their members belongs to both times.
        std::string user = UserTree(*r.user).dump();
        std::string levels = LevelsTree(*r.levels).dump();
        std::string extra = LevelsTree(*r.extraLevels).dump();
        benchmark::DoNotOptimize(user.size() + levels.size() + extra.size());
    }
}
BENCHMARK(BM_SaveFiles_JsonDumpBaseline);

void BM_SaveFiles_Deserialize(benchmark::State& state)
{
    SaveRecords& r = Records();
    // The input is made once from the shared records, so the loop times reading alone.
    const std::string user = BinaryFormatter::Serialize(r.user.Get());
    const std::string levels = BinaryFormatter::Serialize(r.levels.Get());
    const std::string extra = BinaryFormatter::Serialize(r.extraLevels.Get());
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(BinaryFormatter::Deserialize(user));
        benchmark::DoNotOptimize(BinaryFormatter::Deserialize(levels));
        benchmark::DoNotOptimize(BinaryFormatter::Deserialize(extra));
    }
}
BENCHMARK(BM_SaveFiles_Deserialize);

void BM_SaveFiles_JsonParseBaseline(benchmark::State& state)
{
    SaveRecords& r = Records();
    // Tree building and dumping stay outside the loop here. The parse yields only JSON trees and
    // makes no Level or user objects, which the formatter's read has to do.
    const std::string user = UserTree(*r.user).dump();
    const std::string levels = LevelsTree(*r.levels).dump();
    const std::string extra = LevelsTree(*r.extraLevels).dump();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(user));
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(levels));
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(extra));
    }
}
BENCHMARK(BM_SaveFiles_JsonParseBaseline);

std::string BenchFolder()
{
    // The process id in the name keeps two runs at the same time out of each other's files. The
    // folder is made on the first call, and both write benchmarks use it.
    static const std::string folder = [] {
        std::string path = std::filesystem::temp_directory_path() / ("save-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// A level result's three files: serialized and written atomically.
void BM_SaveFiles_ThreeAtomicWrites(benchmark::State& state)
{
    SaveRecords& r = Records();
    const std::string folder = BenchFolder();
    for (auto _ : state)
    {
        // The first entry spells out the pair type because the type of the whole list is deduced
        // from it; the two plain braced entries are then converted to that type.
        for (auto [object, name] : {std::pair<System::Object*, const char*>{r.extraLevels.Get(), "/ExtraLevels.dat"},
                                    {r.levels.Get(), "/Levels.dat"},
                                    {r.user.Get(), "/User.dat"}})
        {
            // Formatting is part of the timed work here, once per file and pass.
            const std::string bytes = BinaryFormatter::Serialize(object);
            benchmark::DoNotOptimize(WriteFileAtomically(folder + name, bytes.data(), bytes.size()));
        }
    }
}
BENCHMARK(BM_SaveFiles_ThreeAtomicWrites)->Unit(benchmark::kMicrosecond);

void BM_SaveFiles_ThreePlainWritesBaseline(benchmark::State& state)
{
    SaveRecords& r = Records();
    const std::string folder = BenchFolder();
    // Formatted before the loop, so the plain times cover file work only, while those of the
    // atomic benchmark also include Serialize. Keep this in mind when the two are compared.
    const std::string bytes[] = {BinaryFormatter::Serialize(r.extraLevels.Get()),
                                 BinaryFormatter::Serialize(r.levels.Get()), BinaryFormatter::Serialize(r.user.Get())};
    // Paired with bytes by index, so both arrays must keep the same order. The "plain-" prefix
    // keeps these files apart from the atomic ones in the same folder.
    const char* names[] = {"/plain-ExtraLevels.dat", "/plain-Levels.dat", "/plain-User.dat"};
    for (auto _ : state)
        for (int i = 0; i < 3; ++i)
        {
            // Mode "wb" empties an existing file, so each pass writes the full content again.
            // Closing hands the data to the system but does not force it to the disk.
            FILE* file = std::fopen((folder + names[i]).c_str(), "wb");
            std::fwrite(bytes[i].data(), 1, bytes[i].size(), file);
            std::fclose(file);
        }
}
BENCHMARK(BM_SaveFiles_ThreePlainWritesBaseline)->Unit(benchmark::kMicrosecond);
} // namespace
