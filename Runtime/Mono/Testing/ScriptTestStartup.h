#pragma once
// Start-up for test programs that run script behaviours: the scene, life-cycle
// and scripting-bridge classes, with the game object's message tables built
// at their points of the start-up. Callers may add classes or replace a hook.
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"

ObjectTestStartup MakeScriptTestStartup();
