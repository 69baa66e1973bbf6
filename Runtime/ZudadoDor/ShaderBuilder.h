#pragma once
// Turns a parsed shader text into the run-time shader: the default property
// sheet, the subshaders with their passes (UsePass references resolved to
// other shaders' passes), the program variants the device can run, and the
// property names each pass reads. Other shaders are found through the
// caller's lookup, which answers false for a shader that is not there or is
// itself still being built.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/ZudadoDor/ParsedShader.h"
#include "Runtime/ZudadoDor/ParserTree.h"

#include <cstddef>

class ShaderErrors;
struct PropertyNamesSet;

namespace ZudadoDor
{
class Pass;
class Program;
class SubProgram;

using FindShader = ParsedShader::FindShader;

// The longest shader part of a UsePass name.
constexpr size_t kMaxUsePassShaderName = 255;

// Null when the text does not parse, has errors or nothing can run; the
// tree (or null) goes to outTree either way.
ParsedShader* ParseAndBuildShader(const char* text, size_t length, const FindShader& find, ParserShaderPtr& outTree,
                                  ShaderErrors& errors, int rendererType);
ParsedShader* CreateParsedShader(const ParserShader& tree, const FindShader& find, ShaderErrors& errors);
// Null when a UsePass of the subshader appends nothing.
SubShader* CreateSubShader(const ParserSubShader& tree, const FindShader& find, ShaderErrors& errors);
Pass* CreatePass(const ParserPass& tree, ShaderErrors& errors, DynamicArray<FastPropertyName>& subShaderNames);
Pass* CreateGrabPass(const ParserGrabPass& tree);
// The caller holds the one reference answered.
Program* CreateProgram(const ParserProgram& tree, int kind, int gpuProgramID, ShaderErrors& errors,
                       PropertyNamesSet& passProperties);
SubProgram* CreateSubProgram(const ParserSubProgram& tree, ShaderErrors& errors, PropertyNamesSet& passProperties);
// Records a plain property name a pass reads: once per pass (adding its
// weight to the byte estimate) and once per subshader.
void AddPropertyReference(DynamicArray<FastPropertyName>& subShaderNames, PropertyNamesSet& passProperties,
                          FastPropertyName name, float weight);
} // namespace ZudadoDor
