#pragma once
// The stand-in's own OpenGL ES 3.0 context, on which framework objects keep
// their pixels and passes run. Created with the first device and kept for
// the process. A scope makes it current and restores the caller's context,
// so the engine's own GL devices never see it; scopes opened inside it on
// the same thread reuse it. Work that makes many framework calls in a row
// (a mip chain's uploads) may hold one scope around them.
#include "Platform/GLES/GLESDispatch.h"

#include <string>

// True when the context exists or could be created (the reason otherwise).
bool EnsureMetalGLContext(std::string& error);

class MetalGLScope
{
public:
    MetalGLScope();
    ~MetalGLScope();
    MetalGLScope(const MetalGLScope&) = delete;
    MetalGLScope& operator=(const MetalGLScope&) = delete;
    // False when there is no stand-in context: callers then skip GL work.
    explicit operator bool() const { return m_Active; }
    // The GL entry points (always the library's, never a test's fake).
    const GLESDispatch& gl() const { return *m_GL; }

private:
    void* m_Previous = nullptr;
    const GLESDispatch* m_GL;
    bool m_Active = false;
    bool m_Nested = false; // inside another active scope of this thread
};
