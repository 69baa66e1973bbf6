#pragma once
// The one door to the shader-text front end: scans and parses a text for a
// renderer and answers its parse tree, or null when the parse failed (the
// reasons then stand in the error list). Parses run one at a time.
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/ZudadoDor/ParserTree.h"

#include <cstddef>

class ShaderErrors;

namespace ZudadoDor
{
ParserShaderPtr ParseShaderSource(const char* text, size_t length, int rendererType, ShaderErrors& errors);

// True when the platform string does not name the renderer's platform (a
// case-sensitive substring search); false for a null string and for a
// renderer without a platform name.
bool ShouldSkipSubProgram(int rendererType, const char* platform);

// The name of the shader most recently parsed, quoted in later messages.
extern EngineString gCurrentShaderName;
} // namespace ZudadoDor
