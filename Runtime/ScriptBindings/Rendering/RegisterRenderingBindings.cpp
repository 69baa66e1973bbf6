/*
 * Gathers the registration functions of the rendering classes into one call, then hands that call
 * and the area's self-test to the core bindings, so installing comes first and registering happens
 * later.
 */
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

void RegisterRenderingBindings()
{
    RegisterGraphicsBindings();
    RegisterTextureBindings();
    RegisterTextAssetBindings();
    RegisterShaderBindings();
    RegisterSpriteBindings();
    RegisterCameraBindings();
    RegisterWWWTextureBindings();
    RegisterRendererComponentBindings();
    RegisterGUILayerBindings();
}

void InstallRenderingBindings()
{
    AddInternalCallArea({&RegisterRenderingBindings, &DivivUvozev::CheckRenderingInternalCalls});
}
