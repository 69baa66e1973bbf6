/*
 * Writes the cached GL and fixed-function state back, in place, to the values the struct's own
 * member initialisers give, and leaves the fields it does not name as they were.
 */
#include "Runtime/GfxDevice/GLES/StateCacheGLES20.h"

void InvalidateStateCacheGLES20(StateCacheGLES20& state)
{
    // 7 sets bits 0, 1 and 2, so world, view and projection all count as changed.
    state.matrixDirty = 7;
    for (TextureUnitStateGLES& unit : state.textureUnits)
        unit.Reset();
    state.activeTextureUnitCount = 0;
    state.activeProgram = nullptr;
    state.activeProgramParams = nullptr;
    state.activeProgramValues.resize(0);
    state.currentGLProgram = 0xFFFFFFFF;
    for (int& type : state.lightTypes)
        type = 1;
    state.lightCount = 0;
    state.alphaReference = -1.0f;
    state.colorMaterial = 255;
    state.lightingOn = 0;
    state.separateSpecular = 0;
    state.vertexColorBound = 1;
    state.alphaFunction = 255;
    state.blendEnabled = -1;
    for (int& factor : state.blendFactors)
        factor = -1;
    state.blendEquations[0] = state.blendEquations[1] = -1;
    state.cullMode = -1;
    state.normalizationBackface = 0;
    state.userBackface = 0;
    state.normalizationMode = -1;
    // Colour components normally lie in 0 to 1, so a colour of all -1 differs from one a material
    // would set, and the comparison against it fails.
    const ColorRGBAf unset{-1, -1, -1, -1};
    state.materialDiffuse = state.materialAmbient = state.materialSpecular = state.materialEmission = unset;
    state.ambient = unset;
    state.shininess = -1.0f;
    state.polygonOffset[0] = state.polygonOffset[1] = -1000.0f;
    state.colorMask = -1;
    state.color = unset;
    state.activeTextureUnit = -1;
    state.positionTexGenMask = 0;
    state.normalTexGenMask = 0;
    for (int i = 0; i < 4; ++i)
        state.viewport[i] = state.scissor[i] = 0;
    state.stencilReference = -1;
}
