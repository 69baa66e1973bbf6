#include "Runtime/Terrain/TerrainClasses.h"

#include "Runtime/Terrain/TerrainData.h"

std::vector<ClassImplementation> GetTerrainClassImplementations() { return {MakeClassImplementation<TerrainData>()}; }

void RegisterTerrainClasses()
{
    for (const ClassImplementation& implementation : GetTerrainClassImplementations())
        RegisterClassImplementation(implementation);
}
