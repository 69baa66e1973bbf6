/*
 * Answers script queries against the level's NavMesh: nearest point, ray along the surface, path
 * between two points, and layer lookups. The three spatial queries share one course: reset the
 * result, fetch the query and test the input, build a filter from the mask, snap points to
 * polygons, then search and fill the result. Registration at the end also brings in the component
 * natives.
 */
#include "Runtime/ScriptBindings/Navigation/NavigationBindings.h"

#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshSettings.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "ScriptAPI/Navigation/NavMesh.h"

#include <cmath>
#include <limits>

namespace
{
namespace S = DivivUvozev;

// These size the stack buffers and are also passed to the query as their capacity, so array and
// limit change together.
constexpr int kPathPolygons = 256;
constexpr int kPathCorners = 256;
constexpr int kSearchIterations = 65535;
// How far above and below a path's ends their polygons are looked for.
constexpr float kEndExtents[3] = {1.0f, 2.0f, 1.0f};

// Looked up again for each call, so no query is kept across a change of settings. Null when there
// are no settings or no asset.
dtNavMeshQuery* LevelQuery()
{
    NavMeshSettings* settings = GetNavMeshSettingsPtr();
    const NavMesh* navMesh = settings ? settings->GetNavMeshAsset() : nullptr;
    return navMesh ? navMesh->GetNavMeshQuery() : nullptr;
}

// The layers in the mask at the project's costs.
dtQueryFilter FilterFor(int32_t areaMask)
{
    dtQueryFilter filter;
    filter.includeMask = uint32_t(areaMask);
    // Without layers the filter keeps the costs it was constructed with.
    if (const NavMeshLayers* layers = GetNavMeshLayersPtr())
        for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
            filter.areaCost[i] = layers->GetLayer(i).cost;
    return filter;
}

void ClearHit(S::NavMeshHit& hit, const S::Vector3& at)
{
    // The reset comes before at is read, so at must not refer into hit itself.
    hit = S::NavMeshHit{};
    const float inf = std::numeric_limits<float>::infinity();
    hit.m_Position = at;
    hit.m_Distance = inf;
}

int32_t AreaBitOf(const dtNavMeshQuery& query, dtPolyRef ref)
{
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtStatusFailed(query.navMesh()->resolvePolyRef(ref, &tile, &poly)))
        return 0;
    // Area 3 gives 8, the form the area masks use.
    return int32_t(1u << poly->area());
}

