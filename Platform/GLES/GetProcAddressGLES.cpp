#include "Platform/GLES/GetProcAddressGLES.h"

#include <EGL/egl.h>
#include <dlfcn.h>
#include <mutex>

void* GetProcAddressGLES(const char* name)
{
    if (!name || !*name)
        return nullptr;
    static void* image = nullptr;
    static std::once_flag opened;
    std::call_once(opened, [] { image = dlopen(nullptr, RTLD_LAZY | RTLD_LOCAL); });
    if (image)
        if (void* found = dlsym(image, name))
            return found;
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}
