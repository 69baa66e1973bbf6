#pragma once
// BrenvikRuvov.Map.MapLevelButtonController: a level button of the map. A
// tap reaches the map's level-button decision only when it is not over the
// interface canvas, at most one finger is down and the player's move is
// not running; it also asks the server for the next game's release status.
#include <cstdint>
#include "Game/Map/Map.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

namespace BrenvikRuvov::Map
{
class MapLevelButtonController : public DivivUvozev::MonoBehaviour
{
public:
    int32_t levelNumber = 0;

    void Awake() { _mapImpl = Map::Instance(); }
    void SetLevelNumber(int32_t levelNum) { levelNumber = levelNum; }
    void OnMouseUpAsButton();
    void Click() { OnMouseUpAsButton(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevelButtonController>& b);

private:
    Ref<Map> _mapImpl;
};
} // namespace BrenvikRuvov::Map
