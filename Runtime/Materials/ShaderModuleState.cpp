/*
 * Holds one ShaderModuleState in a manager slot: GetShaderModuleState makes it on first use,
 * GetShaderModuleStateIfExists only looks, and DestroyShaderModuleState empties the slot for the
 * next run.
 */
#include "Runtime/Materials/ShaderModuleState.h"

#include "Runtime/Base/ManagerSlot.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace
{
ManagerSlot<ShaderModuleState> gShaderModuleState;
}

void CreateShaderModuleState()
{
    GetShaderModuleState();
    ZudadoDor::StartUp();
}

void DestroyShaderModuleState()
{
    gShaderModuleState.Destroy();
}

ShaderModuleState& GetShaderModuleState()
{
    return gShaderModuleState.GetOrCreate();
}

ShaderModuleState* GetShaderModuleStateIfExists() { return gShaderModuleState.GetIfExists(); }
