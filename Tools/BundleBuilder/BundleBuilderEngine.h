#pragma once
// The engine start-up the builder runs around a build: the player's own
// ordered start and stop (RuntimeInitialize, InitializeEngine, CleanupEngine,
// RuntimeCleanup) with the player's script side, so the builder makes every
// object the player can read and leaves no class registration or manager
// behind. A process may build and then start the player anew.

void StartBundleBuilderEngine();
void StopBundleBuilderEngine();
