#pragma once
// Writes the shading-language text of the generated fixed-function
// programs for a fixed-function key ("ffpMtlVProgMain" and
// "ffpMtlFShaderMain"), and lays out their two parameter blocks.
#include "Runtime/GfxDevice/GLES/FixedFunctionStateGLES.h"

#include <string>

class GpuProgramParameters;

constexpr int kFixedFunctionMetalVertexBlockBytes = 1424;
constexpr int kFixedFunctionMetalFragmentBlockBytes = 80;

// Both programs, vertex first.
void GenerateFixedFunctionMetalSource(std::string& out, const FixedFunctionState& state);
void GenerateFixedFunctionMetalVertexSource(std::string& out, const FixedFunctionState& state);
void GenerateFixedFunctionMetalFragmentSource(std::string& out, const FixedFunctionState& state);
// One constant buffer each ("ffpMtlVProgUniform", "ffpMtlFShaderUniform")
// with its members bound to the built-in parameters; made ready.
void SetupFixedFunctionMetalParameters(GpuProgramParameters& vertex, GpuProgramParameters& fragment);

// True when the unit's colour or alpha combiner samples its texture.
bool FixedFunctionUnitNeedsTexCoord(const FixedFunctionState& state, int unit);

// Combiner line modes.
enum MetalCombinerMode
{
    kMetalCombinerRGBA,
    kMetalCombinerRGB,
    kMetalCombinerAlpha,
};
// One operand of a combiner line: the source (0 previous, 1 texture, 2 the
// unit's constant colour, 3 vertex colour; others log and give 1.0) with its
// modifier.
void WriteMetalCombinerOperand(std::string& out, int unit, int mode, int modifier, int source);
