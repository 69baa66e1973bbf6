#pragma once
// The rendering surfaces of the connected screens, by the screen's native
// handle, as the shell keeps them. A screen without a surface gets one of
// its own size the first time its size is asked. The main screen's size
// requests become resolution requests of the screen manager. Main thread.
#include <cstdint>
#include <vector>

extern "C" {
// Either output may be null.
void RuvovGetRenderingResolution(void* screen, int* width, int* height);
void RuvovGetRenderingBuffers(void* screen, void** colorBuffer, void** depthBuffer);
void RuvovSetRenderingResolution(void* screen, int width, int height);
}

struct DisplaySurface
{
    void* screen = nullptr;
    int screenWidth = 0, screenHeight = 0;  // the screen's own size
    bool created = false;
    int width = 0, height = 0;              // the surface's size
    void* colorBuffer = nullptr;
    void* depthBuffer = nullptr;
};

// The shell's report of the connected screens, the device's own first.
void SetConnectedScreens(const std::vector<DisplaySurface>& screens);
const std::vector<DisplaySurface>& GetConnectedScreens();
// The handles in the platform's order.
std::vector<void*> GetConnectedScreenHandles();

// The shell's display layer, once installed, answers the three queries
// above in place of the reported list; null uninstalls.
struct DisplaySurfaceProvider
{
    void (*getRenderingResolution)(void* screen, int* width, int* height) = nullptr;
    void (*getRenderingBuffers)(void* screen, void** colorBuffer, void** depthBuffer) = nullptr;
    void (*setRenderingResolution)(void* screen, int width, int height) = nullptr;
};
void SetDisplaySurfaceProvider(const DisplaySurfaceProvider* provider);

// Where the main screen's size requests go (the engine's screen manager
// installs itself); null: they are dropped.
using MainScreenResolutionHandler = void (*)(int width, int height);
void SetMainScreenResolutionHandler(MainScreenResolutionHandler handler);
