#pragma once
// BrenvikRuvov.Map.MapGatePassKey: open while the saved user record has
// its gate pass; closed while no user record is loaded.
#include "Game/Map/IMapGateKey.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace BrenvikRuvov::Map
{
class MapGatePassKey : public System::Object, public IMapGateKey
{
public:
    bool IsOpen(int32_t gate, int32_t level, KeyDetails* keyDetails) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGatePassKey>& b);
};
} // namespace BrenvikRuvov::Map
