#pragma once
// Fogged variants of translated programs, made by patching their text: the
// vertex program computes a fog factor into its output, the fragment
// shader mixes the fog colour by it. The patches fail, leaving the text
// partly changed, when an anchor they insert at is missing.
#include <string>

// Buffer indices the variants read their fog constants from.
constexpr int kMetalFogParamsVertexBuffer = 6;
constexpr int kMetalFogColorFragmentBuffer = 1;

// Fog modes 1 linear, 2 exp, 3 exp2; other modes add the fog member and
// argument but compute nothing.
bool PatchMetalVertexProgramFog(std::string& text, int fogMode);
bool PatchMetalFragmentShaderFog(std::string& text);
