/*
 * Lists the navigation classes with their class callbacks and registers them one by one in list
 * order.
 */
#include "Runtime/Navigation/NavigationClasses.h"

#include "Runtime/Navigation/NavMesh.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/Navigation/OffMeshLink.h"

std::vector<ClassImplementation> GetNavigationClassImplementations()
{
    // Classes with class-wide state pass an initialize and a cleanup callback; the NavMeshSettings
    // pair creates and destroys the navigation manager. A new class has to be added here, or
    // RegisterNavigationClasses will not register it.
    return {
        MakeClassImplementation<NavMeshLayers>(),
        MakeClassImplementation<NavMesh>(),
        MakeClassImplementation<NavMeshAgent>(&NavMeshAgent::InitializeClass, nullptr, &NavMeshAgent::CleanupClass),
        MakeClassImplementation<NavMeshSettings>(&NavMeshSettings::InitializeClass, nullptr,
                                                 &NavMeshSettings::CleanupClass),
        MakeClassImplementation<OffMeshLink>(),
        MakeClassImplementation<NavMeshObstacle>(&NavMeshObstacle::InitializeClass, nullptr,
                                                 &NavMeshObstacle::CleanupClass),
    };
}

void RegisterNavigationClasses()
{
    for (const ClassImplementation& implementation : GetNavigationClassImplementations())
        RegisterClassImplementation(implementation);
}
