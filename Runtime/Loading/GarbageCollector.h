#pragma once
// Unused-asset collection: a mark and sweep over every loaded engine object.
// Roots are scene components, managers, DontSave objects, asset bundles and
// what script code can reach; everything else nothing refers to is deleted.
// Main thread only, never while the loading thread integrates objects.

void UnloadUnusedAssetsImmediate();
