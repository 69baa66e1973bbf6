/*
 * Stands in for a window: it keeps one context and one framebuffer object in a single process-wide
 * state. InitMainDisplayForGLES drives the work: it settles the API, creates or reuses the
 * context, makes it current, then creates or reuses the back buffer and binds it. Installed hooks
 * are asked first for the API, the context and its activation, and then the state's own context
 * and back buffer are not used for that step. Failures leave their reason in the state's error
 * string.
 */
#include "Platform/GLES/MainDisplayGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/HeadlessContextGLES.h"

#include <GLES2/gl2ext.h>
#include <cstdio>
#include <memory>

namespace
{
struct MainDisplay
{
    // None means that GetSelectedRenderingAPI still has to probe; a successful probe stores its
    // choice here.
    int selectedAPI = kRenderingAPINone;
    int width = 640;
    int height = 960;
    std::unique_ptr<HeadlessContextGLES> context;
    MainDisplayBackBuffer backBuffer;
    std::string error;
    int presentedFrames = 0;
};

MainDisplayHooksGLES gHooks;

MainDisplay& Display()
{
    // Built on first use, so calls from other static initialisers find it constructed.
    static MainDisplay display;
    return display;
}

int MajorVersionOf(int api)
{
    // Gives 0 for Metal and for none, which InitMainDisplayForGLES takes as "not OpenGL ES".
    return api == kRenderingAPIGLES3 ? 3 : (api == kRenderingAPIGLES2 ? 2 : 0);
}

void DeleteBackBuffer(MainDisplayBackBuffer& buffer)
{
    if (buffer.framebuffer)
        gGL->DeleteFramebuffers(1, &buffer.framebuffer);
    GLuint renderbuffers[] = {buffer.colorBuffer, buffer.depthStencilBuffer};
    // GL ignores the name 0, so a partly created buffer can be passed too. The context that owns
    // the names must be current.
    gGL->DeleteRenderbuffers(2, renderbuffers);
    // The zeroed framebuffer name is what lets a later initialisation create a new buffer.
    buffer = MainDisplayBackBuffer();
}

// RGBA8 and DEPTH24_STENCIL8 are core in ES 3.0 and come from
// OES_rgb8_rgba8 and OES_packed_depth_stencil (same values) in ES 2.0.
bool CreateBackBuffer(MainDisplayBackBuffer& buffer, int width, int height, std::string& error)
{
    buffer.width = width;
    buffer.height = height;
    gGL->GenFramebuffers(1, &buffer.framebuffer);
    gGL->GenRenderbuffers(1, &buffer.colorBuffer);
    gGL->GenRenderbuffers(1, &buffer.depthStencilBuffer);
    gGL->BindRenderbuffer(GL_RENDERBUFFER, buffer.colorBuffer);
    gGL->RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
    gGL->BindRenderbuffer(GL_RENDERBUFFER, buffer.depthStencilBuffer);
    gGL->RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, width, height);
    gGL->BindRenderbuffer(GL_RENDERBUFFER, 0);
    gGL->BindFramebuffer(GL_FRAMEBUFFER, buffer.framebuffer);
    gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffer.colorBuffer);
    // One packed renderbuffer is attached at both points, because ES 2.0 has no combined
    // depth-stencil attachment point.
    gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer.depthStencilBuffer);
    gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, buffer.depthStencilBuffer);
    GLenum status = gGL->CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE)
        return true;
    char text[80];
    std::snprintf(text, sizeof text, "the back buffer framebuffer is incomplete (status 0x%04X)", status);
    error = text;
    gGL->BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Also zeroes the size, so a failed attempt looks the same as one never made.
    DeleteBackBuffer(buffer);
    return false;
}
} // namespace

void SetMainDisplayHooksGLES(const MainDisplayHooksGLES* hooks)
{
    gHooks = hooks ? *hooks : MainDisplayHooksGLES();
}

