/*
 * Builds the framebuffers of one display, carries each frame from the rendering buffer to the
 * system buffer, and hands the result to a sink. Set-up has an order: the system surface first,
 * then the target surface, then the depth buffer, which attaches to whichever framebuffer
 * rendering uses, and last the engine's records, which wrap the finished GL names. A frame passes
 * through PreparePresentGLES and then PresentGLES. GL names and engine records live in the
 * surface, while extension support, engine callbacks and the present count come from the state its
 * surfaces share, so that pointer must be set first.
 */
#include "Platform/GLES/DisplaySurfaceGLES.h"
#include "Platform/Console/PlatformConsole.h"
#include "Platform/GLES/FullScreenQuadGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/HeadlessContextGLES.h"

#include <GLES2/gl2ext.h>
#include <cstdio>
#include <vector>

namespace
{
// The version of the real context wins over the api field, which only counts while the surface has
// no context.
int ContextAPI(const RuvovDisplaySurfaceGLES& surface)
{
    return surface.context ? surface.context->MajorVersion() : surface.api;
}

// Drops attachments: glInvalidateFramebuffer on ES 3, the discard extension on ES 2.
void Discard(const SurfaceSupportGLES& support, int api, GLenum target, GLsizei count, const GLenum* attachments)
{
    if (api >= 3)
    {
        gGL->InvalidateFramebuffer(target, count, attachments);
        CheckGLESError();
        return;
    }
    // With no entry point the contents simply stay. Discarding only tells the driver what need not
    // be kept, so the picture doesn't depend on it.
    if (support.discardFramebuffer)
    {
        support.discardFramebuffer(target, count, attachments);
        CheckGLESError();
    }
}

// Zeroing the caller's name makes a second call do nothing, which lets the Create functions begin
// with their Destroy counterpart even on a fresh surface. It also matters because other code reads
// a nonzero name as "this framebuffer exists".
void DeleteFramebuffer(unsigned& name)
{
    if (!name)
        return;
    gGL->DeleteFramebuffers(1, &name);
    CheckGLESError();
    name = 0;
}

void DeleteRenderbuffer(unsigned& name)
{
    if (!name)
        return;
    gGL->DeleteRenderbuffers(1, &name);
    CheckGLESError();
    name = 0;
}

void MultisampleStorage(int api, int samples, GLenum format, unsigned width, unsigned height)
{
    // Only ES 3 gets here: MSAA support comes from an extension this host's ES 2 lacks.
    if (api >= 3)
        gGL->RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, GLsizei(width), GLsizei(height));
    CheckGLESError();
}

// One sample counts as no multisampling: sampleCount 1 gives false and 4 gives true where the
// support is there. Creation, depth storage and the resolve all ask here, so sampleCount must not
// change between creating the buffers and presenting them.
bool UsesMSAA(const RuvovDisplaySurfaceGLES& surface)
{
    return surface.state->support.msaa && surface.sampleCount >= 2;
}

// Makes a context current for the length of a block and puts the previous one back on every way
// out, early returns included. Scopes nest: a Create function that calls its Destroy counterpart
// gets its own switch afterwards.
struct ContextScope
{
    SavedContextGLES saved;
    explicit ContextScope(HeadlessContextGLES* context) { RuvovMakeContextCurrentAndSave(saved, context); }
    ~ContextScope() { RuvovRestoreSavedContext(saved); }
};

// The quad's corners run from -1 to 1 and texture coordinates from 0 to 1, hence p * 0.5 + 0.5: -1
// gives 0, 0 gives 0.5 and 1 gives 1.
const char* kStretchVertex = "attribute vec2 p;\n"
                             "varying vec2 uv;\n"
                             "void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }\n";
const char* kStretchFragment = "precision mediump float;\n"
                               "uniform sampler2D t;\n"
                               "varying vec2 uv;\n"
                               "void main() { gl_FragColor = texture2D(t, uv); }\n";

