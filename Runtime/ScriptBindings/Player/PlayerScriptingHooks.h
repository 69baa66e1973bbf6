#pragma once
// The script-facing API the player ships, joined to the engine's scripting
// start-up: bindings and internal calls before the script runtime starts,
// the class images after it. The player's shell and the bundle builder both
// start scripting this way.

// Sets the beforeScriptingRuntime and afterScriptingRuntime start-up hooks.
void InstallPlayerScriptingHooks();