int GetSelectedRenderingAPI()
{
    if (gHooks.selectedRenderingAPI)
        return gHooks.selectedRenderingAPI();
    MainDisplay& display = Display();
    if (display.selectedAPI != kRenderingAPINone)
        return display.selectedAPI;
    // The higher version is tried first, and the context that proves it works is kept rather than
    // created a second time.
    for (int api : {kRenderingAPIGLES3, kRenderingAPIGLES2})
    {
        std::string error;
        if (auto context = HeadlessContextGLES::Create(MajorVersionOf(api), error))
        {
            display.context = std::move(context);
            display.selectedAPI = api;
            return api;
        }
        // Each failure overwrites the one before, so when both fail the ES 2.0 reason remains.
        display.error = error;
    }
    return kRenderingAPINone;
}

void SetSelectedRenderingAPI(int api)
{
    MainDisplay& display = Display();
    // With an ES 3.0 context alive, choosing 2 compares 3 with 2 and shuts it down; choosing 0
    // does so as well, so that the next query probes afresh. Choosing 3 keeps the context.
    if (display.context && display.context->MajorVersion() != MajorVersionOf(api))
        ShutdownMainDisplay();
    display.selectedAPI = api;
}

void SetMainDisplayRenderingSize(int width, int height)
{
    Display().width = width;
    Display().height = height;
}

int GetMainDisplayRenderingWidth()
{
    return Display().width;
}

int GetMainDisplayRenderingHeight()
{
    return Display().height;
}

bool InitMainDisplayForGLES()
{
    MainDisplay& display = Display();
    if (gHooks.initContext)
    {
        display.error = gHooks.initContext() ? "" : "the display has no OpenGL ES context";
        return display.error.empty();
    }
    int major = MajorVersionOf(GetSelectedRenderingAPI());
    if (major == 0)
    {
        // When probing found nothing, the error already holds the probe's reason and is left
        // alone. A configured Metal gives "rendering API 4 is not OpenGL ES".
        if (display.selectedAPI != kRenderingAPINone)
            display.error = "rendering API " + std::to_string(display.selectedAPI) + " is not OpenGL ES";
        return false;
    }
    // Probing in GetSelectedRenderingAPI may have created the context already.
    if (!display.context)
        display.context = HeadlessContextGLES::Create(major, display.error);
    if (!display.context || !display.context->MakeCurrent(display.error))
        return false;
    // An existing back buffer is kept with its size, so a repeated call only makes the context
    // current and binds again.
    if (!display.backBuffer.framebuffer &&
        !CreateBackBuffer(display.backBuffer, display.width, display.height, display.error))
        return false;
    gGL->BindFramebuffer(GL_FRAMEBUFFER, display.backBuffer.framebuffer);
    display.error.clear();
    return true;
}

const std::string& GetMainDisplayError()
{
    return Display().error;
}

void ShutdownMainDisplay()
{
    MainDisplay& display = Display();
    if (!display.context)
        return;
    std::string error;
    // GL deletes names in the current context, so this one has to be current first; if that fails,
    // the names are only forgotten.
    if (display.backBuffer.framebuffer && display.context->MakeCurrent(error))
        DeleteBackBuffer(display.backBuffer);
    display.backBuffer = MainDisplayBackBuffer();
    // Last, since deleting the back buffer needs the context. The selected API stays, so a later
    // initialisation uses it again.
    display.context.reset();
}

bool MakeMainDisplayContextCurrent()
{
    if (gHooks.makeContextCurrent)
        return gHooks.makeContextCurrent();
    MainDisplay& display = Display();
    // Without a context the answer is false and the error text is unchanged.
    return display.context && display.context->MakeCurrent(display.error);
}

void ClearCurrentContext()
{
    HeadlessContextGLES::ClearCurrent();
}

bool IsGLESContextValid()
{
    return true;
}

bool CheckGLESContextLost(bool& contextLost)
{
    contextLost = false;
    return true;
}

const MainDisplayBackBuffer& GetMainDisplayBackBuffer()
{
    return Display().backBuffer;
}

void PresentMainDisplay()
{
    // Counted before the hook runs, so a hook that reads the count sees its own frame included.
    ++Display().presentedFrames;
    if (gHooks.present)
        gHooks.present();
}

int GetPresentedFrameCount()
{
    return Display().presentedFrames;
}
