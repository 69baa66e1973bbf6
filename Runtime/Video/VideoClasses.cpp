#include "Runtime/Video/VideoClasses.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Video/VideoTextureList.h"
#include "Runtime/Video/WebCamTexture.h"

// The video textures' list lives as long as their class is started.
std::vector<ClassImplementation> GetVideoClassImplementations()
{
    return {MakeClassImplementation<WebCamTexture>(&CreateVideoTextureList, nullptr, &DestroyVideoTextureList)};
}
