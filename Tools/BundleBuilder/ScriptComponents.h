#pragma once
// Script components of the content: a MonoBehaviour names its script class
// ("Namespace.Class", nested classes as "Outer/Inner") and gives the fields
// the class serializes. The builder runs the player's script runtime, so the
// class's own field transfer writes them, and stores one MonoScript per
// class and output file for the behaviours to refer to.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <string>
#include <vector>

// The player's script-facing API and the game's images as the engine's
// scripting start-up hooks, for InitializeEngine to start the runtime with.
void InstallBuilderScriptingHooks();
// Starts the script runtime with those hooks; once a process.
void StartBuilderScripting();

// The class a script component names, in the first of the script manager's
// assemblies that has it; null when none has it.
ScriptingClassPtr FindComponentScriptClass(const std::string& fullName, const std::vector<std::string>& assemblies);
