#include "Runtime/Terrain/TerrainClasses.h"

#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainManager.h"

// The terrain data class starts and stops the module's terrain manager.
std::vector<ClassImplementation> GetTerrainClassImplementations()
{
    return {MakeClassImplementation<TerrainData>(&CreateTerrainManager, nullptr, &DestroyTerrainManager)};
}

void RegisterTerrainClasses()
{
    for (const ClassImplementation& implementation : GetTerrainClassImplementations())
        RegisterClassImplementation(implementation);
}