GLuint CompileShader(GLenum kind, const char* source)
{
    GLuint shader = gGL->CreateShader(kind);
    gGL->ShaderSource(shader, 1, &source, nullptr);
    gGL->CompileShader(shader);
    CheckGLESError();
    return shader;
}

// Builds the program on first use and returns the cached one while the same context stays current.
// A program name means nothing in an unrelated context, so another handle leads to a new build,
// and the record then describes only that newest program.
GLuint StretchProgramOfCurrentContext(StretchProgramGLES& stretch)
{
    void* current = HeadlessContextGLES::CurrentHandle();
    if (stretch.program && stretch.context == current)
        return stretch.program;
    GLuint program = gGL->CreateProgram();
    GLuint vertex = CompileShader(GL_VERTEX_SHADER, kStretchVertex);
    GLuint fragment = CompileShader(GL_FRAGMENT_SHADER, kStretchFragment);
    gGL->AttachShader(program, vertex);
    gGL->AttachShader(program, fragment);
    // Attribute locations take effect at link time, so this has to come before LinkProgram.
    gGL->BindAttribLocation(program, 0, "p");
    gGL->LinkProgram(program);
    // A shader attached to a program is only marked for deletion here and goes away together with
    // the program.
    gGL->DeleteShader(vertex);
    gGL->DeleteShader(fragment);
    CheckGLESError();
    stretch = {current, program};
    return program;
}
} // namespace

// The default argument is evaluated at the call, so the logged file and line are the caller's.
// GetError also clears the flag it reports; without a check after each call, an error would be
// blamed on a later, innocent one.
void CheckGLESError(std::source_location where)
{
    const GLenum error = gGL->GetError();
    if (error != GL_NO_ERROR)
        PlatformConsolePrintf(PlatformConsoleStream::kOutput, "OpenGLES error 0x%04X in %s:%i\n", unsigned(error),
                              where.file_name(), int(where.line()));
}

// Records both handles and switches only when there is a context to set and it isn't current
// already. With a null context nothing changes, and the operation runs in whatever context the
// caller had.
void RuvovMakeContextCurrentAndSave(SavedContextGLES& saved, HeadlessContextGLES* context)
{
    saved.previous = HeadlessContextGLES::CurrentHandle();
    saved.set = context ? context->Handle() : nullptr;
    if (saved.set && saved.set != saved.previous)
        HeadlessContextGLES::MakeHandleCurrent(saved.set);
}

// Mirrors the save: no switch happens if the two handles were equal. If no context was current
// before, the one that was set stays current.
void RuvovRestoreSavedContext(const SavedContextGLES& saved)
{
    if (saved.previous != saved.set && saved.previous)
        HeadlessContextGLES::MakeHandleCurrent(saved.previous);
}

void InitRenderingGLES(DisplaySurfaceStateGLES& state, int api, bool (*queryExtension)(const char* name))
{
    SurfaceSupportGLES& support = state.support;
    if (api >= 3)
    {
        // ES 3 has all three features in its core. The entry point is left out of the list and so
        // falls back to null, which also clears one found by an earlier initialisation.
        support = {true, true, true};
        return;
    }
    auto has = [&](const char* name) { return queryExtension && queryExtension(name); };
    support.discard = has("GL_EXT_discard_framebuffer");
    support.msaa = has("GL_APPLE_framebuffer_multisample");
    support.packedDepthStencil = has("GL_OES_packed_depth_stencil");
    // Looked up with the table of this initialisation, so a later fake or
    // real table never calls the other's entry point.
    using DiscardFunction = decltype(support.discardFramebuffer);
    support.discardFramebuffer = support.discard && gGL->GetProcAddress
                                      ? reinterpret_cast<DiscardFunction>(gGL->GetProcAddress("glDiscardFramebufferEXT"))
                                      : nullptr;
}

