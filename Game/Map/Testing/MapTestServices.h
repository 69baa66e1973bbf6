#pragma once
// Test support: a level service over plain map records and a gate service
// built from configuration text through the stored copy of the remote
// configuration, with the four gate keys and popup commands for gates 1-10
// registered as the map's start-up registers them.
#include <map>
#include <string>

#include "Game/Map/ILevelService.h"
#include "Game/Map/MapGateService.h"
#include "Game/Map/MapLevel.h"

namespace MapTesting
{
class RecordLevels : public BrenvikRuvov::Map::ILevelService
{
public:
    using MapLevel = BrenvikRuvov::Map::MapLevel;
    std::map<int32_t, Ref<MapLevel>> records;
    DivivUvozev::ScriptEvent<LevelsLoadedHandler> loaded;

    // Levels 1..n with these scores (grades).
    void SetScores(std::initializer_list<int32_t> scores);
    DivivUvozev::ScriptEvent<LevelsLoadedHandler>& LevelsLoadedEvent() override { return loaded; }
    void Init() override {}
    LevelRef GetLevel(int32_t levelNum) override;
    LevelRef CreateLevel(int32_t levelNum) override;
    void UpdateLevel(BrenvikRuvov::Map::IMapLevel*) override {}
    LevelMap Levels() override;
    void MarkLevelAsOpen(int32_t) override {}
    bool Initialized() const override { return true; }
};

// Writes the stored copy of the gate configuration under the persistent
// data folder, so the next service is built from text.
void WriteGateConfiguration(const std::string& json);
// A service built from the text, with the keys and popups registered.
Ref<BrenvikRuvov::Map::MapGateService> GateServiceFrom(const std::string& json);
void RegisterGateCommands(BrenvikRuvov::Map::MapGateService& service);
} // namespace MapTesting
