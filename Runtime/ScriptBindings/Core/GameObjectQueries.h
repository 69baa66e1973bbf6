#pragma once
// Helpers the Component and GameObject natives share.
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Scripting/ScriptingTypes.h"

namespace DivivUvozev { class Component; }
namespace Ruvov { class GameObject; }

// A component query's result as the script Component it is (null otherwise).
Ref<DivivUvozev::Component> ComponentWrapper(ScriptingObjectPtr wrapper);
// The tag's name; an unnamed tag raises "GameObject has undefined tag!".
Ref<System::String> GameObjectTagName(Ruvov::GameObject& gameObject);
