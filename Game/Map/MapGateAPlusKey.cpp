/*
 * Opens when enough levels in a configured range have score 4, reading the range and the required
 * number from the key's details.
 */
#include "Game/Map/MapGateAPlusKey.h"

#include <algorithm>

#include "Game/Map/Map.h"
#include "Game/Map/MapConvert.h"

namespace BrenvikRuvov::Map
{
int32_t MapGateAPlusKey::AcheivedScore(KeyDetails* keyDetails)
{
    if (!keyDetails)
        ScriptRuntime::ThrowNullReference();
    // With neither entry present, only level 1 is examined.
    int32_t first = 1, last = 1;
    for (const auto& entry : *keyDetails)
    {
        const std::string name = entry.first->ToUTF8();
        if (name == "fromLevel")
            first = MapConvert::ToInt32(entry.second.Get());
        else if (name == "Level")
            last = MapConvert::ToInt32(entry.second.Get());
    }
    ILevelService* levels = Map::Instance()->LevelService();
    int32_t count = 0;
    // The range is clamped to existing levels: -3 to 200 becomes 1 to 120. A reversed range such
    // as 20 to 10 runs no round and counts 0.
    for (int32_t n = std::max(first, 1); n <= std::min(last, kLastLevel); ++n)
    {
        // Tested inside the loop, so a missing level service raises the error only when there is a
        // level to ask for.
        if (!levels)
            ScriptRuntime::ThrowNullReference();
        ILevelService::LevelRef record = levels->GetLevel(n);
        // A level without a record counts as 0.
        count += record && record->Score() == 4 ? 1 : 0;
    }
    return count;
}

int32_t MapGateAPlusKey::RequiredScore(KeyDetails* keyDetails)
{
    if (!keyDetails)
        ScriptRuntime::ThrowNullReference();
    Ref<System::Object> required;
    return keyDetails->TryGetValue(System::String::New("required"), required) ? MapConvert::ToInt32(required.Get()) : 8;
}

bool MapGateAPlusKey::IsOpen(int32_t, int32_t, KeyDetails* keyDetails)
{
    return AcheivedScore(keyDetails) >= RequiredScore(keyDetails);
}

void MapGateAPlusKey::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGateAPlusKey>& b)
{
    b.Name("BrenvikRuvov.Map", "MapGateAPlusKey").Implements<IMapGateKey>();
}
} // namespace BrenvikRuvov::Map
