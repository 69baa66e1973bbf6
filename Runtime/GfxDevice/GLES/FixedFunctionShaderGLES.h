#pragma once
// The GLSL texts of a fixed-function program: a vertex program (transform,
// lighting, tex-gen, fog factor) and a fragment program (texture combiners,
// fog, alpha test) for exactly one key. Version 200 for OpenGL ES 2.0, 300
// for OpenGL ES 3.0.
#include <cstdint>
#include <sstream>
#include <string>

struct FixedFunctionState;

std::string GenerateFixedFunctionVertexProgramGLES(const FixedFunctionState& key, int glslVersion);
std::string GenerateFixedFunctionFragmentProgramGLES(const FixedFunctionState& key, int glslVersion);

// Combiner modes: 0 all four channels, 1 the colour channels, 2 alpha.
void EmitCombinerGLES(std::ostringstream& out, int unit, uint32_t combiner, int mode);
void EmitCombinerArgumentGLES(std::ostringstream& out, int unit, int mode, int modifier, int source);