// Replaces any earlier system surface. The call to destroy it also deletes the depth buffer when
// rendering goes straight to the system framebuffer, so the depth buffer has to be created again
// afterwards. The colour format chosen here is reused by the multisampled colour buffer.
void CreateSystemSurfaceGLES(RuvovDisplaySurfaceGLES& surface)
{
    DestroySystemSurfaceGLES(surface);
    ContextScope scope(surface.context);
    surface.colorFormat = surface.color32bit ? GL_RGBA8_OES : GL_RGB565;
    gGL->GenRenderbuffers(1, &surface.systemColorRenderbuffer);
    CheckGLESError();
    gGL->BindRenderbuffer(GL_RENDERBUFFER, surface.systemColorRenderbuffer);
    CheckGLESError();
    // The drawable's storage: the screen's pixels in the display's format.
    gGL->RenderbufferStorage(GL_RENDERBUFFER, surface.colorFormat, GLsizei(surface.systemWidth),
                             GLsizei(surface.systemHeight));
    CheckGLESError();
    gGL->GenFramebuffers(1, &surface.systemFramebuffer);
    CheckGLESError();
    gGL->BindFramebuffer(GL_FRAMEBUFFER, surface.systemFramebuffer);
    CheckGLESError();
    gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                 surface.systemColorRenderbuffer);
    CheckGLESError();
}

void DestroySystemSurfaceGLES(RuvovDisplaySurfaceGLES& surface)
{
    ContextScope scope(surface.context);
    // Done inside the scope, so the surface's own context is current while its pending frames are
    // let go.
    ReleaseFramesInFlightGLES(surface.framesInFlight);
    gGL->BindRenderbuffer(GL_RENDERBUFFER, 0);
    CheckGLESError();
    gGL->BindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckGLESError();
    DeleteRenderbuffer(surface.systemColorRenderbuffer);
    // Without a target or MSAA framebuffer the depth buffer hangs on this one.
    if (!surface.targetFramebuffer && !surface.msaaFramebuffer)
        DeleteRenderbuffer(surface.depthRenderbuffer);
    DeleteFramebuffer(surface.systemFramebuffer);
}

// Creates up to two framebuffers, and none when the sizes match, no texture cache is asked for and
// MSAA is off; rendering then goes directly to the system framebuffer. For example, 960x640 shown
// at 1920x1280 needs the texture, while 1920x1280 at the same size doesn't. The system sizes must
// be set before this runs.
void CreateTargetSurfaceGLES(RuvovDisplaySurfaceGLES& surface)
{
    DestroyTargetSurfaceGLES(surface);
    ContextScope scope(surface.context);
    const bool sizesDiffer = surface.targetWidth != surface.systemWidth || surface.targetHeight != surface.systemHeight;
    if (sizesDiffer || surface.useTextureCache)
    {
        gGL->GenTextures(1, &surface.targetColorRT);
        CheckGLESError();
        gGL->BindTexture(GL_TEXTURE_2D, surface.targetColorRT);
        CheckGLESError();
        // Only level 0 is ever given storage. The default minifying filter expects mipmaps and
        // would leave the texture incomplete, and ES 2 samples sizes that aren't powers of two
        // only with clamped edges.
        for (GLenum filter : {GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER})
        {
            gGL->TexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
            CheckGLESError();
        }
        for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        {
            gGL->TexParameteri(GL_TEXTURE_2D, wrap, GL_CLAMP_TO_EDGE);
            CheckGLESError();
        }
        // ES 2 requires the internal format to equal the pixel format, so the unsized names serve
        // for both, and the type selects 8888 or 565.
        const GLenum format = surface.color32bit ? GL_RGBA : GL_RGB;
        const GLenum type = surface.color32bit ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_5_6_5;
        gGL->TexImage2D(GL_TEXTURE_2D, 0, GLint(format), GLsizei(surface.targetWidth), GLsizei(surface.targetHeight), 0,
                        format, type, nullptr);
        CheckGLESError();
        gGL->GenFramebuffers(1, &surface.targetFramebuffer);
        CheckGLESError();
        gGL->BindFramebuffer(GL_FRAMEBUFFER, surface.targetFramebuffer);
        CheckGLESError();
        gGL->FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface.targetColorRT, 0);
        CheckGLESError();
        gGL->BindTexture(GL_TEXTURE_2D, 0);
        CheckGLESError();
    }
    if (UsesMSAA(surface))
    {
        gGL->GenRenderbuffers(1, &surface.msaaColorRenderbuffer);
        CheckGLESError();
        gGL->BindRenderbuffer(GL_RENDERBUFFER, surface.msaaColorRenderbuffer);
        CheckGLESError();
        gGL->GenFramebuffers(1, &surface.msaaFramebuffer);
        CheckGLESError();
        gGL->BindFramebuffer(GL_FRAMEBUFFER, surface.msaaFramebuffer);
        CheckGLESError();
        // The fallback to RGBA8 applies while colorFormat is still 0, that is, before a system
        // surface has been created.
        MultisampleStorage(ContextAPI(surface), surface.sampleCount, surface.colorFormat ? surface.colorFormat : GL_RGBA8_OES,
                           surface.targetWidth, surface.targetHeight);
        gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                     surface.msaaColorRenderbuffer);
        CheckGLESError();
    }
}

