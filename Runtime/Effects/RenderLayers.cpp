/*
 * Sets both callbacks of the camera render step in one assignment; uninstalling puts back a
 * default-constructed set and then drops the GUI texts' fallback font.
 */
#include "Runtime/Effects/RenderLayers.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Effects/FlareManager.h"
#include "Runtime/Effects/GUILayer.h"
#include "Runtime/Effects/GUIText.h"
#include "Runtime/Interfaces/EngineHooks.h"

void InstallRenderLayers()
{
    CameraRenderLayerHooks hooks;
    hooks.renderFlares = &RenderCameraFlares;
    hooks.renderGUILayer = &RenderCameraGUILayer;
    GetEngineHooks().cameraRenderLayers = hooks;
}

void UninstallRenderLayers()
{
    GetEngineHooks().cameraRenderLayers = CameraRenderLayerHooks();
    ForgetGUITextDefaultFont();
}
