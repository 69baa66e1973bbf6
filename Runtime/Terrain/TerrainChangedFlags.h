#pragma once
// What changed in a terrain asset, sent to its users with "OnTerrainChanged".
enum TerrainChangedFlags
{
    kTerrainChangedNoChange = 0,
    kTerrainChangedHeightmap = 1,
    kTerrainChangedTreeInstances = 2,
    kTerrainChangedDelayedHeightmapUpdate = 4,
    kTerrainChangedFlushEverythingImmediately = 8,
    kTerrainChangedRemoveDirtyDetailsImmediately = 16,
    kTerrainChangedWillBeDestroyed = 256,
};
