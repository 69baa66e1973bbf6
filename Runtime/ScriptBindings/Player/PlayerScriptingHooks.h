#pragma once
// The script-facing API the player ships, joined to the engine's scripting
// start-up: bindings and internal calls before the script runtime starts,
// the class images after it. The player's shell and the bundle builder both
// start scripting this way.

// Sets the beforeScriptingRuntime and afterScriptingRuntime start-up hooks.
// registerGameImages, when given, registers the images above the engine's
// (the SDK's script side and the game's), after the engine's own.
void InstallPlayerScriptingHooks(void (*registerGameImages)() = nullptr);
