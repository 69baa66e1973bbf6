#pragma once
// Shader texts of the render-path frames and benchmarks, for both OpenGL ES
// back ends (GLSL ES 1.00): a lit shader with pre-pass base and final passes,
// a shadow caster and forward passes; a vertex-lit shader over four
// fixed-function lights; a flat colour; and a projector that multiplies its
// texture onto receivers.
#include <string>

namespace RenderPathShaders
{
std::string PrePassShader();
std::string VertexLitShader();
// `tags` goes into the subshader's tags as is.
std::string FlatShader(const char* name, const char* tags);
std::string ProjectorShader();
} // namespace RenderPathShaders
