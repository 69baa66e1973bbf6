/*
 * Keeps an agent's path as an array of polygons from the one under its position to the one under
 * its target, and repairs it in place as either end moves. setCorridor or reset fills the path
 * after init has allocated it; findCorners turns it into steering points. Movement and shortcut
 * methods get a list of visited polygons from the query and splice it in with the merge functions,
 * which clip the result to maxPath. A failed surface move clears the valid flag and leaves the
 * path as it was.
 */
#include "Runtime/Navigation/Core/NavCorridor.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMemory.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
// The last polygon of the path (scanning from its end) that occurs in
// visited, with its earliest position there; false when none does.
bool CorridorFindFromEnd(const dtPolyRef* path, int count, const dtPolyRef* visited, int visitedCount, int& inPath,
                         int& inVisited)
{
    // Scanning from the end finds the match furthest along the path, so the merge drops as much of
    // the old front as it can.
    for (int i = count - 1; i >= 0; --i)
        for (int j = 0; j < visitedCount; ++j)
            if (path[i] == visited[j])
            {
                inPath = i, inVisited = j;
                return true;
            }
    return false;
}

// Moves path[from..count) to start at `to`, keeping at most maxPath in all.
int CorridorShiftTail(dtPolyRef* path, int count, int maxPath, int from, int to)
{
    int size = std::max(0, count - from);
    // Whatever doesn't fit is cut from the far end. With count 5, from 2 and to 3, a maxPath of 8
    // keeps all three entries and returns 6, while a maxPath of 5 keeps two and returns 5.
    size = std::min(size, std::max(0, maxPath - to));
    if (size > 0)
        std::memmove(path + to, path + from, sizeof(dtPolyRef) * size_t(size));
    return std::min(to, maxPath) + size;
}
} // namespace

int mergeStartMoved(dtPolyRef* path, int count, int maxPath, const dtPolyRef* visited, int visitedCount)
{
    int inPath, inVisited;
    if (!CorridorFindFromEnd(path, count, visited, visitedCount, inPath, inVisited))
        return count;
    // The visited polygons go in backwards, since the agent now stands on the last one. Path A B C
    // with visited A B D matches at B: req is 2, C moves to index 2 and the path becomes D B C.
    const int req = visitedCount - inVisited;
    // The tail has to move before the front is written, or the new entries could overwrite it.
    const int total = CorridorShiftTail(path, count, maxPath, inPath + 1, req);
    for (int i = 0; i < req && i < maxPath; ++i)
        path[i] = visited[visitedCount - 1 - i];
    return total;
}

// Scans from the start, so the path is cut at its earliest polygon that was visited. Path A B C
// with visited C D becomes A B C D; with visited C B E it matches at B and becomes A B E.
int mergeEndMoved(dtPolyRef* path, int count, int maxPath, const dtPolyRef* visited, int visitedCount)
{
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < visitedCount; ++j)
            if (path[i] == visited[j])
            {
                const int keep = i + 1;
                const int add = std::max(0, std::min(visitedCount - (j + 1), maxPath - keep));
                std::memcpy(path + keep, visited + j + 1, sizeof(dtPolyRef) * size_t(add));
                return keep + add;
            }
    return count;
}

int mergeStartShortcut(dtPolyRef* path, int count, int maxPath, const dtPolyRef* visited, int visitedCount)
{
    int inPath, inVisited;
    // A match at visited index 0 has nothing before it to splice in, so the path stays as it is.
    if (!CorridorFindFromEnd(path, count, visited, visitedCount, inPath, inVisited) || inVisited <= 0)
        return count;
    // The shared polygon is kept as the head of the tail, so only those before it are copied, in
    // forward order. Path A B C D E with visited A X D becomes A X D E.
    const int req = inVisited;
    const int total = CorridorShiftTail(path, count, maxPath, inPath, req);
    for (int i = 0; i < req && i < maxPath; ++i)
        path[i] = visited[i];
    return total;
}

float pathLength(const float* pos, int cornerCount, const uint8_t* cornerFlags, const float* corners,
                 const dtCorridor& corridor)
{
    const float infinity = std::numeric_limits<float>::infinity();
    if (cornerCount > 0)
    {
        // When the last corner isn't the end of the path, the corners cover only part of the way
        // and the length is unknown; infinity makes it compare as longer than any finite one.
        if (!(cornerFlags[cornerCount - 1] & kDtStraightPathEnd))
            return infinity;
        float length = dtDist(pos, corners);
        for (int i = 1; i < cornerCount; ++i)
            length += dtDist(&corners[(i - 1) * 3], &corners[i * 3]);
        return length;
    }
    // Without corners the straight distance is only valid inside a single polygon.
    return corridor.pathCount == 1 ? dtDist(pos, corridor.target) : infinity;
}

