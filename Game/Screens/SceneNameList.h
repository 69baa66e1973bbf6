#pragma once
// Whether the loaded scene's name is one of a scene-set list of names; a
// null list or null entries match nothing.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/String.h"

namespace SceneNameList
{
bool ContainsLoadedScene(const System::ArrayOf<Ref<System::String>>& sceneNames);
}
