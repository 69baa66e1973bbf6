#include "Runtime/GfxDevice/GLES/ProgramBinaryCacheGLES.h"

#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/StandardFolders.h"
#include "Runtime/GfxDevice/GLES/ExtensionFunctionsGLES.h"

#include <cstring>
#include <string>

namespace
{
bool IsRefusedRenderer()
{
    const GLubyte* text = gGL->GetString(GL_RENDERER);
    const char* renderer = text ? reinterpret_cast<const char*>(text) : "";
    return std::strstr(renderer, "Immersion") || std::strstr(renderer, "GC1000");
}
} // namespace

bool InitProgramBinaryCacheGLES()
{
    // A set-up that turns the cache off leaves no folder of an earlier one.
    std::string& folder = GetExtensionTablesGLES().programBinaryCacheFolder;
    folder.clear();
    if (IsRefusedRenderer())
        return false;
    if (!GetGLESExtensions().GetProgramBinary || !GetGLESExtensions().ProgramBinary)
        return false;
    GLint formats = 0;
    gGL->GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0)
        return false;

    // Without a caches folder the path would name the file-system root.
    const std::string caches = GetTemporaryCachePath();
    if (caches.empty())
        return false;
    const std::string wanted = caches + "/RuvovShaderCache/";
    if (!IsDirectoryCreated(wanted))
        CreateDirectory(wanted);
    // A folder that could not be made, or a file in its place, would make
    // every program store fail later: keep the cache off instead.
    if (!IsDirectoryCreated(wanted))
        return false;
    folder = wanted;
    return true;
}

const char* GetProgramBinaryCacheFolderGLES()
{
    return GetExtensionTablesGLES().programBinaryCacheFolder.c_str();
}
