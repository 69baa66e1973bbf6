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

// The connected screens as last reported; owned by the platform's services.
struct ConnectedScreens
{
    std::vector<DisplaySurface> screens;
};
// The platform services' one (see PlatformServices.h).
ConnectedScreens& GetConnectedScreenRecord();

// The shell's report of the connected screens, the device's own first.
void SetConnectedScreens(const std::vector<DisplaySurface>& screens);
const std::vector<DisplaySurface>& GetConnectedScreens();
// The handles in the platform's order.
std::vector<void*> GetConnectedScreenHandles();

// What a camera drawing onto a display other than the main one renders
// into: the graphics device's own surfaces over that display's buffers.
struct DisplayRenderTarget
{
    void* color = nullptr;
    void* depth = nullptr;
    int width = 0, height = 0;
};

// The engine's displays by index, the main one 0: how many there are (at
// least 1), and the render target of one that is not the main one; false
// when it has none, and the camera keeps its own target.
int PlatformGetDisplayCount();
bool PlatformGetDisplaySurface(int index, DisplayRenderTarget& target);

// The shell's display layer, once installed, answers the queries above in
// place of the reported list; null uninstalls.
struct DisplaySurfaceProvider
{
    void (*getRenderingResolution)(void* screen, int* width, int* height) = nullptr;
    void (*getRenderingBuffers)(void* screen, void** colorBuffer, void** depthBuffer) = nullptr;
    void (*setRenderingResolution)(void* screen, int width, int height) = nullptr;
    int (*displayCount)() = nullptr;
    bool (*getDisplaySurface)(int index, DisplayRenderTarget& target) = nullptr;
};
void SetDisplaySurfaceProvider(const DisplaySurfaceProvider* provider);

// Where the main screen's size requests go (the engine's screen manager
// installs itself); null: they are dropped.
using MainScreenResolutionHandler = void (*)(int width, int height);
void SetMainScreenResolutionHandler(MainScreenResolutionHandler handler);
