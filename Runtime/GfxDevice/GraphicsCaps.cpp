/*
 * Sets the conservative start values of the capability record, decides whether the light pre-pass
 * can run, and answers extension queries. The extension text is cached in the graphics services,
 * where QueryGLExtension fills it on demand and ForgetGLExtensions empties it.
 */
#include "Runtime/GfxDevice/GraphicsCaps.h"

#include "Platform/Application/SystemInfo.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/GfxDevice/GraphicsServices.h"

#include <cstring>

namespace
{
enum
{
    kRenderTextureDepth = 1,
    kRenderTextureDefault = 7,
    kRenderTextureDefaultHDR = 9,
};

GLExtensionList& Extensions() { return GetGraphicsServices().glExtensions; }
} // namespace

GraphicsCaps::GraphicsCaps()
{
    // Formats 15 and up stay false from the header's initialisers until a back end enables them.
    for (int format = 0; format <= 14; ++format)
        supportsTextureFormat[format] = true;
    supportsRenderTextureFormat[kRenderTextureDefault] = true;
    supportsRenderTextureFormat[kRenderTextureDefaultHDR] = true;
}

std::string GraphicsCaps::CheckGPUSupported() const
{
    return std::string();
}

bool IsDeferredLightingSupported(const GraphicsCaps& caps, int physicalMemoryMB)
{
    // A size of 0 skips the memory test: 0 and 450 pass, 449 fails.
    return caps.shaderCaps >= 30 && caps.hasRenderToTexture && caps.supportsRenderTextureFormat[kRenderTextureDepth] &&
           caps.hasRenderTargetStencil && caps.hasTwoSidedStencil && (physicalMemoryMB == 0 || physicalMemoryMB >= 450);
}

void GraphicsCaps::InitDeferredLightingSupport()
{
    hasDeferredLighting = IsDeferredLightingSupported(*this, SystemInfo::GetPhysicalMemoryMB());
}

// GetGraphicsCaps: GraphicsServices.cpp.

bool QueryGLExtension(const char* name)
{
    GLExtensionList& cache = Extensions();
    if (!cache.fetched)
    {
        const GLubyte* list = gGL->GetString(GL_EXTENSIONS);
        // Leaves fetched false, so the next query asks the driver again.
        if (!list)
            return false;
        cache.list = reinterpret_cast<const char*>(list);
        cache.fetched = true;
    }
    return FindExtensionName(cache.list.c_str(), name);
}

void ForgetGLExtensions()
{
    Extensions() = GLExtensionList();
}

bool FindExtensionName(const char* list, const char* name)
{
    if (!list || !name || !*name || std::strchr(name, ' '))
        return false;
    const size_t length = std::strlen(name);
    // A hit inside a longer name must not end the search: for GL_foo in "GL_foo_bar GL_foo", the
    // first hit is followed by '_' and the second one matches.
    for (const char* found = std::strstr(list, name); found; found = std::strstr(found + 1, name))
    {
        bool startsWord = found == list || found[-1] == ' ';
        bool endsWord = found[length] == '\0' || found[length] == ' ';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}
