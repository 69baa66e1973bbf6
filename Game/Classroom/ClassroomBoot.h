#pragma once
// ClassroomBoot: the boot scenes' start-up for a bundle that opens on a
// classroom. A full bundle starts the SDK and loads the saved data in its
// boot scenes; a bundle whose first scene is a level has none, and its scene
// builder reads the level data through the SDK in its own Awake. Put first in
// the scene, so that it wakes before the builder; after the boot scenes it
// finds both started and does nothing. Without a boot the map has no level,
// player and gate services either (the completed popup reads its credits
// through them): the saved data and a gate service made as the boot makes
// it stand in for them while the scene lives.
#include "Game/Map/Map.h"
#include "Game/Map/MapGateService.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ClassroomBoot : public DivivUvozev::MonoBehaviour
{
public:
    void Awake();
    void OnDestroy();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ClassroomBoot>& b);

private:
    BrenvikRuvov::Map::PersistenceMapServices _mapServices;
    Ref<BrenvikRuvov::Map::MapGateService> _gateService;
    Ref<BrenvikRuvov::Map::Map> _map; // the map that holds them, when it does
};
