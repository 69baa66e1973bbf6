#pragma once
// One display's OpenGL ES buffers on this headless host. The system
// framebuffer stands in for the screen: a framebuffer object whose colour
// renderbuffer is the "drawable" at the display's pixel size. Beside it an
// off-screen target texture when the rendering size differs from the
// system size, a multisampled framebuffer when asked for and supported, and
// one depth buffer. Every operation makes the surface's context current and
// restores the one that was current. Main thread only.
#include "Platform/GLES/FramesInFlightGLES.h"

#include <cstdint>
#include <source_location>

class HeadlessContextGLES;
class PresentedFrameSink;
struct DisplaySurfaceStateGLES;

// What every back end's surface record starts with. The engine records are
// opaque here: made and freed only through the engine's entry points.
struct RuvovDisplaySurfaceBase
{
    void* renderColorBuffer = nullptr; // what the engine renders into
    void* renderDepthBuffer = nullptr;
    void* systemColorBuffer = nullptr; // the on-screen buffer, when rendering goes off-screen
    void* systemDepthBuffer = nullptr;
    unsigned targetWidth = 0, targetHeight = 0; // rendering size
    unsigned systemWidth = 0, systemHeight = 0; // on-screen size
    int sampleCount = 0;                        // below 2: no MSAA
    int useTextureCache = 0;                    // this host has no texture cache: a plain target texture
    int color32bit = 0;                         // false: RGB565
    int depth24bit = 0;                         // false: 16-bit depth
    int allowScreenshot = 0;
    int api = 0; // 2 OpenGL ES 2, 3 OpenGL ES 3, 4 Metal
    PresentedFrameSink* frameSink = nullptr; // where presents go (not owned); null: only counted
};

struct RuvovDisplaySurfaceGLES : RuvovDisplaySurfaceBase
{
    HeadlessContextGLES* context = nullptr; // not owned
    unsigned systemFramebuffer = 0;
    unsigned systemColorRenderbuffer = 0;
    unsigned targetFramebuffer = 0;
    unsigned targetColorRT = 0;
    unsigned msaaFramebuffer = 0;
    unsigned msaaColorRenderbuffer = 0;
    unsigned depthRenderbuffer = 0;
    unsigned colorFormat = 0;
    unsigned depthFormat = 0;
    FramesInFlightGLES framesInFlight; // presented frames the GL may still be working on
    DisplaySurfaceStateGLES* state = nullptr; // the surfaces' shared state (not owned); set before any operation
};

// The engine's side of the surface operations, installed by the shell; a
// null entry does nothing (and answers null or false).
struct DisplaySurfaceEngineGLES
{
    void* (*createColor)(int api, void* record, unsigned texture, unsigned renderbuffer, int width, int height,
                         bool color32bit, int samples, int flags) = nullptr;
    void* (*createDepth)(int api, void* record, unsigned texture, unsigned renderbuffer, int width, int height,
                         bool depth24bit, int samples, int flags) = nullptr;
    void (*destroyColor)(int api, void* record) = nullptr;
    void (*destroyDepth)(int api, void* record) = nullptr;
    void (*registerFBO)(int api, void* color, void* depth, unsigned framebuffer) = nullptr;
    void (*setBackBuffer)(int api, void* color, void* depth) = nullptr;
    void (*blitOffscreenTargetToBackbuffer)(unsigned texture, int textureWidth, int textureHeight, int width,
                                            int height) = nullptr;
    bool (*isCaptureScreenshotRequested)() = nullptr;
    void (*captureScreenshot)() = nullptr;
    void (*frameResolved)() = nullptr;                  // the render delegates' onFrameResolved
    HeadlessContextGLES* (*mainDisplayContext)() = nullptr; // the context the engine renders with
};

// What the GL implementation offers the surfaces, found by InitRenderingGLES
// (all false before it).
struct SurfaceSupportGLES
{
    bool discard = false;
    bool msaa = false;
    bool packedDepthStencil = false;
    // ES 2's discard entry point, looked up with the extension (null on ES 3,
    // which invalidates through the core call).
    void (*discardFramebuffer)(unsigned target, int count, const unsigned* attachments) = nullptr;
};

