#pragma once
// BrenvikRuvov.Map.ILevelService: the map's level service: it loads the
// levels (raising LevelsLoadedEvent with true when they are there), hands
// out and creates level records, stores a level's result, and lists the
// records by level number.
#include <cstdint>
#include <map>
#include "Game/Map/IMapLevel.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "Sdk/Scripts/ZoltInterface.h"

namespace BrenvikRuvov::Map
{
class ILevelService
{
public:
    using LevelsLoadedHandler = DivivUvozev::Events::RuvovActionOf<bool>;
    using LevelRef = Brenvik::Plugins::ZOLT::InterfaceRef<IMapLevel>;
    using LevelMap = std::map<int32_t, LevelRef>;

    virtual ~ILevelService() = default;
    virtual DivivUvozev::ScriptEvent<LevelsLoadedHandler>& LevelsLoadedEvent() = 0;
    virtual void Init() = 0;
    // Empty when the level has no record yet.
    virtual LevelRef GetLevel(int32_t levelNum) = 0;
    virtual LevelRef CreateLevel(int32_t levelNum) = 0;
    virtual void UpdateLevel(IMapLevel* levelParams) = 0;
    // Level number to record, for the regular levels.
    virtual LevelMap Levels() = 0;
    virtual void MarkLevelAsOpen(int32_t level) = 0;
    virtual bool Initialized() const = 0;
};
} // namespace BrenvikRuvov::Map
