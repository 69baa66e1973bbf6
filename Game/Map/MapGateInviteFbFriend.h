/*
 * Declares a key command without fields of its own that plugs into the gate service through
 * IMapGateKey, as the other gate keys here do.
 */
#pragma once
// BrenvikRuvov.Map.MapGateInviteFbFriend: a key that never opens.
#include "Game/Map/IMapGateKey.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace BrenvikRuvov::Map
{
class MapGateInviteFbFriend : public System::Object, public IMapGateKey
{
public:
    bool IsOpen(int32_t gate, int32_t level, KeyDetails* keyDetails) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGateInviteFbFriend>& b);
};
} // namespace BrenvikRuvov::Map
