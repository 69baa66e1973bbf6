#pragma once
// BrenvikRuvov.Map.IMap: the world map's service registry: the player,
// level, gate and decoration services (null until registered), the events that load a
// level and show the map, the level-button decision and the progress step.
#include <cstdint>
#include "Game/Map/IDecorationService.h"
#include "Game/Map/IGateService.h"
#include "Game/Map/ILevelService.h"
#include "Game/Map/IPlayerService.h"
#include "ScriptAPI/Events/RuvovAction.h"

namespace BrenvikRuvov::Map
{
using LoadLevelHandler = DivivUvozev::Events::RuvovActionOf<int32_t>;
using ShowMapHandler = DivivUvozev::Events::RuvovAction;

class IMap
{
public:
    virtual ~IMap() = default;
    virtual DivivUvozev::ScriptEvent<ShowMapHandler>& ShowMapEvent() = 0;
    virtual DivivUvozev::ScriptEvent<LoadLevelHandler>& LoadLevelEvent() = 0;
    virtual IPlayerService* PlayerService() const = 0;
    virtual void set_PlayerService(IPlayerService* value) = 0;
    virtual ILevelService* LevelService() const = 0;
    virtual void set_LevelService(ILevelService* value) = 0;
    virtual IGateService* GateService() const = 0;
    virtual void set_GateService(IGateService* value) = 0;
    virtual IDecorationService* DecorationService() const = 0;
    virtual void set_DecorationService(IDecorationService* value) = 0;
    virtual void LevelButtonPressed(int32_t levelNum) = 0;
    virtual void ShowMap() = 0;
    virtual void IncrementMaxLevelAndShowMap(bool withAnimation) = 0;
    virtual int32_t Levels() const = 0;
    virtual void set_Levels(int32_t value) = 0;
};
} // namespace BrenvikRuvov::Map
