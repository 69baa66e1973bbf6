#pragma once
// BrenvikRuvov.Map.MapGateCreditsKey: open when the player's total credits
// reach the gate's "RequiredCredits" (missing: 0, with a log line). The
// parameters must not be null (null-reference error).
#include "Game/Map/IMapGateKey.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace BrenvikRuvov::Map
{
class MapGateCreditsKey : public System::Object, public IMapGateKey
{
public:
    int32_t RequiredCerdits(KeyDetails* keyDetails);
    bool IsOpen(int32_t gate, int32_t level, KeyDetails* keyDetails) override;
    bool IsOpen(KeyDetails* keyDetails) { return IsOpen(-1, -1, keyDetails); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGateCreditsKey>& b);
};
} // namespace BrenvikRuvov::Map
