#pragma once
// An OpenGL ES 2 or 3 context on Mesa's surfaceless EGL display, current
// without any surface: render into framebuffer objects and read back.
// The display is initialised once and kept for the process.
#include <memory>
#include <string>

class HeadlessContextGLES
{
public:
    // Null on failure, with the reason (naming the EGL error) in error. With
    // a share context the new one shares its textures, buffers and programs.
    static std::unique_ptr<HeadlessContextGLES> Create(int majorVersion, std::string& error,
                                                       const HeadlessContextGLES* share = nullptr);
    ~HeadlessContextGLES();
    HeadlessContextGLES(const HeadlessContextGLES&) = delete;
    HeadlessContextGLES& operator=(const HeadlessContextGLES&) = delete;

    int MajorVersion() const { return m_MajorVersion; }
    // Current on the calling thread; false with the EGL error in error.
    bool MakeCurrent(std::string& error);
    bool IsCurrent() const;
    // The calling thread's current context as an opaque handle (null: none),
    // and making such a handle current again (null clears).
    static void* CurrentHandle();
    static void MakeHandleCurrent(void* handle);
    void* Handle() const { return m_Context; }
    // No context current on the calling thread.
    static void ClearCurrent();

private:
    HeadlessContextGLES(void* display, void* context, int majorVersion);
    void* m_Display;
    void* m_Context;
    int m_MajorVersion;
};

// "EGL_BAD_MATCH" and so on; the number in hexadecimal when unknown.
std::string EGLErrorName(int error);
