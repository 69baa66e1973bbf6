#pragma once
// Fog for GLSL programs on back ends without fixed-function fog: a fog
// variant is made by patching the program's sources. The vertex shader gets
// the fog uniforms and varyings and computes a fog factor right after it
// writes gl_Position; the fragment shader blends its colour towards the fog
// colour at the end. The caller supplies _ruvov_FogParams and _ruvov_FogColor.
#include <string>

enum GLSLFogMode
{
    kGLSLFogLinear = 1,
    kGLSLFogExp = 2,
    kGLSLFogExp2 = 3,
};

// Patches both sources in place for fog mode 1 to 3. Per-vertex fog carries a
// premultiplied fog colour in two vec4 varyings; otherwise one float carries
// the factor and the fragment shader mixes. False (sources possibly half
// changed: pass copies) without "gl_Position", without a statement after it,
// without a fragment output or main body, or for another mode.
bool PatchGLSLShaderForFog(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool perVertex);

// Whether the vertex shader leaves room for the two per-vertex fog varyings
// under the device's limit of varying vectors.
bool CanUsePerVertexFog(const std::string& vertexSource, int maxVaryingVectors);
