#pragma once
// Fills the engine modules' up-call table (EngineHooks) with the modules
// above them, and empties it; rows of the engine's start-up.
void InstallEngineHooks();
void UninstallEngineHooks();
// The same for the entries of the lowest layers' table (BaseHooks) that the
// engine's modules answer.
void InstallBaseHooks();
void UninstallBaseHooks();
