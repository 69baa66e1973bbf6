#pragma once
// The script side's ordered place: the script-facing API the player ships,
// joined to the engine's scripting start-up. The player's shell and the
// bundle builder both start scripting this way.
//
// Before the script runtime starts (beforeScriptingRuntime), in order: the
// internal-call areas of rendering, 3D physics, 2D physics (with its contact
// conversion), UI and asset bundles, then the engine's internal-call
// registration. After it (afterScriptingRuntime): the class images (engine,
// rendering, physics, 2D physics, mouse events, UI and its parts, asset
// bundles), then the core bindings' services interface. A new script-side
// area adds its internal-call area to the first list and its image to the
// second.

// Sets the beforeScriptingRuntime, afterScriptingRuntime and atScriptingStop
// start-up hooks (the stop runs the engine and UI images' reset lists), and
// registerGameImages.
// registerGameImages, when given, registers the images above the engine's
// (the SDK's script side and the game's), after the engine's own.
void InstallPlayerScriptingHooks(void (*registerGameImages)() = nullptr);
