/*
 * Creates OpenGL ES contexts that are current with no surface, all on one EGL display shared by
 * the process. Create checks the version, obtains the display, binds the ES API, creates the
 * context and makes it current, and each step that fails turns the EGL error into text for the
 * caller. The static functions save, restore and clear whatever context the calling thread has, so
 * code can switch contexts without owning the object.
 */
#include "Platform/GLES/HeadlessContextGLES.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstdio>
#include <mutex>

namespace
{
std::string Failure(const char* what)
{
    // eglGetError reports on the thread's latest EGL call and resets the error, so this has to run
    // straight after the call that failed.
    return std::string(what) + " (" + EGLErrorName(eglGetError()) + ")";
}

// The surfaceless display, initialised on first use; EGL_NO_DISPLAY and the
// reason when the platform or its initialisation is missing.
EGLDisplay SurfacelessDisplay(std::string& error)
{
    static EGLDisplay display = EGL_NO_DISPLAY;
    static std::string failure;
    // The attempt is made once per process. A failure is remembered too: later calls get the same
    // reason back and do not try again.
    static std::once_flag once;
    std::call_once(once, [] {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay)
        {
            failure = Failure("EGL has no eglGetPlatformDisplayEXT");
            return;
        }
        EGLDisplay candidate = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (candidate == EGL_NO_DISPLAY)
        {
            failure = Failure("no surfaceless EGL display");
            return;
        }
        EGLint major = 0, minor = 0;
        if (!eglInitialize(candidate, &major, &minor))
        {
            failure = Failure("eglInitialize failed on the surfaceless display");
            return;
        }
        // Published only after eglInitialize succeeded, so a display that could not be initialised
        // is never handed out.
        display = candidate;
    });
    // After a success the stored reason is empty, so this also clears what the caller's string
    // held before.
    error = failure;
    return display;
}
} // namespace

std::string EGLErrorName(int error)
{
    static const struct { int code; const char* name; } kNames[] = {
        {EGL_SUCCESS, "EGL_SUCCESS"},
        {EGL_NOT_INITIALIZED, "EGL_NOT_INITIALIZED"},
        {EGL_BAD_ACCESS, "EGL_BAD_ACCESS"},
        {EGL_BAD_ALLOC, "EGL_BAD_ALLOC"},
        {EGL_BAD_ATTRIBUTE, "EGL_BAD_ATTRIBUTE"},
        {EGL_BAD_CONFIG, "EGL_BAD_CONFIG"},
        {EGL_BAD_CONTEXT, "EGL_BAD_CONTEXT"},
        {EGL_BAD_CURRENT_SURFACE, "EGL_BAD_CURRENT_SURFACE"},
        {EGL_BAD_DISPLAY, "EGL_BAD_DISPLAY"},
        {EGL_BAD_MATCH, "EGL_BAD_MATCH"},
        {EGL_BAD_NATIVE_PIXMAP, "EGL_BAD_NATIVE_PIXMAP"},
        {EGL_BAD_NATIVE_WINDOW, "EGL_BAD_NATIVE_WINDOW"},
        {EGL_BAD_PARAMETER, "EGL_BAD_PARAMETER"},
        {EGL_BAD_SURFACE, "EGL_BAD_SURFACE"},
        {EGL_CONTEXT_LOST, "EGL_CONTEXT_LOST"},
    };
    for (const auto& entry : kNames)
        if (entry.code == error)
            return entry.name;
    char text[32];
    // At least four digits, zero padded: an unlisted code 0x12 gives "EGL error 0x0012". The
    // longest text, with eight digits, takes 21 bytes with its terminator and fits.
    std::snprintf(text, sizeof text, "EGL error 0x%04X", static_cast<unsigned>(error));
    return text;
}

std::unique_ptr<HeadlessContextGLES> HeadlessContextGLES::Create(int majorVersion, std::string& error,
                                                                 const HeadlessContextGLES* share)
{
    if (majorVersion != 2 && majorVersion != 3)
    {
        error = "OpenGL ES " + std::to_string(majorVersion) + " is not a version this engine renders with";
        return nullptr;
    }
    EGLDisplay display = SurfacelessDisplay(error);
    if (display == EGL_NO_DISPLAY)
        return nullptr;
    // The bound API is per-thread state and decides what kind of context eglCreateContext makes,
    // so it is set before each creation.
    if (!eglBindAPI(EGL_OPENGL_ES_API))
    {
        error = Failure("eglBindAPI(EGL_OPENGL_ES_API) failed");
        return nullptr;
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, majorVersion, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // Created without a config, since the context never draws to an EGL surface; its targets are
    // framebuffer objects with formats of their own.
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, share ? share->m_Context : EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT)
    {
        error = Failure(("no OpenGL ES " + std::to_string(majorVersion) + ".0 context").c_str());
        return nullptr;
    }
    // The object owns the context from here on, so a failing MakeCurrent below destroys it on
    // return. On success the new context stays current, in place of the one the thread had.
    std::unique_ptr<HeadlessContextGLES> result(new HeadlessContextGLES(display, context, majorVersion));
    if (!result->MakeCurrent(error))
        return nullptr;
    error.clear();
    return result;
}

HeadlessContextGLES::HeadlessContextGLES(void* display, void* context, int majorVersion)
    : m_Display(display), m_Context(context), m_MajorVersion(majorVersion)
{
}

HeadlessContextGLES::~HeadlessContextGLES()
{
    // EGL puts off destroying a context that is still current, so it is released from this thread
    // first.
    if (eglGetCurrentContext() == m_Context)
        ClearCurrent();
    eglDestroyContext(m_Display, m_Context);
}

bool HeadlessContextGLES::MakeCurrent(std::string& error)
{
    if (eglMakeCurrent(m_Display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_Context))
        return true;
    error = Failure("eglMakeCurrent failed");
    return false;
}

bool HeadlessContextGLES::IsCurrent() const { return eglGetCurrentContext() == m_Context; }

void* HeadlessContextGLES::CurrentHandle()
{
    EGLContext context = eglGetCurrentContext();
    return context == EGL_NO_CONTEXT ? nullptr : context;
}

void HeadlessContextGLES::MakeHandleCurrent(void* handle)
{
    if (!handle)
    {
        ClearCurrent();
        return;
    }
    std::string error;
    // A handle carries no display, so it must come from a context of the surfaceless display. A
    // failure here is not reported; IsCurrent or CurrentHandle shows the outcome.
    EGLDisplay display = SurfacelessDisplay(error);
    if (display != EGL_NO_DISPLAY)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(handle));
}

void HeadlessContextGLES::ClearCurrent()
{
    EGLDisplay display = eglGetCurrentDisplay();
    // Without a current context there is no current display either, and nothing to release.
    if (display != EGL_NO_DISPLAY)
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}
