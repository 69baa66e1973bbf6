#pragma once
// Turns a linked program's active uniforms and uniform blocks into its
// GpuProgramParameters, so materials can fill values by property name.
#include <cstdint>

class GpuProgramParameters;
struct PropertyNamesSet;

// With assignSamplers each sampler gets the next texture unit (glUniform1i)
// and a texture parameter; otherwise samplers are skipped. The program must
// be current when samplers are assigned.
void FillUniformsGLES(uint32_t program, GpuProgramParameters& params, PropertyNamesSet* names, bool assignSamplers);

// Array uniforms register one parameter per element: element i of A as "Ai",
// at the location of "A[i]". Arrays are cut at 99 elements.
void AddVectorUniformGLES(uint32_t program, GpuProgramParameters& params, const char* glslName, const char* registeredName,
                          int location, int arraySize, int elementPosition, int type, int dimension, int constantBuffer,
                          PropertyNamesSet* names);
void AddMatrixUniformGLES(uint32_t program, GpuProgramParameters& params, const char* glslName, const char* registeredName,
                          int location, int arraySize, int elementPosition, int rows, int constantBuffer,
                          PropertyNamesSet* names);

// The built-in name a fixed-function GLSL uniform stands for, or null.
const char* LookupUniformAliasGLES(const char* name);
