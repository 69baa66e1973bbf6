#include "Game/Classroom/ClassroomBoot.h"

#include "Game/Data/PersistenceManager.h"
#include "Game/Map/MapInitializer.h"
#include "Game/Services/ZOLTWrapper.h"

void ClassroomBoot::Awake()
{
    // After the boot scenes both are up already; starting them again would
    // renew the wrapper's interstitial gap and re-announce the loaded levels.
    if (Ref<ZOLTWrapper> wrapper = ZOLTWrapper::Instance(); wrapper.Get() && !wrapper->isZoltSetupDone)
        wrapper->Init();
    if (Ref<PersistenceManager> saved = PersistenceManager::Instance(); saved.Get() && !saved->Initialized())
        saved->Init();
    Ref<BrenvikRuvov::Map::Map> map = BrenvikRuvov::Map::Map::Instance();
    if (map->LevelService() && map->PlayerService() && map->GateService())
        return;
    _map = map;
    if (!map->LevelService())
        map->set_LevelService(&_mapServices);
    if (!map->PlayerService())
        map->set_PlayerService(&_mapServices);
    if (!map->GateService())
    {
        _gateService = BrenvikRuvov::Map::MapGateService::New();
        BrenvikRuvov::Map::MapInitializer::RegisterGateCommands(*_gateService);
        map->set_GateService(_gateService.Get());
    }
}

// The services die with this behaviour: the map must not keep them.
void ClassroomBoot::OnDestroy()
{
    if (!_map.Get())
        return;
    if (_map->LevelService() == &_mapServices)
        _map->set_LevelService(nullptr);
    if (_map->PlayerService() == &_mapServices)
        _map->set_PlayerService(nullptr);
    if (_gateService.Get() && _map->GateService() == _gateService.Get())
        _map->set_GateService(nullptr);
    _gateService = nullptr;
    _map = nullptr;
}

void ClassroomBoot::DescribeScriptClass(ScriptRuntime::ClassBuilder<ClassroomBoot>& b)
{
    b.Name("", "ClassroomBoot")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&ClassroomBoot::Awake>("Awake")
        .Method<&ClassroomBoot::OnDestroy>("OnDestroy");
}