void DestroyTargetSurfaceGLES(RuvovDisplaySurfaceGLES& surface)
{
    ContextScope scope(surface.context);
    if (surface.targetColorRT)
    {
        gGL->DeleteTextures(1, &surface.targetColorRT);
        CheckGLESError();
        surface.targetColorRT = 0;
    }
    DeleteFramebuffer(surface.targetFramebuffer);
    DeleteRenderbuffer(surface.msaaColorRenderbuffer);
    DeleteFramebuffer(surface.msaaFramebuffer);
}

// Must follow the target surface, because the buffer is attached to the framebuffer that
// RenderFramebufferGLES picks at that moment. If the target or MSAA framebuffer is made again
// later, the new one has no depth until this runs again.
void CreateDepthBufferGLES(RuvovDisplaySurfaceGLES& surface)
{
    DestroyDepthBufferGLES(surface);
    ContextScope scope(surface.context);
    // Stencil comes only with the packed 24-bit format. With 16-bit depth, or without the packed
    // extension, the framebuffer has no stencil attachment.
    const bool packed = surface.depth24bit && surface.state->support.packedDepthStencil;
    surface.depthFormat = !surface.depth24bit ? GL_DEPTH_COMPONENT16
                          : packed           ? GL_DEPTH24_STENCIL8_OES
                                             : GL_DEPTH_COMPONENT24_OES;
    gGL->GenRenderbuffers(1, &surface.depthRenderbuffer);
    CheckGLESError();
    gGL->BindRenderbuffer(GL_RENDERBUFFER, surface.depthRenderbuffer);
    CheckGLESError();
    // All attachments of a framebuffer need the same number of samples, so depth follows the same
    // test as the colour buffer. Its size is the rendering size, not the screen's.
    if (UsesMSAA(surface))
        MultisampleStorage(ContextAPI(surface), surface.sampleCount, surface.depthFormat, surface.targetWidth,
                           surface.targetHeight);
    else
    {
        gGL->RenderbufferStorage(GL_RENDERBUFFER, surface.depthFormat, GLsizei(surface.targetWidth),
                                 GLsizei(surface.targetHeight));
        CheckGLESError();
    }
    gGL->BindFramebuffer(GL_FRAMEBUFFER, RenderFramebufferGLES(surface));
    CheckGLESError();
    gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface.depthRenderbuffer);
    CheckGLESError();
    // The packed renderbuffer holds depth and stencil together, so the same name goes to both
    // attachment points.
    if (packed)
    {
        gGL->FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, surface.depthRenderbuffer);
        CheckGLESError();
    }
}

void DestroyDepthBufferGLES(RuvovDisplaySurfaceGLES& surface)
{
    ContextScope scope(surface.context);
    DeleteRenderbuffer(surface.depthRenderbuffer);
}

