#include "Runtime/Materials/ShaderModuleState.h"

#include "Runtime/Shaders/PropertySheet.h"

namespace
{
ShaderModuleState* gShaderModuleState = nullptr;
}

void CreateShaderModuleState()
{
    GetShaderModuleState();
    ZudadoDor::StartUp();
}

void DestroyShaderModuleState()
{
    delete gShaderModuleState;
    gShaderModuleState = nullptr;
}

ShaderModuleState& GetShaderModuleState()
{
    if (gShaderModuleState == nullptr)
        gShaderModuleState = new ShaderModuleState();
    return *gShaderModuleState;
}

ShaderModuleState* GetShaderModuleStateIfExists() { return gShaderModuleState; }
