#pragma once
// How big a light's shadow map is: from the screen and the light's screen
// coverage, the light's resolution, the device's limits and video memory,
// then halved until it fits in 30 percent of the estimated free memory.
#include <cstdint>

struct ShadowMapSizeRequest
{
    int lightType = 1; // 0 spot, 1 directional, 2 point
    int resolutionShift = 0; // 3 - the light's resolution (0 lowest to 3 highest)
    float viewportWidth = 0, viewportHeight = 0;
    float rectWidth = 1, rectHeight = 1; // the light's screen rectangle, viewport fractions
    int cascadeCount = 1;
    float videoMemoryMB = 0;
    int maxRenderTextureSize = 0;
    int maxCubeMapSize = 0;
    bool renderToCubemap = false;
};

// False when the light can have no map (a point light without cube render targets).
bool CalculateShadowMapSize(const ShadowMapSizeRequest& request, int& width, int& height);
// Bytes of a map with a 16-bit depth buffer (six faces for a cube).
std::int64_t EstimateShadowMapBytes(int width, int height, int colorFormat, bool cube);
// Halves both sides while the map's whole kilobytes are not below the budget
// (stopping after the halving that started from a side below 10); false when
// a side ends below 5.
bool FitShadowMapToBudget(int& width, int& height, int colorFormat, bool cube, int budgetKB);
// int(0.3 x (video memory in KB - used KB)).
int ShadowMapBudgetKB(float videoMemoryMB, std::int64_t usedBytes);
// Split distances and fractions of the camera's shadow range for 1, 2 or 4 cascades.
void CalculateShadowSplits(float zNear, float zFar, int count, float distances[5], float fractions[5]);
