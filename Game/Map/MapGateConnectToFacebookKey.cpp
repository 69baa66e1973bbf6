/*
 * Combines the current login state with a stored flag per gate, which Open sets and IsOpen reads.
 */
#include "Game/Map/MapGateConnectToFacebookKey.h"

#include "Game/Data/FB.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"

namespace BrenvikRuvov::Map
{
namespace
{
Ref<System::String> ConnectedOnGateFlag(int32_t gateIndex)
{
    // The text is the stored preference key, so changing its spelling would lose the flags already
    // saved.
    return System::String::New("CoonectedToFacebookOnGate" + std::to_string(gateIndex));
}
} // namespace

bool MapGateConnectToFacebookKey::IsOpen(int32_t gateIndex, int32_t, KeyDetails*)
{
    // A gate never opened this way has no flag and reads as false.
    return FB::IsLoggedIn() && ZQUPlayerPrefsWrapperSc::GetValue(ConnectedOnGateFlag(gateIndex), false);
}

void MapGateConnectToFacebookKey::Open(int32_t gateIndex)
{
    ZQUPlayerPrefsWrapperSc::SetValue(ConnectedOnGateFlag(gateIndex), true);
}

void MapGateConnectToFacebookKey::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGateConnectToFacebookKey>& b)
{
    b.Name("BrenvikRuvov.Map", "MapGateConnectToFacebookKey").Implements<IMapGateKey>();
}
} // namespace BrenvikRuvov::Map
