/*
 * Lists this module's classes for the class table; SpriteRenderer brings callbacks for
 * initialization and cleanup, while Pipeline is listed without any.
 */
#include "Runtime/Graphics/Sprites/Renderers/SpriteRendererClasses.h"

#include "Runtime/Graphics/Sprites/Renderers/Pipeline.h"
#include "Runtime/Graphics/Sprites/Renderers/SpriteRenderer.h"

std::vector<ClassImplementation> GetSpriteRendererClassImplementations()
{
    return {MakeClassImplementation<Pipeline>(),
            MakeClassImplementation<SpriteRenderer>(&SpriteRenderer::InitializeClass, nullptr,
                                                    &SpriteRenderer::CleanupClass)};
}
