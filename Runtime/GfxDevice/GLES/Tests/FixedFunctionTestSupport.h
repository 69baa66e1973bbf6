#pragma once
// Fixed-function state for tests: combiner words packed as the state reads
// them, and texture units appended to a state.
#include "Runtime/GfxDevice/GLES/StateCacheGLES20.h"

#include <cstdint>

// Two-argument word: operation, argument A and B (source, modifier), scale.
inline uint32_t Combiner(int operation, int sourceA, int modifierA, int sourceB, int modifierB, int scale = 1)
{
    return static_cast<uint32_t>(sourceB | (modifierB << 2) | (operation << 8) | (sourceA << 16) |
                                 (modifierA << 18) | (scale << 24));
}

// Three-argument word: operation 0 lerp, 1 multiply-add, 3 multiply-subtract;
// argument C's modifier 0 alpha, 1 one minus alpha.
inline uint32_t Combiner3(int operation, int sourceA, int sourceB, int sourceC, int modifierC)
{
    return static_cast<uint32_t>(sourceB | 0x8000 | (sourceC << 8) | (modifierC << 11) | (operation << 13) |
                                 (sourceA << 16) | (1 << 24));
}

inline void AddUnit(StateCacheGLES20& state, uint32_t colorCombiner, uint32_t alphaCombiner, int texGen = 0,
                    int dimension = 2, bool identity = true)
{
    TextureUnitStateGLES& unit = state.textureUnits[state.activeTextureUnitCount++];
    unit.colorCombiner = colorCombiner;
    unit.alphaCombiner = alphaCombiner;
    unit.SetTexGen(texGen);
    unit.dimension = dimension;
    unit.identityMatrix = identity;
}
