#pragma once
// Ground heights for navigation queries: the closest of the polygon's height
// mesh (its detail triangles) and the terrains the mesh was baked over.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"

#include <vector>

// One terrain a mesh was baked over.
struct HeightmapData
{
    Vector3f position{0.0f, 0.0f, 0.0f};
    PPtr<Object> terrainData;

    static const char* GetTypeString() { return "HeightmapData"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(position, "position", 0x200000);
        transfer.Transfer(terrainData, "terrainData");
    }
};

class HeightMeshQuery : public dtHeightQuery
{
public:
    // Both are kept; the heightmaps belong to the asset that owns the query.
    void Init(const std::vector<HeightmapData>* heightmaps, float verticalRange);
    // Success with the height, or failure with the point's own y.
    dtStatusCode getHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* point,
                           float* height) const override;

private:
    bool HeightMeshSample(const dtMeshTile* tile, const dtPolygon* poly, const float* probe, float& height) const;
    bool TerrainSample(const float* probe, float& height) const;

    const std::vector<HeightmapData>* m_Heightmaps = nullptr;
    float m_VerticalRange = 0.0f;
};
