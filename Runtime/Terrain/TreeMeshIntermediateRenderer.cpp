/*
 * Gives one mesh tree its draw properties in a single call, with one flag for both casting and
 * receiving shadows.
 */
#include "Runtime/Terrain/TreeMeshIntermediateRenderer.h"

void TreeMeshIntermediateRenderer::SetupProperties(int layer, bool shadows, int lightmapIndex,
                                                   const MaterialPropertyBlock& properties)
{
    SetLayer(layer);
    SetCastShadows(shadows);
    SetReceiveShadows(shadows);
    SetLightmapIndex(lightmapIndex);
    SetCustomProperties(properties);
}
