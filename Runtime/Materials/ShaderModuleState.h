#pragma once
// The shaders' and the engine's own materials' state of one engine run: the
// error shader and the parsed form every shader without its own shares, the
// clear shader found, the shaders whose parse failed, and the instance IDs of
// the default and shared internal materials. The "shaders" row makes it at
// the engine's start and destroys it at its stop, so the next run, whose
// instance IDs begin again, finds none of these. A process that uses shaders
// without starting the engine has one made when first written.
#include <vector>

class Shader;
namespace ZudadoDor
{
class ParsedShader;
}

struct ShaderModuleState
{
    // The error shader's; Shader::DeleteDefaultParsedShader frees it.
    ZudadoDor::ParsedShader* defaultParsedShader = nullptr;
    Shader* errorShader = nullptr;
    int clearShaderID = 0;
    // The built-in search that found clearShaderID: another search finds anew.
    Shader* (*clearShaderFoundBy)(const char*) = nullptr;
    std::vector<int> failedShaders; // instance IDs, 0 for a shader that had none
    int defaultMaterialID = 0;
    int sharedInternalMaterialID = 0;
};

// The shaders' row start: makes the state when there is none, and starts the
// global shader properties (ZudadoDor::StartUp) that every shader reads.
void CreateShaderModuleState();
// Frees it (the shaders' row stop, after the default parsed shader).
void DestroyShaderModuleState();
// Made when there is none.
ShaderModuleState& GetShaderModuleState();
// Null between an engine's stop and the next use.
ShaderModuleState* GetShaderModuleStateIfExists();
