#pragma once
// The engine's entry points that the shell's surfaces and controller call,
// and the installation of the shell's display layer into the engine.
#include <cstdint>
#include <string>

// Settings queries.
int RuvovGetTargetIOSGraphics();         // -1 (automatic) without player settings
bool RuvovIsGLESVersionAllowed(int api); // "targetIOSGraphics" -1 or at least api
bool RuvovGetUse32bitDisplayBuffer();
// Whether the host animates its own rotations ("useOSAutorotation"; on without settings).
bool RuvovUseOSAutorotation();
bool RuvovGetUse24bitDepthBuffer();
// The current quality level's anti-aliasing when quality settings exist,
// else the default; clamped to 0..4.
int RuvovGetDesiredMSAASampleCount(int defaultSamples);
// The script's target frame rate: 30 when 0 or below, at most 60.
int RuvovGetTargetFPS();
// Whether the current context lists the extension.
bool RuvovQueryGLExtension(const char* name);

// The engine's records of buffers the shell owns. An API of 1 or 2 selects
// the OpenGL ES 2 device's form, any other the OpenGL ES 3 device's.
struct RenderSurfaceBase;
struct ExternalSurfaceGLES
{
    int api = 0;
    bool color = false;
    unsigned texture = 0;
    unsigned renderbuffer = 0;
    unsigned framebuffer = 0; // registered with RuvovRegisterFBO
    int width = 0, height = 0;
    bool highPrecision = false; // 32-bit colour or 24-bit depth
    int samples = 0;
    int flags = 0;
    RenderSurfaceBase* engineSurface = nullptr; // the device's own record, made when a camera draws into it
};
// The device's render surface over the record's GL object, made on first
// use; null without a device that can draw into it.
RenderSurfaceBase* RuvovEngineSurfaceOfExternalGLES(void* record);
void* RuvovCreateExternalColorSurfaceGLES(int api, void* record, unsigned texture, unsigned renderbuffer, int width,
                                          int height, bool color32bit, int samples, int flags);
void* RuvovCreateExternalDepthSurfaceGLES(int api, void* record, unsigned texture, unsigned renderbuffer, int width,
                                          int height, bool depth24bit, int samples, int flags);
void RuvovDestroyExternalColorSurfaceGLES(int api, void* record);
void RuvovDestroyExternalDepthSurfaceGLES(int api, void* record);
void RuvovRegisterFBO(int api, void* color, void* depth, unsigned framebuffer);
// Binds the pair's framebuffer: the engine's frames render into it.
void RuvovSetBackBufferGLES(int api, void* color, void* depth);
// The back buffer of the selected API, then the screen size and the render
// manager's window at the colour record's size.
void RuvovSetMainBackBuffer(void* color, void* depth);
// Stretches the texture over the bound back buffer, with the render
// manager's window set to the back buffer's size meanwhile.
void RuvovBlitOffscreenTargetToBackbufferGLES(unsigned texture, int textureWidth, int textureHeight, int width,
                                              int height);
class MTLTexture;
// Draws the Metal texture with the copy material over the open pass of the
// back buffer, the render manager's window at the back buffer's size
// meanwhile, then ends the pass.
void RuvovBlitOffscreenTargetToBackbufferMetal(MTLTexture* texture, int textureWidth, int textureHeight, int width,
                                               int height);

// A display's buffers go: waits for the GL, then every camera rendering
// into either of them renders to the back buffer again.
void RuvovDisplayDisconnected(void* colorBuffer, void* depthBuffer);

// The render manager's window: from the origin, that size.
void RuvovSetRenderWindowSize(int width, int height);
// "Requesting Resolution: WxH" on the console, then the screen manager's request.
void RuvovRequestRenderingResolution(unsigned width, unsigned height);

// Game-controller keys into the input manager (nothing before it exists).
void RuvovSetKeyState(int keyCode, bool pressed);
int RuvovGetKeyCode(const char* keyName);

// Advertising events of the shell's ad plug-ins: each raises its event flag,
// which the player loop hands to scripts.
void RuvovADBannerViewWasClicked();
void RuvovADBannerViewWasLoaded();
void RuvovADInterstitialADWasLoaded();

// The touch filter for a view laid over the engine's: mode 0 drops touches
// that begin on it, mode 1 lets them through measured in the engine view.
void RuvovSetViewTouchProcessing(const void* view, int mode);
void RuvovResetViewTouchProcessing(const void* view);
