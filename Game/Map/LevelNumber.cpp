/*
 * Writes "Level:" and the map initializer's level into the object's text mesh once at start, so a
 * later level change does not reach the text.
 */
#include "Game/Map/LevelNumber.h"

#include "Game/Kit/KitText.h"
#include "Game/Map/MapInitializer.h"

namespace GatePopups
{
void LevelNumber::Start()
{
    _tm = GetComponent<DivivUvozev::TextMesh>();
    // Without a text mesh the initializer is not consulted.
    if (_tm)
        _tm->set_text(KitText::Join("Level:", BrenvikRuvov::Map::MapInitializer::Instance()->Level()));
}

void LevelNumber::DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelNumber>& b)
{
    b.Name("", "LevelNumber")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_tm", &LevelNumber::_tm, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&LevelNumber::Start>("Start")
        .Method<&LevelNumber::Update>("Update");
}
} // namespace GatePopups
