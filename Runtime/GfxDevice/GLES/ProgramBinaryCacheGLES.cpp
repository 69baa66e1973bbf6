#include "Runtime/GfxDevice/GLES/ProgramBinaryCacheGLES.h"

#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/StandardFolders.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"

#include <cstring>
#include <string>

namespace
{
std::string& CacheFolder()
{
    static std::string folder;
    return folder;
}

bool IsRefusedRenderer()
{
    const GLubyte* text = gGL->GetString(GL_RENDERER);
    const char* renderer = text ? reinterpret_cast<const char*>(text) : "";
    return std::strstr(renderer, "Immersion") || std::strstr(renderer, "GC1000");
}
} // namespace

bool InitProgramBinaryCacheGLES()
{
    if (IsRefusedRenderer())
        return false;
    if (!gGLESExtensions->GetProgramBinary || !gGLESExtensions->ProgramBinary)
        return false;
    GLint formats = 0;
    gGL->GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0)
        return false;

    // Without a caches folder the path would name the file-system root.
    const std::string caches = GetTemporaryCachePath();
    if (caches.empty())
        return false;
    CacheFolder() = caches + "/RuvovShaderCache/";
    if (!IsDirectoryCreated(CacheFolder()))
        CreateDirectory(CacheFolder());
    // A folder that could not be made, or a file in its place, would make
    // every program store fail later: keep the cache off instead.
    return IsDirectoryCreated(CacheFolder());
}

const char* GetProgramBinaryCacheFolderGLES()
{
    return CacheFolder().c_str();
}
