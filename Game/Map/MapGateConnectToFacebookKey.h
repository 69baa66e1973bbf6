#pragma once
// BrenvikRuvov.Map.MapGateConnectToFacebookKey: open while the player is
// logged in to the social network and the gate was opened through it once
// (preference flag "CoonectedToFacebookOnGate" + gate number).
#include "Game/Map/IMapGateKey.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace BrenvikRuvov::Map
{
class MapGateConnectToFacebookKey : public System::Object, public IMapGateKey
{
public:
    bool IsOpen(int32_t gateIndex, int32_t level, KeyDetails* keyDetails) override;
    void Open(int32_t gateIndex);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGateConnectToFacebookKey>& b);
};
} // namespace BrenvikRuvov::Map