// The order follows the path of a frame backwards: MSAA resolves into the target, and the target
// is stretched onto the system buffer, so the first one that exists is where drawing starts.
unsigned RenderFramebufferGLES(const RuvovDisplaySurfaceGLES& surface)
{
    return surface.msaaFramebuffer     ? surface.msaaFramebuffer
           : surface.targetFramebuffer ? surface.targetFramebuffer
                                       : surface.systemFramebuffer;
}

// Wraps the GL names in engine records, so it has to run after the system, target and depth
// buffers exist, and again when any of them is recreated. The old record is passed back in and the
// result replaces it, leaving reuse to the engine. No context is made current here.
void CreateEngineBuffersGLES(RuvovDisplaySurfaceGLES& surface)
{
    const DisplaySurfaceEngineGLES& engine = surface.state->engine;
    const int api = ContextAPI(surface);
    // Exactly one kind of colour storage is handed over and the other stays 0: only the plain
    // target is a texture, while the MSAA and system buffers are renderbuffers.
    unsigned texture = 0, renderbuffer = 0;
    if (surface.msaaFramebuffer)
        renderbuffer = surface.msaaColorRenderbuffer;
    else if (surface.targetFramebuffer)
        texture = surface.targetColorRT;
    else
        renderbuffer = surface.systemColorRenderbuffer;
    const int width = int(surface.targetWidth), height = int(surface.targetHeight);
    if (engine.createColor)
        surface.renderColorBuffer = engine.createColor(api, surface.renderColorBuffer, texture, renderbuffer, width,
                                                        height, surface.color32bit, surface.sampleCount, 1);
    if (engine.createDepth)
        surface.renderDepthBuffer = engine.createDepth(api, surface.renderDepthBuffer, 0, surface.depthRenderbuffer,
                                                        width, height, surface.depth24bit, surface.sampleCount, 1);
    if (engine.registerFBO)
        engine.registerFBO(api, surface.renderColorBuffer, surface.renderDepthBuffer, RenderFramebufferGLES(surface));
    // Rendering straight to the screen needs no second pair of records. Any left from an earlier
    // off-screen set-up are destroyed, so they can't outlive the set-up they described.
    if (!surface.msaaFramebuffer && !surface.targetFramebuffer)
    {
        if (engine.destroyColor && surface.systemColorBuffer)
            engine.destroyColor(api, surface.systemColorBuffer);
        if (engine.destroyDepth && surface.systemDepthBuffer)
            engine.destroyDepth(api, surface.systemDepthBuffer);
        surface.systemColorBuffer = surface.systemDepthBuffer = nullptr;
        return;
    }
    const int sw = int(surface.systemWidth), sh = int(surface.systemHeight);
    if (engine.createColor)
        surface.systemColorBuffer = engine.createColor(api, surface.systemColorBuffer, 0,
                                                        surface.systemColorRenderbuffer, sw, sh, surface.color32bit, 1, 1);
    // Texture and renderbuffer are both 0, as the system framebuffer has no depth storage of its
    // own when rendering goes off-screen. The record still carries the size and the depth format.
    if (engine.createDepth)
        surface.systemDepthBuffer =
            engine.createDepth(api, surface.systemDepthBuffer, 0, 0, sw, sh, surface.depth24bit, 1, 1);
    if (engine.registerFBO)
        engine.registerFBO(api, surface.systemColorBuffer, surface.systemDepthBuffer, surface.systemFramebuffer);
}

void DestroyEngineBuffersGLES(RuvovDisplaySurfaceGLES& surface)
{
    const DisplaySurfaceEngineGLES& engine = surface.state->engine;
    const int api = ContextAPI(surface);
    // Each field is cleared even when no destroy callback is installed, so a repeated call finds
    // nothing to free.
    for (void** record : {&surface.renderColorBuffer, &surface.systemColorBuffer})
    {
        if (*record && engine.destroyColor)
            engine.destroyColor(api, *record);
        *record = nullptr;
    }
    for (void** record : {&surface.renderDepthBuffer, &surface.systemDepthBuffer})
    {
        if (*record && engine.destroyDepth)
            engine.destroyDepth(api, *record);
        *record = nullptr;
    }
}

