#pragma once
// The engine start-up the builder program runs before building: the player's
// own classes, so the builder makes every object the player can read.

// Runtime callbacks, class registry and manager context; once per process.
void StartBundleBuilderEngine();
void StopBundleBuilderEngine();
