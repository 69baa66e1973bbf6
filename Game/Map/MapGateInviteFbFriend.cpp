/*
 * Answers each gate query with false after writing one log line, whatever gate, level or
 * parameters come in; it reads and keeps no state.
 */
#include "Game/Map/MapGateInviteFbFriend.h"

#include "ScriptAPI/Core/Debug.h"

namespace BrenvikRuvov::Map
{
bool MapGateInviteFbFriend::IsOpen(int32_t, int32_t, KeyDetails*)
{
    DivivUvozev::Debug::Log(System::String::New("MapGateInviteFbFriend IsOpen called !"));
    return false;
}

void MapGateInviteFbFriend::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGateInviteFbFriend>& b)
{
    b.Name("BrenvikRuvov.Map", "MapGateInviteFbFriend").Implements<IMapGateKey>();
}
} // namespace BrenvikRuvov::Map
