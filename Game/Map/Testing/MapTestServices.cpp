/*
 * Supplies map tests with level records held in memory and a gate service fed from a file. Lookups
 * hand out references to the stored records, so a change made through one is seen by later
 * lookups. For gates, the text is written first, then the service is created, then its commands
 * are registered.
 */
#include "Game/Map/Testing/MapTestServices.h"

#include <filesystem>
#include <fstream>

#include "Game/Map/MapInitializer.h"
#include "ScriptAPI/Core/Application.h"

namespace MapTesting
{
using namespace BrenvikRuvov::Map;

void RecordLevels::SetScores(std::initializer_list<int32_t> scores)
{
    records.clear();
    int32_t n = 0;
    for (int32_t score : scores)
    {
        // Numbers follow the list's order: scores {3, 0} make levels 1 and 2, with the sixth
        // argument true for level 1 only.
        ++n;
        records[n] = MakeRef<MapLevel>(n, score, 0, 0, true, score > 0, 1);
    }
}

ILevelService::LevelRef RecordLevels::GetLevel(int32_t levelNum)
{
    // Indexing the map here would insert an empty record for an unknown level.
    auto found = records.find(levelNum);
    return found == records.end() ? LevelRef() : LevelRef(Ref<System::Object>(found->second));
}

ILevelService::LevelRef RecordLevels::CreateLevel(int32_t levelNum)
{
    Ref<MapLevel>& record = records[levelNum];
    // An existing level keeps its record and score.
    if (!record.Get())
        record = MakeRef<MapLevel>(levelNum, 0, 0, 0, true, false, 0);
    return LevelRef(Ref<System::Object>(record));
}

ILevelService::LevelMap RecordLevels::Levels()
{
    LevelMap levels;
    for (const auto& [number, record] : records)
        levels.emplace(number, LevelRef(Ref<System::Object>(record)));
    return levels;
}

void WriteGateConfiguration(const std::string& json)
{
    const std::string folder = DivivUvozev::Application::persistentDataPath()->ToUTF8() + "/config/map/0";
    std::filesystem::create_directories(folder);
    // The temporary stream closes with this statement, so the file is complete before a service is
    // created.
    std::ofstream(folder + "/config.json.txt", std::ios::binary | std::ios::trunc) << json;
}

void RegisterGateCommands(MapGateService& service)
{
    BrenvikRuvov::Map::MapInitializer::RegisterGateCommands(service);
}

Ref<MapGateService> GateServiceFrom(const std::string& json)
{
    WriteGateConfiguration(json);
    Ref<MapGateService> service = MapGateService::New();
    RegisterGateCommands(*service);
    return service;
}
} // namespace MapTesting
