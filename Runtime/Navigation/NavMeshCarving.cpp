/*
 * Keeps the navigation mesh cut around carving obstacles. Update asks the obstacle of each entry
 * whether it changed, refreshes the entry's world box and passes the changed indices to
 * CarveTiles, which reloads each touched tile from the baked bytes before CarveTile subtracts the
 * overlapping shapes. A removed or refreshed entry leaves its former box in m_DirtyBounds, so the
 * tiles it used to cover are visited too. Obstacles hold their own index into m_Entries, which
 * removal has to keep right.
 */
#include "Runtime/Navigation/NavMeshCarving.h"

#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/NavMeshSettings.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// Turns corners into centre and half size: an axis running from 2 to 6 gives centre 4 and extent
// 2.
AABB CarveBoxToAABB(const Vector3f& min, const Vector3f& max)
{
    AABB box;
    box.m_Center = (min + max) * 0.5f;
    box.m_Extent = (max - min) * 0.5f;
    return box;
}

// The order check has to precede the conversion, because the infinite box of MakeShapeEmpty would
// give a NaN centre there.
bool CarveBoxesOverlap(const Vector3f& minA, const Vector3f& maxA, const Vector3f& minB, const Vector3f& maxB)
{
    // An inverted box (a shape that carves nothing) overlaps nothing.
    if (!(minA.x <= maxA.x && minA.y <= maxA.y && minA.z <= maxA.z))
        return false;
    return IntersectAABBAABB(CarveBoxToAABB(minA, maxA), CarveBoxToAABB(minB, maxB));
}

Vector3f Translation(const Matrix4x4f& m) { return Vector3f(m[12], m[13], m[14]); }

// The shape order of a tile: by translation x, then z, then y, then the
// larger box first, so the result does not depend on registration order.
bool CarveShapeBefore(const CarveEntry& a, const CarveEntry& b)
{
    const Vector3f ta = Translation(a.transform), tb = Translation(b.transform);
    if (ta.x != tb.x)
        return ta.x < tb.x;
    if (ta.z != tb.z)
        return ta.z < tb.z;
    if (ta.y != tb.y)
        return ta.y < tb.y;
    // Shapes equal in position and size count as equivalent, and the stable sort leaves them in
    // entry order.
    return Dot(a.halfExtents, a.halfExtents) > Dot(b.halfExtents, b.halfExtents);
}

// Bounds running from +infinity to -infinity fail the order check in CarveBoxesOverlap, so the
// entry stays registered but matches no tile, even when this box is queued later as an old one.
void MakeShapeEmpty(CarveEntry& entry)
{
    std::memset(entry.transform.m_Data, 0, sizeof(entry.transform.m_Data));
    entry.halfExtents = Vector3f(0.0f, 0.0f, 0.0f);
    const float inf = std::numeric_limits<float>::infinity();
    entry.boundsMin = Vector3f(inf, inf, inf);
    entry.boundsMax = Vector3f(-inf, -inf, -inf);
}
} // namespace

void NavMeshCarving::AddObstacle(NavMeshObstacle& obstacle, int& index)
{
    index = int(m_Entries.size());
    CarveEntry entry;
    std::memset(entry.transform.m_Data, 0, sizeof(entry.transform.m_Data));
    entry.obstacle = &obstacle;
    m_Entries.push_back(entry);
}

void NavMeshCarving::RemoveObstacle(int& index)
{
    if (index < 0 || index >= int(m_Entries.size()))
    {
        index = -1;
        return;
    }
    // Queued before the entry is overwritten, since this box is what tells CarveTiles which tiles
    // to restore.
    m_DirtyBounds.push_back({m_Entries[size_t(index)].boundsMin, m_Entries[size_t(index)].boundsMax});
    const int last = int(m_Entries.size()) - 1;
    if (index != last)
    {
        // The last entry fills the gap: with five entries, removing index 1 moves entry 4 there,
        // and its obstacle must learn the new index.
        m_Entries[size_t(index)] = m_Entries[size_t(last)];
        m_Entries[size_t(index)].obstacle->CarveEntryIndex() = index;
    }
    m_Entries.pop_back();
    index = -1;
}

