#include "Runtime/Terrain/TerrainClasses.h"

#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/Tree.h"

// The terrain data class starts and stops the module's terrain manager;
// the tree component follows it.
std::vector<ClassImplementation> GetTerrainClassImplementations()
{
    return {MakeClassImplementation<TerrainData>(&CreateTerrainManager, nullptr, &DestroyTerrainManager),
            MakeClassImplementation<Tree>(&Tree::InitializeClass)};
}

void RegisterTerrainClasses()
{
    for (const ClassImplementation& implementation : GetTerrainClassImplementations())
        RegisterClassImplementation(implementation);
}
