#pragma once
// BrenvikRuvov.Map.MapExtensions: the credit rule of the world map and the
// gate look-ups built on it. A level earns credits by its best grade (C 10,
// B 20, A 30, A+ 35, anything else 0); the player's total is the sum over
// the level service's records; a gate with a credits key opens when the
// total reaches the credits it requires.
#include <cstdint>
#include "Game/Map/IMap.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace BrenvikRuvov::Map
{
class MapExtensions final : public System::Object
{
public:
    static int32_t GetGradeCredits(IMapLevel* level);
    static int32_t GetTotalCredits(IMapLevel* level) { return GetGradeCredits(level); }
    static int32_t GetFirstToFinishCredits(IMapLevel* level);
    // A null service raises the null-reference error.
    static int32_t GetTotalCredits(ILevelService* levels);
    // The first gate after the player's open level, or null.
    static IMapGate* GetNextGate(IMap* map);
    static int32_t GetCreditsRequiredForNextGate(IMap* map);
    // -1 means the next gate; any failure logs "Gate error: " and answers
    // the next gate's requirement.
    static int32_t GetCreditsRequiredForGate(IMap* map, int32_t gateNumber);
    static bool IsOpenWithCreditsKey(IMapGate* gate);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapExtensions>& b);
};
} // namespace BrenvikRuvov::Map
