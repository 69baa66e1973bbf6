#pragma once
// The SDK's one start-up place: its global objects made in order (the
// core's, the service modules' classes, then the bridge's queue), its
// internal calls joined to the engine's and its application controller
// registered, all before the run loop; and their destruction, backwards.
// Tests reset through these.
void StartZoltSdk();
void StopZoltSdk();
// The SDK's load-time hook, before main runs the shell: StartZoltSdk, then
// the internal calls, and its application controller becomes the shell's class.
void InstallZoltSdk();
