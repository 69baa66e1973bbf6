// The mapper writing a synchronisation of 100 regular and 20 extra levels
// beside the JSON library dumping an equal ordered tree, and the mapper
// reading it back into records beside the library's parse alone.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "Game/Data/JsonMapper.h"
#include "Game/Data/SyncDataObject.h"
#include "Game/GameImage.h"
#include "Platform/ScriptRuntime/Runtime.h"

namespace
{
// Called at the head of each benchmark here, and the library may run a benchmark function several
// times to settle its iteration count. The runtime is therefore initialized only when it is not up
// yet.
void StartMapperRuntime()
{
    if (!ScriptRuntime::IsInitialized())
        ScriptRuntime::Initialize("bench");
    RegisterGameImages();
}

// Numbers run from first to first + count - 1 and the other values cycle. With first = 1, i = 8
// gives the arguments 9, 2, 3 and 0 (8 % 7 + 1, 8 % 5, 8 % 4).
System::ArrayOf<Ref<Level>> BenchLevels(int first, int count)
{
    System::ArrayOf<Ref<Level>> levels = System::ArrayOf<Ref<Level>>::New(count);
    for (int i = 0; i < count; ++i)
        levels[i] = MakeRef<Level>(first + i, i % 7 + 1, i % 5, i % 4);
    return levels;
}

// Regular levels take the numbers 1 to 100 and extra levels 101 to 120, so no number occurs twice.
Ref<SyncDataObject> BenchSync()
{
    Ref<SyncDataObject> sync = MakeRef<SyncDataObject>();
    // BenchTree writes a fixed "" for Error, so another value here would make the text comparison
    // in BM_MapperWriteSync fail.
    sync->Error = System::String::Empty();
    sync->UserState = User::NewPlayer();
    sync->UserState->set_Username(123456789);
    sync->UserState->set_FacebookName(System::String::New("Player One"));
    sync->Levels = BenchLevels(1, 100);
    sync->ExtraLevels = BenchLevels(101, 20);
    return sync;
}

// The same members, names and values as the mapper writes, as a library tree.
nlohmann::ordered_json BenchTree(const SyncDataObject& sync)
{
    using nlohmann::ordered_json;
    const User& u = *sync.UserState;
    // An ordered tree keeps the members in the order listed, and the mapper's text is compared
    // with its dump character by character. Moving, renaming or leaving out an entry therefore
    // stops the write benchmark. Dates go through the mapper's own DateToJson so that both sides
    // spell them alike.
    ordered_json user = {{"ServerUpdateDate", JsonMapper::DateToJson(u.ServerUpdateDate())},
                         {"Username", u.Username()},
                         {"CreatedDate", JsonMapper::DateToJson(u.CreatedDate())},
                         {"LastLogin", JsonMapper::DateToJson(u.LastLogin())},
                         {"FacebookId", u.FacebookId()->ToUTF8()},
                         {"FacebookName", u.FacebookName()->ToUTF8()},
                         {"MaxLevel", u.MaxLevel()},
                         {"Coins", u.Coins()},
                         {"Excuses", u.Excuses()},
                         {"SkatesUpgradeLevel", u.SkatesUpgradeLevel()},
                         {"FreezeUpgradeLevel", u.FreezeUpgradeLevel()},
                         {"AbductionUpgradeLevel", u.AbductionUpgradeLevel()},
                         {"GhostUpgradeLevel", u.GhostUpgradeLevel()},
                         {"CandyUpgradeLevel", u.CandyUpgradeLevel()},
                         {"NoAds", u.NoAds()},
                         {"GatePass", u.GatePass()},
                         {"MaxDance", u.MaxDance()},
                         {"Platform", "iOS"}};
    const auto levels = [](const System::ArrayOf<Ref<Level>>& list) {
        // Starts as an explicit array, because a default-made tree is null and an empty list would
        // then dump as null instead of [].
        ordered_json array = ordered_json::array();
        for (const Ref<Level>& l : list)
            array.push_back(
                {{"Index", l->Index()}, {"Tries", l->Tries()}, {"Highscore", l->Highscore()}, {"Stars", l->Stars()}});
        return array;
    };
    return {{"Error", ""}, {"UserState", user}, {"Levels", levels(sync.Levels)}, {"ExtraLevels", levels(sync.ExtraLevels)}};
}

void BM_LibraryDumpSyncTree(benchmark::State& state)
{
    StartMapperRuntime();
    // Built ahead of the loop, so only the dump is timed. The temporary synchronisation lives
    // until the end of this statement, long enough for BenchTree to copy its values.
    const nlohmann::ordered_json tree = BenchTree(*BenchSync());
    for (auto _ : state)
        benchmark::DoNotOptimize(tree.dump());
}
BENCHMARK(BM_LibraryDumpSyncTree);

void BM_MapperWriteSync(benchmark::State& state)
{
    StartMapperRuntime();
    Ref<SyncDataObject> sync = BenchSync();
    // Checked once outside the timing. After SkipWithError the loop below does not run, so no time
    // is reported for a mapper whose text differs from the baseline's.
    if (JsonMapper::ToJsonUTF8(sync.Get()) != BenchTree(*sync).dump())
        state.SkipWithError("the mapper and the tree write different texts");
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonMapper::ToJsonUTF8(sync.Get()));
}
BENCHMARK(BM_MapperWriteSync);

void BM_LibraryParseSync(benchmark::State& state)
{
    StartMapperRuntime();
    const std::string text = JsonMapper::ToJsonUTF8(BenchSync().Get());
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
}
BENCHMARK(BM_LibraryParseSync);

void BM_MapperReadSync(benchmark::State& state)
{
    StartMapperRuntime();
    const std::string text = JsonMapper::ToJsonUTF8(BenchSync().Get());
    // Looked up once before the loop to keep the class lookup out of the measured read.
    ScriptRuntime::Class* syncClass = ScriptRuntime::ClassOf<SyncDataObject>();
    for (auto _ : state)
        benchmark::DoNotOptimize(JsonMapper::ToObject(text, syncClass));
}
BENCHMARK(BM_MapperReadSync);
} // namespace
