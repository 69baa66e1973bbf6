#include "Runtime/Materials/ShaderModuleState.h"

namespace
{
ShaderModuleState* gShaderModuleState = nullptr;
}

void CreateShaderModuleState()
{
    if (gShaderModuleState == nullptr)
        gShaderModuleState = new ShaderModuleState();
}

void DestroyShaderModuleState()
{
    delete gShaderModuleState;
    gShaderModuleState = nullptr;
}

ShaderModuleState& GetShaderModuleState()
{
    CreateShaderModuleState();
    return *gShaderModuleState;
}

ShaderModuleState* GetShaderModuleStateIfExists() { return gShaderModuleState; }
