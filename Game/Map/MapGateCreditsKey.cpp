/*
 * Compares the total credits from the level service with the amount in the key's details.
 */
#include "Game/Map/MapGateCreditsKey.h"

#include "Game/Map/Map.h"
#include "Game/Map/MapConvert.h"
#include "Game/Map/MapExtensions.h"
#include "ScriptAPI/Core/Debug.h"

namespace BrenvikRuvov::Map
{
int32_t MapGateCreditsKey::RequiredCerdits(KeyDetails* keyDetails)
{
    if (!keyDetails)
        ScriptRuntime::ThrowNullReference();
    Ref<System::Object> required;
    if (!keyDetails->TryGetValue(System::String::New("RequiredCredits"), required))
    {
        DivivUvozev::Debug::Log(System::String::New("MapGateCreditsKey.RequiredCerdits not found"));
        // With a requirement of 0, any total that is not negative opens the gate.
        return 0;
    }
    return MapConvert::ToInt32(required.Get());
}

bool MapGateCreditsKey::IsOpen(int32_t, int32_t, KeyDetails* keyDetails)
{
    const int32_t total = MapExtensions::GetTotalCredits(Map::Instance()->LevelService());
    // Reaching the amount is enough: for 50 required credits, 50 opens the gate and 49 does not.
    return total >= RequiredCerdits(keyDetails);
}

void MapGateCreditsKey::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGateCreditsKey>& b)
{
    b.Name("BrenvikRuvov.Map", "MapGateCreditsKey").Implements<IMapGateKey>();
}
} // namespace BrenvikRuvov::Map
