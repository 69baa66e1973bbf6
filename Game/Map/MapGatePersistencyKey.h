#pragma once
// BrenvikRuvov.Map.MapGatePersistencyKey: open while the preference flag
// "MapGatePersistencyKey_" + name + value of the last parameter is set.
// Each evaluation remembers that flag's name; OpenKey sets it (from the
// gate popup, after the gate was evaluated) and does nothing but log when
// no key was evaluated yet.
#include "Game/Map/IMapGateKey.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace BrenvikRuvov::Map
{
class MapGatePersistencyKey : public System::Object, public IMapGateKey
{
public:
    static inline Ref<System::String> lastKeyChecked;  // null until the first evaluation

    bool IsOpen(int32_t gate, int32_t level, KeyDetails* keyDetails) override;
    static void OpenKey();
    void CloseKey(KeyDetails* keyDetails);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapGatePersistencyKey>& b);
};
} // namespace BrenvikRuvov::Map
