#include "Runtime/Graphics/TextureClasses.h"

#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/SparseTexture.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Texture3D.h"

std::vector<ClassImplementation> GetTextureClassImplementations()
{
    return {MakeClassImplementation<Texture2D>(), MakeClassImplementation<RenderTexture>(),
            MakeClassImplementation<Texture3D>(), MakeClassImplementation<SparseTexture>(),
            MakeClassImplementation<Cubemap>()};
}
