/*
 * Builds the module's class list in one place; registration walks that same list, so a class added
 * to it is registered as well.
 */
#include "Runtime/Graphics/Lightmaps/LightmapClasses.h"

#include "Runtime/Graphics/Lightmaps/LightProbeGroup.h"
#include "Runtime/Graphics/Lightmaps/LightmapSettings.h"

std::vector<ClassImplementation> GetLightmapClassImplementations()
{
    return {MakeClassImplementation<LightmapSettings>(), MakeClassImplementation<LightProbeGroup>()};
}

void RegisterLightmapClasses()
{
    for (const ClassImplementation& implementation : GetLightmapClassImplementations())
        RegisterClassImplementation(implementation);
}
