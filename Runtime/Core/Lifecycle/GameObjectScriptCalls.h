#pragma once
// The engine halves of the script calls that create game objects and add
// components. The script-facing API converts arguments and results (wrappers,
// null checks of the game object); refusals are logged here as plain log
// entries with the game object as context.
#include "Runtime/Scripting/ScriptingTypes.h"

namespace Ruvov
{
class Component;
class GameObject;
} // namespace Ruvov

// A null name gives "New Game Object"; the game object gets a Transform.
Ruvov::GameObject* CreateGameObjectForScript(const char* name);
Ruvov::Component* AddComponentForScript(Ruvov::GameObject& gameObject, const char* className);
// A null class gives null without a message. Script classes get a script
// asset made for them when they have none.
Ruvov::Component* AddComponentWithTypeForScript(Ruvov::GameObject& gameObject, ScriptingClassPtr klass);
