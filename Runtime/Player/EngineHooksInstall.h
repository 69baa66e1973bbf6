#pragma once
// Fills the engine modules' up-call table (EngineHooks) with the modules
// above them, and empties it; rows of the engine's start-up.
void InstallEngineHooks();
void UninstallEngineHooks();
