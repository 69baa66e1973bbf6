#pragma once
// What the back ends read of a program's texture parameter: the texture
// environment of its property name (any dimension), and that environment's
// dimension and tex-gen mode ((-1, -1) when there is none).
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace ZudadoDor
{
inline TexEnv* LookupTexEnvAnyDimension(const GpuProgramParameters::TextureParameter& parameter,
                                        const PropertySheet* sheet)
{
    PropertySource source;
    return LookupTexEnv(sheet, parameter.name, kTexDimAny, source);
}

inline void GetTexParamDimensionAndTexGen(const GpuProgramParameters::TextureParameter& parameter,
                                          const PropertySheet* sheet, int& dimension, int& texGen)
{
    GetTexEnvDimensionAndTexGen(sheet, parameter.name, dimension, texGen);
}
} // namespace ZudadoDor
