#include "Runtime/Navigation/NavigationClasses.h"

#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshSettings.h"

std::vector<ClassImplementation> GetNavigationClassImplementations()
{
    return {
        MakeClassImplementation<NavMeshLayers>(),
        MakeClassImplementation<NavMesh>(),
        MakeClassImplementation<NavMeshSettings>(),
    };
}

void RegisterNavigationClasses()
{
    for (const ClassImplementation& implementation : GetNavigationClassImplementations())
        RegisterClassImplementation(implementation);
}
