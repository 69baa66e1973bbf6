#pragma once
// BrenvikRuvov.Map.MapGateAPlusKey: counts the A+ levels (grade 4) from
// "fromLevel" to "Level" (each 1 when absent) against "required" (8 when
// absent). Not registered as a gate key; the A+ popups use its counts. The
// parameters must not be null (null-reference error).
#include "Game/Map/IMapGateKey.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace BrenvikRuvov::Map
{
class MapGateAPlusKey : public System::Object, public IMapGateKey
{
public:
    // Level numbers outside 1..kLastLevel have no records and are not asked.
    static constexpr int32_t kLastLevel = 120;

    int32_t AcheivedScore(KeyDetails* keyDetails);
    int32_t RequiredScore(KeyDetails* keyDetails);
    bool IsOpen(int32_t gate, int32_t level, KeyDetails* keyDetails) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGateAPlusKey>& b);
};
} // namespace BrenvikRuvov::Map
