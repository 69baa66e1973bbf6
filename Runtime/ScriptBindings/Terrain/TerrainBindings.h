#pragma once
// The natives of DivivUvozev.Terrain and DivivUvozev.TerrainData. Calls
// taking the instance handle trust it: the script side passes only what
// Construct returned, and zeroes its handle before Cleanup.
void RegisterTerrainBindings();
// Adds the natives to the player's internal-call areas; before the scripting
// runtime starts.
void InstallTerrainBindings();
