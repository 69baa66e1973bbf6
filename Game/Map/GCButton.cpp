/*
 * Maps the text in action to one step on the world map: moving the level, showing the map,
 * finishing a level or closing gate keys. A tap reaches Run, which looks up _map if it is still
 * empty and then compares the name with the known actions. FinishLevel and ResetGatesPersistency
 * use that pointer unchecked, so they are called from Run only.
 */
#include "Game/Map/GCButton.h"

#include "Game/Kit/KitText.h"
#include "Game/Map/GateScoreText.h"
#include "Game/Map/ILevelService.h"
#include "Game/Map/IMapLevel.h"
#include "Game/Map/Map.h"
#include "Game/Map/MapGate.h"
#include "Game/Map/MapGatePersistencyKey.h"
#include "Game/Map/MapGateService.h"
#include "Game/Map/MapInitializer.h"
#include "ScriptAPI/Core/Debug.h"

using namespace BrenvikRuvov::Map;

void GCButton::Start()
{
    _map = Map::Instance().Get();
    _tm = GetComponentInChildren<DivivUvozev::TextMesh>();
    if (_tm)
        _tm->set_text(action);
}

void GCButton::Run()
{
    // A map that did not exist yet at Start is looked up again on the tap.
    if (!_map)
        _map = Map::Instance().Get();
    const std::string name = KitText::Of(action);
    if (name == "maxOpenedLevel")
        _map->IncrementMaxLevelAndShowMap(true);
    if (name == "previousLevel")
    {
        Ref<MapInitializer> initializer = MapInitializer::Instance();
        // finishLevel acts on this same level number, so stepping back from 7 makes it finish 6.
        initializer->set_Level(initializer->Level() - 1);
    }
    if (name == "Map")
        _map->ShowMap();
    if (name == "finishLevel")
        FinishLevel();
    if (name == "resetGatesPersistency")
        ResetGatesPersistency();
}

void GCButton::FinishLevel()
{
    ILevelService* levels = _map->LevelService();
    if (!levels)
        return;
    ILevelService::LevelRef level = levels->GetLevel(MapInitializer::Instance()->Level());
    if (!level)
        return;
    level->set_IsFinished(true);
    // The flag has to be set before the level is handed to the service, or the update would carry
    // the old state.
    levels->UpdateLevel(level.Get());
}

void GCButton::ResetGatesPersistency()
{
    // Gates and GetKeyCommand are reached through the concrete service, so with any other gate
    // service the action does nothing.
    auto* service = dynamic_cast<MapGateService*>(_map->GateService());
    if (!service)
        return;
    for (const auto& [number, gate] : service->Gates())
    {
        DivivUvozev::Debug::Log(KitText::Join("resetGatesPersistency gate ", number));
        if (!gate || !gate->KeyDictParam())
            continue;
        for (const auto& [key, value] : *gate->KeyDictParam())
        {
            DivivUvozev::Debug::Log(
                KitText::Join("resetGatesPersistency gate ", key, ":", GateScoreText::EntryText(value)));
            // The gate's other keys are logged but left as they are.
            if (KitText::Of(key) != "Persistency")
                continue;
            auto* persistency = dynamic_cast<MapGatePersistencyKey*>(service->GetKeyCommand(key));
            if (!persistency)
                continue;
            persistency->CloseKey(dynamic_cast<KeyDetails*>(value.Get()));
            DivivUvozev::Debug::Log(KitText::Join(this->name(), " gate:", gate->Gate(), ", Level:", gate->Level(),
                                                  ", key:", key));
        }
    }
}

void GCButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<GCButton>& b)
{
    // _map is left out of the registration; Start or Run fills it at run time.
    b.Name("", "GCButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("action", &GCButton::action, ScriptRuntime::kFieldPublic)
        .Field("_tm", &GCButton::_tm, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&GCButton::Start>("Start")
        .Method<&GCButton::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&GCButton::Update>("Update");
}
