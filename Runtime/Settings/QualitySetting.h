#pragma once
// One graphics quality level. Members in memory order with the values of a
// new record; stored in another order (vSyncCount after the two bools).
#include "Runtime/Core/Serialize/TransferFlags.h"

#include <string>

struct QualitySetting
{
    std::string name = "Fastest";
    int pixelLightCount = 0;
    int shadows = 0;
    int shadowResolution = 0;
    int shadowProjection = 1;
    int shadowCascades = 1;
    float shadowDistance = 15.0f;
    int blendWeights = 1;
    int textureQuality = 1; // top mip levels skipped
    int anisotropicTextures = 0;
    int antiAliasing = 0;
    int vSyncCount = 0;
    bool softParticles = false;
    bool softVegetation = false;
    float lodBias = 0.3f;
    int maximumLODLevel = 0;
    int particleRaycastBudget = 4;

    static const char* GetTypeString() { return "QualitySetting"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Clamps every checked field into its valid range.
    void CheckConsistency();
};

template<class TransferFunction> void QualitySetting::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kFlags = 0x800;
    transfer.SetVersion(2);
    transfer.Transfer(name, "name", kFlags);
    transfer.Transfer(pixelLightCount, "pixelLightCount", kFlags);
    transfer.Transfer(shadows, "shadows", kFlags);
    transfer.Transfer(shadowResolution, "shadowResolution", kFlags);
    transfer.Transfer(shadowProjection, "shadowProjection", kFlags);
    transfer.Transfer(shadowCascades, "shadowCascades", kFlags);
    transfer.Transfer(shadowDistance, "shadowDistance", kFlags);
    transfer.Transfer(blendWeights, "blendWeights", kFlags);
    transfer.Transfer(textureQuality, "textureQuality", kFlags);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", kFlags);
    transfer.Transfer(antiAliasing, "antiAliasing", kFlags);
    transfer.Transfer(softParticles, "softParticles", kFlags);
    transfer.Transfer(softVegetation, "softVegetation", kFlags | 0x1);
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", kFlags);
    transfer.Transfer(lodBias, "lodBias", kFlags);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", kFlags);
    transfer.Transfer(particleRaycastBudget, "particleRaycastBudget", kFlags);
    transfer.Align();
}
