/*
 * Reads the pass afresh on each query, ignoring gate, level and parameters, and checks manager and
 * user for null before asking for the pass.
 */
#include "Game/Map/MapGatePassKey.h"

#include "Game/Data/PersistenceManager.h"

namespace BrenvikRuvov::Map
{
bool MapGatePassKey::IsOpen(int32_t, int32_t, KeyDetails*)
{
    Ref<PersistenceManager> persistence = PersistenceManager::Instance();
    return persistence.Get() && persistence->User.Get() && persistence->User->GatePass();
}

void MapGatePassKey::DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGatePassKey>& b)
{
    b.Name("BrenvikRuvov.Map", "MapGatePassKey").Implements<IMapGateKey>();
}
} // namespace BrenvikRuvov::Map