bool NavMeshCarving::Update()
{
    NavMeshSettings* settings = GetNavMeshSettingsPtr();
    NavMesh* asset = settings ? settings->GetNavMeshAsset() : nullptr;
    dtNavMesh* mesh = asset ? asset->GetNavMesh() : nullptr;
    // Without a mesh nothing is consumed, so change flags and queued boxes wait for a later call.
    if (mesh == nullptr)
        return false;
    std::vector<int> changed;
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        CarveEntry& entry = m_Entries[i];
        if (!entry.obstacle->NeedsCarveUpdate())
            continue;
        // The old box must be saved before the new one replaces it. An obstacle that moved from x
        // 0..1 to x 10..11 gets the tiles at both places rebuilt.
        m_DirtyBounds.push_back({entry.boundsMin, entry.boundsMax});
        if (entry.obstacle->GetCarveShape(entry))
        {
            AABB box;
            box.m_Center = Vector3f(0.0f, 0.0f, 0.0f);
            box.m_Extent = entry.halfExtents;
            AABB world;
            TransformAABBSlow(box, entry.transform, world);
            entry.boundsMin = world.m_Center - world.m_Extent;
            entry.boundsMax = world.m_Center + world.m_Extent;
        }
        else
            MakeShapeEmpty(entry);
        changed.push_back(int(i));
    }
    // Queued boxes alone are reason enough to go on, as after RemoveObstacle.
    if (changed.empty() && m_DirtyBounds.empty())
        return false;
    return CarveTiles(*mesh, asset->m_MeshData, changed);
}

bool NavMeshCarving::CarveTiles(dtNavMesh& mesh, const std::vector<uint8_t>& meshData, const std::vector<int>& changed)
{
    int counted = 0;
    std::vector<CarveEntry> shapes;
    std::vector<Matrix4x4f> transforms;
    std::vector<Vector3f> halfExtents;
    std::vector<CarveBounds> boxes;
    for (int i = 0; i < mesh.tileCount(); ++i)
    {
        const dtMeshTile* tile = mesh.tileAt(i);
        if (tile == nullptr || tile->header == nullptr)
            continue;
        const dtTileHeader& header = *tile->header;
        const float r = header.walkableRadius;
        // The tile's box grows by the walkable radius sideways and upwards but not downwards: with
        // radius 0.5, a tile spanning x 0..10 reacts to shapes from -0.5 to 10.5.
        const Vector3f tileMin(header.bmin[0] - r, header.bmin[1], header.bmin[2] - r);
        const Vector3f tileMax(header.bmax[0] + r, header.bmax[1] + r, header.bmax[2] + r);
        auto overlaps = [&](const Vector3f& min, const Vector3f& max) {
            return CarveBoxesOverlap(min, max, tileMin, tileMax);
        };
        const bool touchedByChange = std::any_of(changed.begin(), changed.end(), [&](int index) {
            return overlaps(m_Entries[size_t(index)].boundsMin, m_Entries[size_t(index)].boundsMax);
        });
        const bool touchedByOld = !touchedByChange && std::any_of(m_DirtyBounds.begin(), m_DirtyBounds.end(),
                                                                  [&](const CarveBounds& b) { return overlaps(b.min, b.max); });
        if (!touchedByChange && !touchedByOld)
            continue;
        shapes.clear();
        // Unchanged shapes are collected as well, because the reload below brings back the uncut
        // tile and with it loses every earlier cut.
        for (const CarveEntry& entry : m_Entries)
            if (overlaps(entry.boundsMin, entry.boundsMax))
                shapes.push_back(entry);
        std::stable_sort(shapes.begin(), shapes.end(), &CarveShapeBefore);
        if (dtStatusFailed(mesh.reloadTile(meshData.data(), int(meshData.size()), i)))
            continue;
        ++counted;
        if (shapes.empty())
            continue;
        transforms.clear();
        halfExtents.clear();
        boxes.clear();
        for (const CarveEntry& shape : shapes)
        {
            transforms.push_back(shape.transform);
            halfExtents.push_back(shape.halfExtents);
            boxes.push_back({shape.boundsMin, shape.boundsMax});
        }
        CarveTile(mesh, *mesh.tileAt(i), int(shapes.size()), transforms.data(), halfExtents.data(), boxes.data());
    }
    m_DirtyBounds.clear();
    return counted > 0;
}
