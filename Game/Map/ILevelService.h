#pragma once
// BrenvikRuvov.Map.ILevelService: the map's level service, implemented by
// the persistence manager: it loads the levels (raising LevelsLoadedEvent
// with true when they are there), hands out and creates level views and
// stores a level's result.
#include <cstdint>
#include "Game/Map/IMapLevel.h"
#include "ScriptAPI/Events/RuvovAction.h"

namespace BrenvikRuvov::Map
{
class ILevelService
{
public:
    using LevelsLoadedHandler = DivivUvozev::Events::RuvovActionOf<bool>;

    virtual ~ILevelService() = default;
    virtual DivivUvozev::ScriptEvent<LevelsLoadedHandler>& LevelsLoadedEvent() = 0;
    virtual void Init() = 0;
    // Null when the level has no record yet.
    virtual IMapLevel* GetLevel(int32_t levelNum) = 0;
    virtual IMapLevel* CreateLevel(int32_t levelNum) = 0;
    virtual void UpdateLevel(IMapLevel* levelParams) = 0;
    virtual void MarkLevelAsOpen(int32_t level) = 0;
    virtual bool Initialized() const = 0;
};
} // namespace BrenvikRuvov::Map