// The stretch program and the context it was made in.
struct StretchProgramGLES
{
    void* context = nullptr;
    unsigned program = 0;
};

// What every surface of one run of the shell shares: the GL's offer, the
// engine's side, the stretch program and the count of presents. Its owner
// makes it at the start of the run and destroys it at the stop, so a next
// run starts afresh.
struct DisplaySurfaceStateGLES
{
    SurfaceSupportGLES support;
    DisplaySurfaceEngineGLES engine; // installed by the shell
    StretchProgramGLES stretch;
    int presentedFrames = 0; // every surface's presents, whether a sink took them or not
};

// Logs "OpenGLES error 0x%04X in %s:%i\n" on standard output when GL has an
// error pending; the caller carries on.
void CheckGLESError(std::source_location where = std::source_location::current());

// The previous and the new context around one surface operation.
struct SavedContextGLES
{
    void* previous = nullptr;
    void* set = nullptr;
};
void RuvovMakeContextCurrentAndSave(SavedContextGLES& saved, HeadlessContextGLES* context);
void RuvovRestoreSavedContext(const SavedContextGLES& saved);

// api is 2 or 3; extensions are asked of the current context (ES 2 only;
// without a query none is there).
void InitRenderingGLES(DisplaySurfaceStateGLES& state, int api, bool (*queryExtension)(const char* name));

void CreateSystemSurfaceGLES(RuvovDisplaySurfaceGLES& surface);
void DestroySystemSurfaceGLES(RuvovDisplaySurfaceGLES& surface);
void CreateTargetSurfaceGLES(RuvovDisplaySurfaceGLES& surface);
void DestroyTargetSurfaceGLES(RuvovDisplaySurfaceGLES& surface);
void CreateDepthBufferGLES(RuvovDisplaySurfaceGLES& surface);
void DestroyDepthBufferGLES(RuvovDisplaySurfaceGLES& surface);
void CreateEngineBuffersGLES(RuvovDisplaySurfaceGLES& surface);
void DestroyEngineBuffersGLES(RuvovDisplaySurfaceGLES& surface);
// Resolve, screenshot, stretch onto the system buffer, discard.
void PreparePresentGLES(RuvovDisplaySurfaceGLES& surface);
// Presents the system buffer to the sink below, then waits while more than
// kMaxFramesInFlightGLES presented frames are unfinished.
void PresentGLES(RuvovDisplaySurfaceGLES& surface);

// The framebuffer the engine renders into: MSAA, else target, else system.
unsigned RenderFramebufferGLES(const RuvovDisplaySurfaceGLES& surface);

// Where presented frames go on this host: the system buffer's pixels, RGBA,
// rows bottom-up as GL reads them, for the surfaces the sink wants (only
// those are read back). A surface presents to its own frameSink; without
// one frames are only counted. The sink outlives the surfaces handed it.
class PresentedFrameSink
{
public:
    virtual bool Wants(const RuvovDisplaySurfaceBase& surface) const = 0;
    // Where a wanted frame of width x height is read into: width*height*4
    // bytes the sink keeps for the Take that follows, so it need not copy
    // them; null (the default) has the surface read into a buffer of its own.
    virtual uint8_t* FrameBuffer(const RuvovDisplaySurfaceBase&, int /*width*/, int /*height*/) { return nullptr; }
    virtual void Take(const RuvovDisplaySurfaceBase& surface, const uint8_t* rgba, int width, int height) = 0;

protected:
    ~PresentedFrameSink() = default;
};

// Draws the texture stretched over the whole of the bound framebuffer of
// width x height (bilinear), leaving the GL state it touched at defaults.
void StretchTextureToFramebufferGLES(StretchProgramGLES& stretch, unsigned texture, int width, int height);
// Frees the stretch program of the current context (before it is destroyed).
void ReleaseStretchProgramGLES(StretchProgramGLES& stretch);