bool dtCorridor::init(const dtNavMesh* mesh, int maxPathCount)
{
    RUVOV_ASSERT(mesh != nullptr && maxPathCount > 0);
    // Frees an earlier path first, so init can be called again. If the allocation then fails,
    // maxPath stays 0.
    release();
    navMesh = mesh;
    path = static_cast<dtPolyRef*>(navAlloc(sizeof(dtPolyRef) * size_t(maxPathCount)));
    if (path == nullptr)
        return false;
    maxPath = maxPathCount;
    pathCount = 0;
    flags = kValid;
    meshVersion = mesh->version();
    return true;
}

dtCorridor::dtCorridor(dtCorridor&& other) noexcept
    : navMesh(other.navMesh), path(other.path), pathCount(other.pathCount), maxPath(other.maxPath),
      flags(other.flags), meshVersion(other.meshVersion)
{
    dtCopy(position, other.position);
    dtCopy(target, other.target);
    // The array now belongs to this corridor; clearing the pointer keeps the other one from
    // freeing it too.
    other.path = nullptr;
    other.pathCount = other.maxPath = 0;
}

void dtCorridor::release()
{
    navFree(path);
    path = nullptr;
    pathCount = maxPath = 0;
}

void dtCorridor::reset(dtPolyRef ref, const float* pos)
{
    RUVOV_ASSERT(maxPath > 0);
    path[0] = ref;
    pathCount = 1;
    dtCopy(position, pos);
    dtCopy(target, pos);
    flags = kValid;
    meshVersion = navMesh->version();
}

void dtCorridor::collapseToTarget()
{
    dtCopy(position, target);
    if (pathCount > 0)
    {
        // The target lies on the last polygon, so that one becomes the whole path.
        path[0] = path[pathCount - 1];
        pathCount = 1;
    }
}

void dtCorridor::setCorridor(const float* targetPos, const dtPolyRef* polys, int count, bool partial,
                             const dtNavMeshQuery* query)
{
    // A longer path loses its far end, and the height below is then looked up on the last polygon
    // that was kept.
    count = std::clamp(count, 0, maxPath);
    std::memcpy(path, polys, sizeof(dtPolyRef) * size_t(count));
    pathCount = count;
    dtCopy(target, targetPos);
    flags = uint8_t((count > 0 ? kValid : 0) | (partial ? kPartial : 0));
    if (count > 0)
    {
        float h = target[1];
        // The target's height is replaced only when the lookup succeeds; x and z stay as given.
        if (!dtStatusFailed(query->getPolyHeightByRef(path[count - 1], target, &h)))
            target[1] = h;
    }
}

dtStatusCode dtCorridor::findCorners(float* corners, uint8_t* cornerFlags, dtPolyRef* cornerPolys, int* count,
                                     int maxCorners, const dtNavMeshQuery* query) const
{
    // The flags are optional in some path queries but needed here, because the trimming below
    // reads them.
    RUVOV_ASSERT(cornerFlags != nullptr);
    *count = 0;
    int n = 0;
    const dtStatusCode straight =
        query->buildStraightPath(position, target, path, pathCount, corners, cornerFlags, cornerPolys, &n, maxCorners);
    if (n == 0)
        return kDtSuccess;
    int first = 0;
    // Corners within 0.01 of the agent in the x-z plane give no direction to steer in and are
    // dropped. An off-mesh connection is kept even at that distance, since it still has to be
    // crossed.
    while (first < n && !(cornerFlags[first] & kDtStraightPathOffMesh) &&
           dtDistSq2D(&corners[first * 3], position) <= 1e-4f)
        ++first;
    n -= first;
    std::memmove(corners, corners + first * 3, sizeof(float) * 3 * size_t(n));
    std::memmove(cornerFlags, cornerFlags + first, size_t(n));
    if (cornerPolys)
        std::memmove(cornerPolys, cornerPolys + first, sizeof(dtPolyRef) * size_t(n));
    for (int i = 0; i < n; ++i)
        if (cornerFlags[i] & kDtStraightPathOffMesh)
        {
            // Corners beyond a connection matter only after it has been crossed, so the list ends
            // with it.
            n = i + 1;
            break;
        }
    *count = n;
    // Of the straight path's status, only the partial bit is passed on.
    return kDtSuccess | (straight & kDtPartialResult);
}

