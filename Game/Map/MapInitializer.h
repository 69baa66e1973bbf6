#pragma once
// BrenvikRuvov.Map.MapInitializer: assembles the map framework during boot.
// Init builds the gate service with its keys and popups, subscribes the
// level and map loaders to the registry, starts the persistence manager and
// the social services; their completion registers the player and level
// services. Progress runs 0, 0.2, 0.4, 0.7, 0.9, 1 (each step logged).
// Online, a boot not finished after 20 s restarts at build index 0 offline.
// Steps that may run off the main thread only set fields and queue.
#include <cstdint>

#include "Game/Kit/ZQUSingleton.h"
#include "Game/Map/IMap.h"
#include "Game/Map/MapGateService.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Platform/ScriptRuntime/DateTime.h"

namespace BrenvikRuvov::Map
{
class MapInitializer : public ZQUSingleton<MapInitializer>
{
public:
    static constexpr int32_t kRegularLevels = 100;
    static constexpr int32_t kGatesWithPopUps = 10;
    static constexpr float kTimeoutSeconds = 20.0f;

    bool initBrenvikSocial = true;
    bool persistent = true;
    bool socialInitialized = false;

    void Init();
    float Progress() const { return _progress; }
    int32_t Level() const { return _level; }
    void set_Level(int32_t value) { _level = value; }

    void LoadLevel(int32_t level);
    void ShowMap();

    void TimeoutTest();
    void InitBrenvikSocial();
    void BrenvikSocialAfterInit();
    void OnSocialInitializationDone();
    void RegisterPlayer();
    void FinishedLoadingLevels(bool status);
    void FinishedMapInitializer();

    // The four gate keys and the popups of gates 1 to 10, as the boot registers them.
    static void RegisterGateCommands(MapGateService& service);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapInitializer>& b);

private:
    void SetProgress(float value);
    void InitLevelServices();
    void IgnoreGameFocus(bool) {}

    int32_t _level = 1;
    IMap* _map = nullptr;
    IPlayerService* _zquser = nullptr;
    System::DateTime _startTime;
    float _progress = 0;
    bool _didFinishLoading = false;
    // The registry holds services by plain pointer; these keep them alive.
    Ref<MapGateService> _gateService;
    PersistenceMapServices _persistenceServices;
};
} // namespace BrenvikRuvov::Map
