// The credit total over 100 records beside reading the records alone, a
// gate's open question beside calling its two keys directly, and the
// level-button decision of a revisit beside fetching the level alone.
#include <benchmark/benchmark.h>

#include "Game/Data/PersistenceManager.h"
#include "Game/Data/Testing/ReplyRecorder.h"
#include "Game/GameImage.h"
#include "Game/Kit/Testing/KitScene.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/MapGateCreditsKey.h"
#include "Game/Map/MapGateService.h"
#include "Game/Map/MapLevel.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "Platform/ScriptRuntime/Runtime.h"

namespace
{
using namespace BrenvikRuvov::Map;

class BenchLevels : public ILevelService
{
public:
    BenchLevels()
    {
        // The second argument cycles with the number: record 4 gets 4, record 5 gets 0, record 7
        // gets 2.
        for (int32_t n = 1; n <= 100; ++n)
            records[n] = MakeRef<MapLevel>(n, n % 5, 0, 0, true, true, 1);
    }
    std::map<int32_t, Ref<MapLevel>> records;
    DivivUvozev::ScriptEvent<LevelsLoadedHandler> loaded;
    DivivUvozev::ScriptEvent<LevelsLoadedHandler>& LevelsLoadedEvent() override { return loaded; }
    void Init() override {}
    // Single lookups find nothing here; the records can be reached only through Levels().
    LevelRef GetLevel(int32_t) override { return {}; }
    LevelRef CreateLevel(int32_t) override { return {}; }
    void UpdateLevel(IMapLevel*) override {}
    // Builds a new map of 100 references on each call, so BM_ReadLevelsAlone measures this copying
    // and not just a size read.
    LevelMap Levels() override
    {
        LevelMap levels;
        for (const auto& [number, record] : records)
            levels.emplace(number, LevelRef(Ref<System::Object>(record)));
        return levels;
    }
    void MarkLevelAsOpen(int32_t) override {}
    bool Initialized() const override { return true; }
};

// Closed, as the gate pass of a player without one.
class ClosedKey : public System::Object, public IMapGateKey
{
public:
    bool IsOpen(int32_t, int32_t, KeyDetails*) override { return false; }
};

// Both statics are set up on the first call only, so each benchmark can call this first, whichever
// of them a filter selects. The service is static because Map is handed its bare address.
BenchLevels& StartMapBench()
{
    static BenchLevels levels;
    static const bool started = [] {
        // Another benchmark of the same process may have started the runtime already.
        if (!ScriptRuntime::IsInitialized())
            ScriptRuntime::Initialize("bench");
        // The game's classes hold fields of the engine image's classes.
        DivivUvozev::RegisterEngineImage();
        RegisterGameImages();
        Map::Instance()->set_LevelService(&levels);
        return true;
    }();
    (void)started;
    return levels;
}

void BM_TotalCredits(benchmark::State& state)
{
    // Setup stays ahead of the loop, so the timing covers only the loop body.
    BenchLevels& levels = StartMapBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(MapExtensions::GetTotalCredits(&levels));
}
BENCHMARK(BM_TotalCredits);

void BM_ReadLevelsAlone(benchmark::State& state)
{
    BenchLevels& levels = StartMapBench();
    for (auto _ : state)
        benchmark::DoNotOptimize(levels.Levels().size());
}
BENCHMARK(BM_ReadLevelsAlone);

// One gate, number 2 at level 11, with its two keys also held as members, so that the same key
// objects can be asked through the gate or directly.
struct BenchGate
{
    Ref<MapGateService> service = MakeRef<MapGateService>();
    Ref<MapGateCreditsKey> credits = MakeRef<MapGateCreditsKey>();
    Ref<ClosedKey> pass = MakeRef<ClosedKey>();
    Ref<KeyDetails> creditDetails = MakeRef<KeyDetails>();
    Ref<KeyDetails> passDetails = MakeRef<KeyDetails>();

