#pragma once
// What the Metal back end reads from the layers above the engine's device:
// the application shell's entry points, and two engine services of modules
// above this one (the render manager's window, the clear shader's quad).
// The shell installs them at start-up. A null entry answers nil (no Metal),
// 0 or nothing.
#include "Runtime/Core/Math/ColorRGBAf.h"

class MTLCommandQueue;
class MTLDevice;
class NSBundle;

struct MetalShellHooks
{
    NSBundle* (*getMetalBundle)() = nullptr;                             // RuvovGetMetalBundle
    MTLDevice* (*getMetalDevice)() = nullptr;                            // RuvovGetMetalDevice
    MTLCommandQueue* (*getMetalCommandQueue)() = nullptr;                // RuvovGetMetalCommandQueue
    void (*initMainDisplayRendering)(int& width, int& height) = nullptr; // RuvovInitMainDisplayRendering
    void (*startFrameRendering)() = nullptr;                             // the display manager's StartFrameRendering
    void (*presentFrame)() = nullptr;                                    // PlatformPresentFrame
    // Whether the system version is 8.1 or later (the depth-stencil state
    // creation reads it).
    bool (*systemVersion81OrLater)() = nullptr;

    // The render manager's window becomes (0, 0, width, height).
    void (*setRenderWindowRect)(int width, int height) = nullptr;
    // Clears the viewport of the open pass with the clear shader's quad.
    void (*clearWithShaderQuad)(unsigned clearFlags, const ColorRGBAf& color) = nullptr;
};

void SetMetalShellHooks(const MetalShellHooks& hooks);
const MetalShellHooks& GetMetalShellHooks();
