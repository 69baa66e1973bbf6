#include "Game/Map/Map.h"

namespace BrenvikRuvov::Map
{
Ref<Map> Map::Instance()
{
    if (!s_Instance.Get())
        s_Instance = MakeRef<Map>();
    return s_Instance;
}

void Map::DescribeScriptClass(ScriptRuntime::ClassBuilder<Map>& b)
{
    b.Name("BrenvikRuvov.Map", "Map").Implements<IMap>();
}
} // namespace BrenvikRuvov::Map
