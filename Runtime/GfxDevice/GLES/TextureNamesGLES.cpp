/*
 * Looks up the GL name recorded for a texture ID, and generates and records one when there is
 * none.
 */
#include "Runtime/GfxDevice/GLES/TextureNamesGLES.h"

#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/GfxDevice/TextureIDMap.h"

GLuint EnsureTextureNameGLES(TextureID texture)
{
    GLuint name = static_cast<GLuint>(TextureIDMap::Query(texture));
    if (!name)
    {
        gGL->GenTextures(1, &name);
        TextureIDMap::Set(texture, name);
    }
    return name;
}
