#pragma once
// The SDK's one start-up place: its global objects made in order (the
// core's, the service modules' classes, then the bridge's queue), its
// internal calls joined to the engine's and its application controller
// registered, all before the run loop; and their destruction, backwards.
// Tests reset through these.
void StartZoltSdk();
void StopZoltSdk();
// StartZoltSdk, then the internal calls and the application controller class.
void InstallZoltSdk();
