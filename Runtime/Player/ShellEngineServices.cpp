/*
 * Copies a record of shell callbacks into five engine modules at start, and overwrites the same
 * five with a default-made record at stop.
 */
#include "Runtime/Player/ShellEngineServices.h"

#include "Runtime/Player/PlayerStartup.h"

void InstallShellEngineServices(const ShellEngineServices& services)
{
    SetWWWConnectionFunctions(services.wwwConnection);
    SetCameraCaptureFunctions(services.cameraCapture);
    SetMainDisplayHooksGLES(&services.mainDisplayGLES);
    SetMetalShellHooks(services.metal);
    SetAttemptRotationToDeviceOrientation(services.attemptRotation);
}

void StartShellEngineServices()
{
    if (const ShellEngineServices* handed = GetPlayerStartupHooks().shellServices)
        InstallShellEngineServices(*handed);
}

void StopShellEngineServices()
{
    // Only the record's presence matters here; its entries are not read.
    if (GetPlayerStartupHooks().shellServices)
        InstallShellEngineServices(ShellEngineServices());
}
