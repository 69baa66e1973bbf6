#pragma once
// The main display of this headless host: one OpenGL ES context of the
// selected rendering API and, in place of a window, a back buffer made of a
// framebuffer object (RGBA8 colour, DEPTH24_STENCIL8) that the engine's
// render surfaces adopt. Main thread only.
#include <string>

// Rendering API numbers the engine reads: 2 OpenGL ES 2.0, 3 OpenGL ES 3.0,
// 4 Metal; 0 when none could be chosen.
enum RenderingAPI
{
    kRenderingAPINone = 0,
    kRenderingAPIGLES2 = 2,
    kRenderingAPIGLES3 = 3,
    kRenderingAPIMetal = 4,
};

// The shell's display layer: once installed, the device's calls below are
// answered by it (rendering API, context, present) instead of this interim
// back buffer. A null entry keeps the interim behaviour. Null uninstalls.
struct MainDisplayHooksGLES
{
    int (*selectedRenderingAPI)() = nullptr;
    bool (*initContext)() = nullptr; // the device's context: created, current, back buffer bound
    bool (*makeContextCurrent)() = nullptr;
    void (*present)() = nullptr;
};
void SetMainDisplayHooksGLES(const MainDisplayHooksGLES* hooks);

// The configured API, else the first of OpenGL ES 3.0 and 2.0 whose context
// can be created (that context then becomes the main display's).
int GetSelectedRenderingAPI();
// Configuration: the API to use; 0 chooses again by probing.
void SetSelectedRenderingAPI(int api);

// Size of the back buffer in pixels; applies to the next initialisation.
void SetMainDisplayRenderingSize(int width, int height);
int GetMainDisplayRenderingWidth();
int GetMainDisplayRenderingHeight();

// Creates (once) the context of the selected API and the back buffer, and
// makes the context current with the back buffer bound. False with the
// reason in GetMainDisplayError.
bool InitMainDisplayForGLES();
const std::string& GetMainDisplayError();
// Destroys the back buffer and the context (tests, process end).
void ShutdownMainDisplay();

bool MakeMainDisplayContextCurrent();
void ClearCurrentContext();
// This host never loses its context.
bool IsGLESContextValid();
// Succeeds; contextLost is set to false.
bool CheckGLESContextLost(bool& contextLost);

// GL names of the back buffer; all 0 before initialisation.
struct MainDisplayBackBuffer
{
    unsigned framebuffer = 0;
    unsigned colorBuffer = 0;
    unsigned depthStencilBuffer = 0;
    int width = 0;
    int height = 0;
};
const MainDisplayBackBuffer& GetMainDisplayBackBuffer();

// Presenting has no screen here: frames are counted.
void PresentMainDisplay();
int GetPresentedFrameCount();
