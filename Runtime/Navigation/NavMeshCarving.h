#pragma once
// The carving state of the level's mesh: one box per carving obstacle and
// the old boxes whose tiles still have to be restored. Each update restores
// the touched tiles from the baked tile set and cuts every overlapping box
// out of them.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"

#include <vector>

class NavMesh;
class NavMeshObstacle;
class dtNavMesh;
struct dtMeshTile;

struct CarveEntry
{
    Matrix4x4f transform;
    Vector3f halfExtents{0.0f, 0.0f, 0.0f};
    Vector3f boundsMin{0.0f, 0.0f, 0.0f};
    Vector3f boundsMax{0.0f, 0.0f, 0.0f};
    NavMeshObstacle* obstacle = nullptr;
};

struct CarveBounds
{
    Vector3f min;
    Vector3f max;
};

class NavMeshCarving
{
public:
    void AddObstacle(NavMeshObstacle& obstacle, int& index);
    void RemoveObstacle(int& index);
    // Whether any tile was restored or re-carved.
    bool Update();
    // Restores and carves the tiles touched by the changed entries (indices)
    // and the queued old boxes, over a mesh loaded from the asset's bytes.
    bool CarveTiles(dtNavMesh& mesh, const std::vector<uint8_t>& meshData, const std::vector<int>& changed);

    const std::vector<CarveEntry>& GetEntries() const { return m_Entries; }
    std::vector<CarveEntry>& GetEntries() { return m_Entries; }
    const std::vector<CarveBounds>& GetDirtyBounds() const { return m_DirtyBounds; }

private:
    std::vector<CarveEntry> m_Entries;
    std::vector<CarveBounds> m_DirtyBounds;
};

// Rebuilds one restored tile with the shapes subtracted from its polygons
// (the shapes are three parallel arrays).
void CarveTile(dtNavMesh& mesh, const dtMeshTile& tile, int shapeCount, const Matrix4x4f* transforms,
               const Vector3f* halfExtents, const CarveBounds* boxes);
