#pragma once
// BrenvikRuvov.Map.MapLevelItemView: a level item of the map. Here only its
// level number, passed on to the item's button view and button controller.
#include <cstdint>
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

namespace BrenvikRuvov::Map
{
class MapLevelItemView : public DivivUvozev::MonoBehaviour
{
public:
    int32_t levelNumber = 0;

    void SetLevelNumber(int32_t levelNum);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevelItemView>& b);
};
} // namespace BrenvikRuvov::Map