void dtCorridor::movePosition(const float* pos, dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    // Only x and z are compared, so a change in height alone does nothing.
    if (pathCount == 0 || (pos[0] == position[0] && pos[2] == position[2]))
        return;
    constexpr int kMaxVisited = 16;
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    float result[3];
    if (dtStatusFailed(
            query->slideAlongSurface(path[0], position, pos, filter, result, visited, &visitedCount, kMaxVisited)))
    {
        setValid(false);
        return;
    }
    // Merging comes before the height lookup because path[0] must already be the polygon the agent
    // has moved to.
    pathCount = mergeStartMoved(path, pathCount, maxPath, visited, visitedCount);
    float h = position[1];
    if (!dtStatusFailed(query->getPolyHeightByRef(path[0], result, &h)))
        result[1] = h;
    else
        result[1] = position[1];
    dtCopy(position, result);
}

void dtCorridor::moveTargetPosition(const float* pos, dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (pathCount == 0)
        return;
    constexpr int kMaxVisited = 16;
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    float result[3];
    if (dtStatusFailed(query->slideAlongSurface(path[pathCount - 1], target, pos, filter, result, visited,
                                                &visitedCount, kMaxVisited)))
    {
        setValid(false);
        return;
    }
    // Here the end of the path grows or shrinks, and the height is then read from the new last
    // polygon.
    pathCount = mergeEndMoved(path, pathCount, maxPath, visited, visitedCount);
    float h = target[1];
    if (!dtStatusFailed(query->getPolyHeightByRef(path[pathCount - 1], result, &h)))
        result[1] = h;
    else
        result[1] = target[1];
    dtCopy(target, result);
}

void dtCorridor::optimizeVisibility(const float* next, dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    if (pathCount == 0)
        return;
    constexpr int kMaxVisited = 32;
    dtPolyRef visited[kMaxVisited];
    int visitedCount = 0;
    float t = 0.0f, hit[3], normal[3];
    query->castRay(path[0], position, next, filter, &t, hit, normal, visited, &visitedCount, kMaxVisited);
    // The ray must have all but reached `next`, and more than the starting polygon must have been
    // crossed; otherwise the visited list is no replacement for the path.
    if (visitedCount > 1 && t > 0.99f)
        pathCount = mergeStartShortcut(path, pathCount, maxPath, visited, visitedCount);
}

bool dtCorridor::optimizeTopology(dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    // With one or two polygons there is nothing in between to shorten.
    if (pathCount < 3)
        return false;
    // The small budget bounds the cost of a call. The search needn't reach the target: the partial
    // finish is given the current path, and the merge joins the result to it.
    constexpr int kMaxIterations = 8;
    constexpr int kMaxResult = 8;
    dtStatusCode status = query->beginPathSearch(path[0], path[pathCount - 1], position, target, filter);
    if (dtStatusInProgress(status))
        status = query->continuePathSearch(kMaxIterations, nullptr);
    if (!dtStatusSucceeded(status))
        return false;
    dtPolyRef result[kMaxResult];
    int count = 0;
    status = query->finishPathSearchPartial(path, pathCount, result, &count, kMaxResult);
    if (!dtStatusSucceeded(status) || count <= 0)
        return false;
    // If the result shares no later polygon with the path, the merge changes nothing and the
    // method still returns true.
    pathCount = mergeStartShortcut(path, pathCount, maxPath, result, count);
    return true;
}

bool dtCorridor::moveOverOffMeshConnection(dtPolyRef connection, float* start, float* end,
                                           const dtNavMeshQuery* query)
{
    int at = 0;
    while (at < pathCount - 1 && path[at] != connection)
        ++at;
    // The connection is missing or is the last polygon, so there is nothing to land on and the
    // path is left alone.
    if (at >= pathCount - 1)
        return false;
    // Read before the shift overwrites it; 0 means the connection was first. For path A B L C with
    // connection L, previous is B and the path becomes just C.
    const dtPolyRef previous = at > 0 ? path[at - 1] : 0;
    pathCount = CorridorShiftTail(path, pathCount, maxPath, at + 1, 0);
    if (dtStatusFailed(query->navMesh()->getOffMeshEndPoints(previous, connection, start, end)))
        return false;
    dtCopy(position, end);
    return true;
}