    BenchGate()
    {
        service->RegisterKeyCallback(System::String::New("CreditsKey"),
                                     IGateService::InterfaceRef<IMapGateKey>(Ref<System::Object>(credits)));
        // The gate's Keys table below has no entry of this name, which is why the direct call
        // hands the pass an empty details table.
        service->RegisterKeyCallback(System::String::New("GatePassKey"),
                                     IGateService::InterfaceRef<IMapGateKey>(Ref<System::Object>(pass)));
        auto gate = MakeRef<KeyDetails>();
        auto keys = MakeRef<KeyDetails>();
        // The tables nest as "a", then Keys, then CreditsKey, then RequiredCredits. creditDetails
        // is a member so that the direct benchmark passes the very table the gate was built from.
        creditDetails->Set(System::String::New("RequiredCredits"), ScriptRuntime::Box(int64_t(100000)));
        keys->Set(System::String::New("CreditsKey"), creditDetails);
        gate->Set(System::String::New("gate"), ScriptRuntime::Box(int64_t(2)));
        gate->Set(System::String::New("Level"), ScriptRuntime::Box(int64_t(11)));
        gate->Set(System::String::New("Keys"), keys);
        auto gates = MakeRef<KeyDetails>();
        gates->Set(System::String::New("a"), gate);
        service->BuildGates(gates);
    }
};

void BM_GateIsOpen(benchmark::State& state)
{
    StartMapBench();
    BenchGate bench;
    // Fetched once, so the search for the gate is not timed. The pointer is bare; bench owns the
    // service and outlives the loop.
    IMapGate* gate = bench.service->GetGate(2);
    for (auto _ : state)
        benchmark::DoNotOptimize(gate->IsOpen());
}
BENCHMARK(BM_GateIsOpen);

void BM_GateKeysDirectly(benchmark::State& state)
{
    StartMapBench();
    BenchGate bench;
    // The pass is asked only when the credits key answers false. Gate 2 and level 11 repeat the
    // numbers given to BuildGates and must change with them.
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.credits->IsOpen(2, 11, bench.creditDetails.Get()) ||
                                 bench.pass->IsOpen(2, 11, bench.passDetails.Get()));
}
BENCHMARK(BM_GateKeysDirectly);
} // namespace

namespace
{
// Ten finished levels in a booted scene, the map's services registered and
// a load subscriber counting, for the revisit of level 5.
struct RevisitScene
{
    BrenvikRuvov::Map::PersistenceMapServices services;
    Ref<MapGateService> gates = MakeRef<MapGateService>();
    Ref<DataTests::ReplyRecorder> loads;

    RevisitScene()
    {
        DataTests::RegisterDataTestImage();
        // Made in the body and not in the member's initialiser, so that the test image is
        // registered first.
        loads = MakeRef<DataTests::ReplyRecorder>();
        Ref<PersistenceManager> pm = PersistenceManager::Instance();
        // The manager is shared and the library may run a benchmark function several times; new
        // lists keep the count at ten levels on each run.
        pm->Levels = MakeRef<PersistenceManager::LevelList>();
        pm->ExtraLevels = MakeRef<PersistenceManager::LevelList>();
        pm->User = MakeRef<UserWrapper>();
        for (int32_t n = 1; n <= 10; ++n)
            pm->Levels->Add(MakeRef<Level>(n, 1, 3, 0));
        Ref<Map> map = Map::Instance();
        map->set_GateService(gates.Get());
        map->set_LevelService(&services);
        map->set_PlayerService(&services);
        map->LoadLevelEvent() += LoadLevelHandler::New<&DataTests::ReplyRecorder::Number>(loads);
    }
    // The body runs before the members are destroyed, so Map lets go of its pointers to services
    // and gates while both still exist.
    ~RevisitScene()
    {
        Map::Instance()->set_LevelService(nullptr);
        Map::Instance()->set_PlayerService(nullptr);
        Map::Instance()->set_GateService(nullptr);
    }
};

void BM_LevelButtonRevisit(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        // Local to the callback, so its destructor clears Map's services before InKitScene gets
        // control back.
        RevisitScene scene;
        LogCapture quiet(0, 64);  // the lines are made and handed over; a long run keeps no more than 64
        for (auto _ : state)
            Map::Instance()->LevelButtonPressed(5);
    });
}
BENCHMARK(BM_LevelButtonRevisit);

void BM_GetLevelAlone(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        RevisitScene scene;
        // Asks the service without going through Map, which leaves out the button's decision, its
        // log lines and the load event.
        for (auto _ : state)
            benchmark::DoNotOptimize(scene.services.GetLevel(5).Get());
    });
}
BENCHMARK(BM_GetLevelAlone);
} // namespace
