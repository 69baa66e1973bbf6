#pragma once
// What the shell gives the engine's modules to call into it: one record the
// shell hands the engine's start-up (PlayerStartupHooks::shellServices). The
// engine's "shell services" row installs each entry into its module, in the
// order below, when the engine starts, and empties them all when it stops,
// so a stopped engine holds nothing of the shell. An entry left empty is
// installed empty: the module's own fallback answers.
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/GfxDevice/Metal/MetalShellHooks.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Video/CameraCaptureFunctions.h"
#include "Runtime/WWW/WWWConnectionFunctions.h"

struct ShellEngineServices
{
    WWWConnectionFunctions wwwConnection;     // the URL connection beneath WWW
    CameraCaptureFunctions cameraCapture;     // the camera behind WebCamTexture
    MainDisplayHooksGLES mainDisplayGLES;     // the OpenGL ES devices' display
    MetalShellHooks metal;                    // the Metal back end's display and device
    AttemptRotationFunction attemptRotation = nullptr; // the screen manager's rotation request
};

// Installs every entry of the record into its module.
void InstallShellEngineServices(const ShellEngineServices& services);
// The engine's row: the start installs the record the shell handed the
// start-up, the stop empties every entry. With no record handed (an engine
// run without the shell) both leave the modules' tables as they are.
void StartShellEngineServices();
void StopShellEngineServices();