// Moves the finished frame into the system framebuffer, and must come before PresentGLES, which
// reads from there. The steps depend on each other: the resolve fills the buffer that the
// screenshot and the stretch read, and the discards come last because they give up the contents
// those steps needed.
void PreparePresentGLES(RuvovDisplaySurfaceGLES& surface)
{
    const DisplaySurfaceStateGLES& state = *surface.state;
    const DisplaySurfaceEngineGLES& engine = state.engine;
    const int api = ContextAPI(surface);
    {
        // This scope closes before frameResolved, so that callback runs with the caller's context
        // current again.
        ContextScope scope(surface.context);
        if (UsesMSAA(surface) && surface.msaaFramebuffer && api >= 3)
        {
            const unsigned draw = surface.targetFramebuffer ? surface.targetFramebuffer : surface.systemFramebuffer;
            gGL->BindFramebuffer(GL_READ_FRAMEBUFFER, surface.msaaFramebuffer);
            CheckGLESError();
            gGL->BindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
            CheckGLESError();
            static const GLenum kDepthStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
            // Depth and stencil are never resolved, so they are dropped before the blit. The
            // colour attachment is left out, as the blit is about to read it.
            Discard(state.support, api, GL_READ_FRAMEBUFFER, 2, kDepthStencil);
            const GLint w = GLint(surface.targetWidth), h = GLint(surface.targetHeight);
            // Resolving multisampled colour in ES 3 requires equal source and destination
            // rectangles, so this step never scales. A 960x640 frame is resolved at 960x640 and
            // only stretched later.
            gGL->BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            CheckGLESError();
        }
        if (surface.allowScreenshot && engine.isCaptureScreenshotRequested && engine.isCaptureScreenshotRequested())
        {
            // Binding GL_FRAMEBUFFER sets both the read and the draw side. After a resolve the
            // read side would otherwise still be the multisampled buffer, which ReadPixels can't
            // read.
            gGL->BindFramebuffer(GL_FRAMEBUFFER,
                                 surface.targetFramebuffer ? surface.targetFramebuffer : surface.systemFramebuffer);
            CheckGLESError();
            if (engine.captureScreenshot)
                engine.captureScreenshot();
        }
    }
    if (engine.frameResolved)
        engine.frameResolved();
    // Only an off-screen target needs the stretch. It is drawn in the engine's main context when a
    // callback names one, so the target texture has to be visible there. The back buffer is set
    // first, because the blit callback receives only sizes and the texture, no destination.
    if (surface.targetColorRT)
    {
        SavedContextGLES saved;
        HeadlessContextGLES* main = engine.mainDisplayContext ? engine.mainDisplayContext() : surface.context;
        RuvovMakeContextCurrentAndSave(saved, main);
        if (engine.setBackBuffer)
            engine.setBackBuffer(api, surface.systemColorBuffer, surface.systemDepthBuffer);
        if (engine.blitOffscreenTargetToBackbuffer)
            engine.blitOffscreenTargetToBackbuffer(surface.targetColorRT, int(surface.targetWidth),
                                                    int(surface.targetHeight), int(surface.systemWidth),
                                                    int(surface.systemHeight));
        RuvovRestoreSavedContext(saved);
    }
    if (state.support.discard)
    {
        ContextScope scope(surface.context);
        static const GLenum kAll[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        if (surface.msaaFramebuffer)
        {
            // Core ES 2 has no separate read binding, so the combined one is used there.
            const GLenum read = api >= 3 ? GL_READ_FRAMEBUFFER : GL_FRAMEBUFFER;
            gGL->BindFramebuffer(read, surface.msaaFramebuffer);
            CheckGLESError();
            Discard(state.support, api, read, 3, kAll);
        }
        if (surface.targetFramebuffer)
        {
            gGL->BindFramebuffer(GL_FRAMEBUFFER, surface.targetFramebuffer);
            CheckGLESError();
            Discard(state.support, api, GL_FRAMEBUFFER, 3, kAll);
        }
        gGL->BindFramebuffer(GL_FRAMEBUFFER, surface.systemFramebuffer);
        CheckGLESError();
        // Starting one entry in skips the colour attachment: only depth and stencil are dropped.
        // The system buffer's colour is the finished picture, still to be read by PresentGLES.
        Discard(state.support, api, GL_FRAMEBUFFER, 2, kAll + 1);
    }
}

// Does nothing, and counts nothing, without a context or a drawable. Otherwise the frame is
// counted first, so the total doesn't depend on whether a sink takes it.
void PresentGLES(RuvovDisplaySurfaceGLES& surface)
{
    if (!surface.context || !surface.systemColorRenderbuffer)
        return;
    ContextScope scope(surface.context);
    ++surface.state->presentedFrames;
    PresentedFrameSink* sink = surface.frameSink;
    if (!sink || !sink->Wants(surface))
    {
        // Nothing is read back on this path, so nothing else would make the CPU wait for the GL;
        // the limit keeps the frames from piling up.
        LimitFramesInFlightGLES(surface.framesInFlight, ContextAPI(surface));
        return;
    }
    const int width = int(surface.systemWidth), height = int(surface.systemHeight);
    std::vector<uint8_t> own;
    uint8_t* pixels = sink->FrameBuffer(surface, width, height);
    if (!pixels)
    {
        // Widened before multiplying, so the product isn't computed in int. A 1920x1080 frame
        // takes 1920 * 1080 * 4 = 8294400 bytes.
        own.resize(size_t(width) * size_t(height) * 4);
        pixels = own.data();
    }
    gGL->BindFramebuffer(GL_FRAMEBUFFER, surface.systemFramebuffer);
    CheckGLESError();
    // Rows must follow each other without padding to fit width * height * 4 bytes. Under an
    // alignment of 8, a 3-pixel row of 12 bytes would advance by 16.
    gGL->PixelStorei(GL_PACK_ALIGNMENT, 1);
    CheckGLESError();
    gGL->ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    CheckGLESError();
    // Reading back waited for every frame before this one.
    ReleaseFramesInFlightGLES(surface.framesInFlight);
    // The pixels may lie in the local vector, which is freed on return, so a sink that gave no
    // buffer has to copy whatever it keeps.
    sink->Take(surface, pixels, width, height);
}

// Expects the destination framebuffer to be bound and a context to be current, as it switches
// neither.
void StretchTextureToFramebufferGLES(StretchProgramGLES& stretch, unsigned texture, int width, int height)
{
    const GLuint program = StretchProgramOfCurrentContext(stretch);
    gGL->Viewport(0, 0, width, height);
    // Each of these tests could drop or alter part of the quad. Scissoring and the colour mask
    // also limit Clear, so both are reset before it.
    for (GLenum capability : {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_SCISSOR_TEST, GL_STENCIL_TEST})
        gGL->Disable(capability);
    gGL->ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gGL->Clear(GL_COLOR_BUFFER_BIT);
    gGL->ActiveTexture(GL_TEXTURE0);
    gGL->BindTexture(GL_TEXTURE_2D, texture);
    DrawFullScreenQuadGLES(program);
    gGL->BindTexture(GL_TEXTURE_2D, 0);
    CheckGLESError();
}

// Deletes the program only while the context that made it is current, since the same number could
// name another object elsewhere. The record is emptied in either case, so the next stretch builds
// a new program.
void ReleaseStretchProgramGLES(StretchProgramGLES& stretch)
{
    if (stretch.program && stretch.context == HeadlessContextGLES::CurrentHandle())
        gGL->DeleteProgram(stretch.program);
    stretch = {};
}
