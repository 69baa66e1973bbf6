#pragma once
// BrenvikRuvov.Map.MapLevelItemView: a level spot of the map. It passes its
// level number on to the spot's button view and button controller, acts as
// a press of the spot's button, and is switched off while out of view.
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
    void ClickOnLevelButton();
    void OnBecameInvisible() { set_enabled(false); }
    void OnBecameVisible() { set_enabled(true); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MapLevelItemView>& b);
};
} // namespace BrenvikRuvov::Map
