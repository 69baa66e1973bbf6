/*
 * Connects the engine's graphics devices to the main display that the application's host owns. At
 * install time it fills tables of function pointers; later the engine calls through them, and the
 * calls look up the current host, so a host may be registered or replaced after installation. The
 * OpenGL ES path sizes the display, makes its context current and then reports the window size.
 * Presentation for both back ends ends in the host's CallbackPresent.
 */
#include "Classes/ShellDisplay.h"

#include "Classes/DisplayManager.h"
#include "Classes/EngineEntryPoints.h"
#include "Classes/RenderPluginDelegate.h"
#include "Classes/RuvovViewController.h"
#include "Classes/AppShell.h"
#include "Classes/ShellDisplaySurfaces.h"
#include "Classes/ShellHost.h"
#include "Classes/ShellMetal.h"
#include "Platform/Application/DeviceInfo.h"
#include "Platform/GLES/DisplaySurfaceGLES.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/GraphicsHelperClear.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalShellHooks.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Screenshot.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Settings/PlayerSettings.h"

namespace
{
HeadlessContextGLES* MainDisplayContext()
{
    // Either link may be missing, no host or no main display, and both cases give a null context.
    ShellHost* controller = GetShellHost();
    DisplayConnection* display = controller ? controller->MainDisplay() : nullptr;
    return display ? display->Context() : nullptr;
}
} // namespace

void RuvovInitMainDisplayRendering(int& width, int& height)
{
    // The "targetResolution" setting's size for this device and screen.
    ShellHost* controller = GetShellHost();
    DisplayConnection* main = controller ? controller->MainDisplay() : nullptr;
    // Without a main display the size comes from the device profile's screen, so width and height
    // are still computed and requested, and just InitRendering is skipped.
    const HostScreen screen = main ? *main->Screen() : DeviceProfileScreen();
    const PlayerSettings* settings = TryGetPlayerSettings();
    // Missing player settings count as targetResolution 0.
    TargetResolutionForSetting(settings ? settings->targetResolution : 0, RuvovGetDeviceGeneration(), screen.width,
                               screen.height, width, height);
    RuvovRequestRenderingResolution(unsigned(width), unsigned(height));
    if (main)
        main->InitRendering();
}

bool PlatformInitGLESContext()
{
    ShellHost* controller = GetShellHost();
    // Checked before any sizing, so a failure here leaves no resolution requested.
    if (!controller || !controller->MainContext())
        return false;
    int width = 0, height = 0;
    RuvovInitMainDisplayRendering(width, height);
    if (!PlatformMakeGLESContextCurrent())
        return false;
    // The window size is set last, once the context is current; a failed MakeCurrent returns
    // before it.
    RuvovSetRenderWindowSize(width, height);
    return true;
}

bool PlatformMakeGLESContextCurrent()
{
    HeadlessContextGLES* context = MainDisplayContext();
    std::string error;
    // The error text is dropped; callers learn just success or failure.
    return context && context->MakeCurrent(error);
}

void PlatformPresentFrame()
{
    // Passes no frame record, and does nothing when no host is registered.
    if (ShellHost* controller = GetShellHost())
        controller->CallbackPresent(nullptr);
}

MetalShellHooks MakeShellMetalHooks()
{
    MetalShellHooks hooks;
    hooks.getMetalBundle = &RuvovGetMetalBundle;
    hooks.getMetalDevice = &RuvovGetMetalDevice;
    hooks.getMetalCommandQueue = &RuvovGetMetalCommandQueue;
    // The same sizing and present functions serve the OpenGL ES path, so a change to either
    // affects both back ends.
    hooks.initMainDisplayRendering = &RuvovInitMainDisplayRendering;
    hooks.startFrameRendering = [] { DisplayManager::Instance().StartFrameRendering(); };
    hooks.presentFrame = &PlatformPresentFrame;
    hooks.systemVersion81OrLater = [] { return GetSystemVersionFlags().IsIOS81OrNewer; };
    hooks.setRenderWindowRect = &RuvovSetRenderWindowSize;
    hooks.clearWithShaderQuad = &GraphicsHelper::ClearWithShaderQuad;
    return hooks;
}

MainDisplayHooksGLES MakeMainDisplayHooksGLES()
{
    MainDisplayHooksGLES hooks;
    hooks.selectedRenderingAPI = [] {
        ShellHost* controller = GetShellHost();
        // Without a host the selected API reads as 0.
        return controller ? controller->RenderingAPI() : 0;
    };
    hooks.initContext = &PlatformInitGLESContext;
    hooks.makeContextCurrent = &PlatformMakeGLESContextCurrent;
    hooks.present = &PlatformPresentFrame;
    return hooks;
}

void InstallShellMetal() { InstallGfxDeviceMetal(); }

void UninstallShellMetal()
{
    // The frame state is shut down while the device and queue still exist; the release after it
    // drops them.
    ShutdownMetalFrameState();
    ReleaseShellMetalObjects();
}

void InstallShellDisplay()
{
    DisplaySurfaceEngineGLES engine;
    engine.createColor = &RuvovCreateExternalColorSurfaceGLES;
    engine.createDepth = &RuvovCreateExternalDepthSurfaceGLES;
    engine.destroyColor = &RuvovDestroyExternalColorSurfaceGLES;
    engine.destroyDepth = &RuvovDestroyExternalDepthSurfaceGLES;
    engine.registerFBO = &RuvovRegisterFBO;
    engine.setBackBuffer = &RuvovSetBackBufferGLES;
    engine.blitOffscreenTargetToBackbuffer = &RuvovBlitOffscreenTargetToBackbufferGLES;
    engine.isCaptureScreenshotRequested = &IsCaptureScreenshotRequested;
    engine.captureScreenshot = &UpdateCaptureScreenshot;
    // Host and render delegate are both looked up per frame, as either may be absent.
    engine.frameResolved = [] {
        if (ShellHost* controller = GetShellHost(); controller && controller->GetRenderDelegate())
            controller->GetRenderDelegate()->OnFrameResolved();
    };
    engine.mainDisplayContext = &MainDisplayContext;
    // The complete record is stored before the provider and device factories are installed, so
    // they start with every entry assigned above in place.
    GetDisplaySurfaceStateGLES().engine = engine;
    InstallDisplaySurfaceProvider(true);
    InstallGfxDeviceGLES();
    InstallShellMetal();
}

void UninstallShellDisplay()
{
    // Displays have to be destroyed before this: clearing the engine record below takes away the
    // entries that destroy their colour and depth surfaces. StopShellServices keeps that order.
    UninstallShellMetal();
    GetDisplaySurfaceStateGLES().engine = {};
    InstallDisplaySurfaceProvider(false);
}

