/*
 * Answers height queries by lifting the query point and taking the surface nearest to that lifted
 * probe. getHeight builds the probe and hands it to two samplers, one over the polygon's detail
 * triangles and one over the terrains; each keeps its own nearest hit, and getHeight then picks
 * between the two. Init has to run first, because without heightmaps the terrain side finds
 * nothing and the lift is zero.
 */
#include "Runtime/Navigation/HeightMeshQuery.h"

#include "Runtime/Interfaces/ITerrainManager.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Navigation/Core/NavGeometry.h"

#include <cmath>

void HeightMeshQuery::Init(const std::vector<HeightmapData>* heightmaps, float verticalRange)
{
    m_Heightmaps = heightmaps;
    m_VerticalRange = verticalRange;
}

bool HeightMeshQuery::HeightMeshSample(const dtMeshTile* tile, const dtPolygon* poly, const float* probe,
                                       float& height) const
{
    if (tile == nullptr || poly == nullptr || tile->header == nullptr)
        return false;
    // The polygon's index comes from pointer subtraction, so poly must point into this tile's own
    // array. An index without a detail mesh counts as no hit.
    const int index = int(poly - tile->polys);
    if (index < 0 || index >= tile->header->detailMeshCount)
        return false;
    const dtDetailSubMesh& sub = tile->detailMeshes[index];
    bool found = false;
    for (int t = 0; t < sub.triCount; ++t)
    {
        const dtDetailTriangle& tri = tile->detailTris[sub.triBase + t];
        float h = 0.0f;
        if (!heightOnTriangle(probe, dtDetailTriVertex(tile, *poly, sub, tri, 0),
                              dtDetailTriVertex(tile, *poly, sub, tri, 1), dtDetailTriVertex(tile, *poly, sub, tri, 2),
                              h))
            continue;
        // The first hit is taken whatever its distance, since height holds no sample until then.
        // On a tie the earlier triangle stays.
        if (!found || std::fabs(h - probe[1]) < std::fabs(height - probe[1]))
            height = h;
        found = true;
    }
    return found;
}

bool HeightMeshQuery::TerrainSample(const float* probe, float& height) const
{
    const ITerrainManager* terrains = GetITerrainManager();
    if (terrains == nullptr || m_Heightmaps == nullptr)
        return false;
    const Vector3f point(probe[0], probe[1], probe[2]);
    bool found = false;
    for (const HeightmapData& heightmap : *m_Heightmaps)
    {
        const Object* data = Object::IDToPointerThreadSafe(heightmap.terrainData.GetInstanceID());
        float h = 0.0f;
        if (data == nullptr || !terrains->GetInterpolatedHeight(data, heightmap.position, point, h))
            continue;
        if (!found || std::fabs(h - probe[1]) < std::fabs(height - probe[1]))
            height = h;
        found = true;
    }
    return found;
}

dtStatusCode HeightMeshQuery::getHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* point,
                                        float* height) const
{
    // With y 1.0 and range 0.5 the probe sits at 1.5, so a surface at 1.4 beats one at 0.8.
    const float probe[3] = {point[0], point[1] + m_VerticalRange, point[2]};
    float meshHeight = 0.0f, terrainHeight = 0.0f;
    const bool onMesh = HeightMeshSample(tile, poly, probe, meshHeight);
    const bool onTerrain = TerrainSample(probe, terrainHeight);
    if (!onMesh && !onTerrain)
    {
        *height = point[1];
        return kDtFailure;
    }
    // An exact tie goes to the terrain.
    if (onMesh && onTerrain)
        *height = std::fabs(meshHeight - probe[1]) < std::fabs(terrainHeight - probe[1]) ? meshHeight : terrainHeight;
    else
        *height = onMesh ? meshHeight : terrainHeight;
    return kDtSuccess;
}
