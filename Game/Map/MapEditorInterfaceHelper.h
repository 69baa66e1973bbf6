#pragma once
// BrenvikRuvov.Map.MapEditorInterfaceHelper: the hook by which the
// map-building tools number a level item.
#include <cstdint>
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

namespace BrenvikRuvov::Map
{
class MapEditorInterfaceHelper : public DivivUvozev::MonoBehaviour
{
public:
    // obj must carry a MapLevelItemView (null-reference error otherwise).
    void InitializeLevelItem(Ref<DivivUvozev::GameObject> obj, int32_t level);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapEditorInterfaceHelper>& b);
};
} // namespace BrenvikRuvov::Map
