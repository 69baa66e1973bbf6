#include "Runtime/Video/VideoClasses.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Video/WebCamTexture.h"

std::vector<ClassImplementation> GetVideoClassImplementations() { return {MakeClassImplementation<WebCamTexture>()}; }
