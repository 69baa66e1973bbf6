#include "Runtime/Effects/RenderLayers.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Effects/FlareManager.h"
#include "Runtime/Effects/GUILayer.h"

void InstallRenderLayers()
{
    Camera::RenderLayerHooks hooks;
    hooks.renderFlares = &RenderCameraFlares;
    hooks.renderGUILayer = &RenderCameraGUILayer;
    Camera::SetRenderLayerHooks(hooks);
}

void UninstallRenderLayers() { Camera::SetRenderLayerHooks(Camera::RenderLayerHooks()); }
