/*
 * Hands registration two classes; only the sprite renderer brings start-up and cleanup hooks,
 * which create and release its batch scratch and animation bindings.
 */
#include "Runtime/Renderers/Sprites/SpriteRendererClasses.h"

#include "Runtime/Renderers/Sprites/Pipeline.h"
#include "Runtime/Renderers/Sprites/SpriteRenderer.h"

std::vector<ClassImplementation> GetSpriteRendererClassImplementations()
{
    return {MakeClassImplementation<Pipeline>(),
            MakeClassImplementation<SpriteRenderer>(&SpriteRenderer::InitializeClass, nullptr,
                                                    &SpriteRenderer::CleanupClass)};
}
