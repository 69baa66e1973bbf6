#pragma once
// The game's script image, "Game.dll", and the one ordered place of the
// script-side statics of the game and its kit.
namespace ScriptRuntime { struct Image; }

ScriptRuntime::Image& GameImage();
// Registers the SDK's script image, then the game's, once per process
// (later calls do nothing), and starts the statics afresh for this run.
void RegisterGameImages();
// Every static of the game's classes back to its first state: the
// singletons hold no instance and refuse nothing, the log level is LOG, the
// no-ads cache is empty, the session event has no listener, the UI's
// original aspect is 0. A new run of the player starts here; so do tests.
void ResetGameStatics();
