/*
 * Returns a one-entry table that pairs Renderer with its three static start-up and clean-up
 * callbacks.
 */
#include "Runtime/Renderers/RendererClasses.h"

#include "Runtime/Renderers/Renderer.h"

std::vector<ClassImplementation> GetRendererClassImplementations()
{
    return {MakeClassImplementation<Renderer>(&Renderer::InitializeClass, &Renderer::PostInitializeClass,
                                              &Renderer::CleanupClass)};
}
