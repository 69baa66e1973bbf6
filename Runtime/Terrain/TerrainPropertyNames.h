#pragma once
// The shader property names the terrain's drawing sets besides the engine's
// fixed ones (EnginePropertyNames). Each is interned in the shader name table
// on first use and again after the table's cleanup; the terrain manager owns
// them, so they start and end with the terrain module. Main thread, as the
// name table is.
#include "Runtime/Shaders/CachedPropertyName.h"

struct TerrainPropertyNames
{
    CachedPropertyName control{"_Control"};
    CachedPropertyName cutoff{"_Cutoff"};
    CachedPropertyName wind{"_Wind"};
    CachedPropertyName bendTree{"_TerrainEngineBendTree"};
    CachedPropertyName halfOverCutoff{"_HalfOverCutoff"};

    // Details
    CachedPropertyName maxDistanceSqr{"_maxDistanceSqr"};
    CachedPropertyName cameraPosition{"_CameraPosition"};
    CachedPropertyName waveAndDistance{"_WaveAndDistance"};
    CachedPropertyName wavingTint{"_WavingTint"};
    CachedPropertyName cameraRight{"_CameraRight"};
    CachedPropertyName cameraUp{"_CameraUp"};

    // Mesh trees
    CachedPropertyName scale{"_Scale"};
    CachedPropertyName squashPlaneNormal{"_SquashPlaneNormal"};
    CachedPropertyName squashAmount{"_SquashAmount"};

    // Billboard trees
    CachedPropertyName billboardRight{"_TreeBillboardCameraRight"};
    CachedPropertyName billboardUp{"_TreeBillboardCameraUp"};
    CachedPropertyName billboardFront{"_TreeBillboardCameraFront"};
    CachedPropertyName billboardPos{"_TreeBillboardCameraPos"};
    CachedPropertyName billboardDistances{"_TreeBillboardDistances"};

    // The tree lights, four of each
    CachedPropertyName treeLightDirections[4] = {
        CachedPropertyName("_TerrainTreeLightDirections0"), CachedPropertyName("_TerrainTreeLightDirections1"),
        CachedPropertyName("_TerrainTreeLightDirections2"), CachedPropertyName("_TerrainTreeLightDirections3")};
    CachedPropertyName treeLightColors[4] = {
        CachedPropertyName("_TerrainTreeLightColors0"), CachedPropertyName("_TerrainTreeLightColors1"),
        CachedPropertyName("_TerrainTreeLightColors2"), CachedPropertyName("_TerrainTreeLightColors3")};
};

// The running terrain manager's; the terrain module must be started.
const TerrainPropertyNames& GetTerrainPropertyNames();