bool Finite(const S::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

dtPolyRef NearestPoly(const dtNavMeshQuery& query, const float* point, const float* extents,
                      const dtQueryFilter& filter, float* nearest)
{
    // A ref of 0 means nothing was found, and callers test it before they read nearest.
    dtPolyRef ref = 0;
    query.findNearestPoly(point, extents, &filter, &ref, nearest);
    return ref;
}

bool SamplePosition(S::Vector3* source, S::NavMeshHit* hit, float maxDistance, int32_t areaMask)
{
    ClearHit(*hit, *source);
    const dtNavMeshQuery* query = LevelQuery();
    // The negated comparison also turns away NaN, which a plain maxDistance < 0 would let through.
    if (query == nullptr || !Finite(*source) || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance))
        return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    const float p[3] = {source->x, source->y, source->z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    float nearest[3];
    const dtPolyRef ref = NearestPoly(*query, p, extents, filter, nearest);
    if (ref == 0)
        return false;
    const float distance = dtDist(p, nearest);
    // The search volume is a box, whose corners lie beyond maxDistance. With a limit of 1, a point
    // offset by 0.8 in x and z is inside the box but about 1.13 away, and is refused.
    if (distance > maxDistance)
        return false;
    hit->m_Position = S::Vector3{nearest[0], nearest[1], nearest[2]};
    hit->m_Normal = S::Vector3{0, 0, 0};
    hit->m_Distance = distance;
    hit->m_Mask = AreaBitOf(*query, ref);
    hit->m_Hit = 1;
    return true;
}

bool Raycast(S::Vector3* source, S::Vector3* target, S::NavMeshHit* hit, int32_t areaMask)
{
    ClearHit(*hit, *source);
    const dtNavMeshQuery* query = LevelQuery();
    if (query == nullptr || !Finite(*source) || !Finite(*target))
        return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    const float start[3] = {source->x, source->y, source->z};
    const float end[3] = {target->x, target->y, target->z};
    float from[3];
    const dtPolyRef startRef = NearestPoly(*query, start, kEndExtents, filter, from);
    if (startRef == 0)
        return false;
    float t = 0.0f, hitPoint[3], normal[3] = {0, 0, 0};
    dtPolyRef visited[kPathPolygons];
    int visitedCount = 0;
    query->castRay(startRef, from, end, &filter, &t, hitPoint, normal, visited, &visitedCount, kPathPolygons);
    const bool blocked = t < 1.0f;
    float stop[3];
    // The ray starts at the snapped point: from x 0 to x 10 with t 0.25 it stops at 2.5.
    // Unblocked, it ends at the target.
    dtLerp(stop, from, end, blocked ? t : 1.0f);
    if (visitedCount > 0)
    {
        // The straight line ignores the surface's height, so y is taken from the last polygon
        // visited, or kept if that fails.
        float h = stop[1];
        if (!dtStatusFailed(query->getPolyHeightByRef(visited[visitedCount - 1], stop, &h)))
            stop[1] = h;
    }
    hit->m_Position = S::Vector3{stop[0], stop[1], stop[2]};
    hit->m_Normal = S::Vector3{normal[0], normal[1], normal[2]};
    // Measured from the snapped start, not from source, and after the height is corrected.
    hit->m_Distance = dtDist(from, stop);
    hit->m_Mask = visitedCount > 0 ? AreaBitOf(*query, visited[visitedCount - 1]) : 0;
    hit->m_Hit = blocked ? 1 : 0;
    return blocked;
}

bool CalculatePath(S::Vector3* source, S::Vector3* target, int32_t areaMask, S::NavMeshPath* path)
{
    // Set first, so every early return leaves the path marked invalid.
    path->m_Status = S::NavMeshPathStatus::PathInvalid;
    dtNavMeshQuery* query = LevelQuery();
    if (query == nullptr || !Finite(*source) || !Finite(*target))
        return false;
    const dtQueryFilter filter = FilterFor(areaMask);
    const float start[3] = {source->x, source->y, source->z};
    const float end[3] = {target->x, target->y, target->z};
    float from[3], to[3];
    const dtPolyRef startRef = NearestPoly(*query, start, kEndExtents, filter, from);
    const dtPolyRef endRef = NearestPoly(*query, end, kEndExtents, filter, to);
    if (startRef == 0 || endRef == 0)
        return false;
    // The search state lives in the query between begin, continue and finish, so they run in this
    // order on one query.
    dtStatusCode status = query->beginPathSearch(startRef, endRef, from, to, &filter);
    if (dtStatusInProgress(status))
        status = query->continuePathSearch(kSearchIterations, nullptr);
    dtPolyRef polys[kPathPolygons];
    int polyCount = 0;
    status = query->finishPathSearch(polys, &polyCount, kPathPolygons);
    if (dtStatusFailed(status) || polyCount == 0)
        return false;
    // A path that stops short ends at the closest point of its last polygon.
    const bool partial = (status & kDtPartialResult) != 0 || polys[polyCount - 1] != endRef;
    // Moves the end onto the last polygon reached; otherwise the corners would aim at a point
    // outside the corridor.
    if (polys[polyCount - 1] != endRef)
        query->closestPointOnPolyByRef(polys[polyCount - 1], end, to);
    float corners[kPathCorners * 3];
    uint8_t flags[kPathCorners];
    dtPolyRef cornerPolys[kPathCorners];
    int cornerCount = 0;
    query->buildStraightPath(from, to, polys, polyCount, corners, flags, cornerPolys, &cornerCount, kPathCorners);
    if (cornerCount == 0)
        return false;
    path->m_Corners = System::ArrayOf<S::Vector3>::New(size_t(cornerCount));
    // Corners are packed as x, y, z: corner 1 starts at index 3.
    for (int i = 0; i < cornerCount; ++i)
        path->m_Corners.begin()[i] = S::Vector3{corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]};
    path->m_Status = partial ? S::NavMeshPathStatus::PathPartial : S::NavMeshPathStatus::PathComplete;
    return true;
}

float GetLayerCost(int32_t layer)
{
    const NavMeshLayers* layers = GetNavMeshLayersPtr();
    return layers ? layers->GetLayerCost(unsigned(layer)) : 0.0f;
}

int32_t GetNavMeshLayerFromName(System::String* name)
{
    const NavMeshLayers* layers = GetNavMeshLayersPtr();
    // A null name or absent layers gives -1, as 0 is itself a layer index.
    return layers && name ? layers->GetNavMeshLayerFromName(ScriptingStringArgument{name}.ToUTF8()) : -1;
}
} // namespace

void RegisterNavigationBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.NavMesh::INTERNAL_CALL_SamplePosition", &SamplePosition},
        {"DivivUvozev.NavMesh::INTERNAL_CALL_Raycast", &Raycast},
        {"DivivUvozev.NavMesh::INTERNAL_CALL_CalculatePathInternal", &CalculatePath},
        {"DivivUvozev.NavMesh::GetLayerCost", &GetLayerCost},
        {"DivivUvozev.NavMesh::GetNavMeshLayerFromName", &GetNavMeshLayerFromName},
    };
    RegisterInternalCalls(calls);
    RegisterNavMeshComponentBindings();
}

void InstallNavigationBindings()
{
    // Only addresses are passed here; registration itself does not run in this function.
    AddInternalCallArea({&RegisterNavigationBindings, &DivivUvozev::CheckNavigationInternalCalls});
}
