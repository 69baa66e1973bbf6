#include "Platform/GLES/GetProcAddressGLES.h"

#include <EGL/egl.h>
#include <dlfcn.h>

void* GetProcAddressGLES(const char* name)
{
    if (!name || !*name)
        return nullptr;
    // The program's own symbols and its libraries' first, then EGL's lookup.
    if (void* found = dlsym(RTLD_DEFAULT, name))
        return found;
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
