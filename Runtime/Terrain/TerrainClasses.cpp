#include "Runtime/Terrain/TerrainClasses.h"

#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/Terrain/Tree.h"

// The terrain data class starts and stops the module's terrain manager;
// the tree component and the terrain collider follow it.
std::vector<ClassImplementation> GetTerrainClassImplementations()
{
    return {MakeClassImplementation<TerrainData>(&CreateTerrainManager, nullptr, &DestroyTerrainManager),
            MakeClassImplementation<Tree>(&Tree::InitializeClass),
            MakeClassImplementation<TerrainCollider>(&TerrainCollider::InitializeClass)};
}

void RegisterTerrainClasses()
{
    for (const ClassImplementation& implementation : GetTerrainClassImplementations())
        RegisterClassImplementation(implementation);
}
