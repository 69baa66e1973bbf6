/*
 * Keeps the storage and bookkeeping of a crowd on one navigation mesh: slots for members and
 * obstacles, their move requests, and the off-mesh links in use. init comes first and setNavMesh
 * second, because init drops the mesh and its queries and addMember needs a query to find a
 * polygon. A member's index picks its entry in m_members, m_filters and m_traversals, while
 * m_requests and m_activeMembers are packed lists with the same capacity. Targets are stored as
 * requests, one per member, with requestPending set on the member. Growth moves the arrays, so
 * hold no pointer into them across addMember or addObstacle.
 */
#include "Runtime/Navigation/Core/NavCrowd.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace
{
constexpr int kCrowdQueryNodes = 512;
constexpr int kCrowdQueueNodes = 4096;
constexpr int kReplaceRayPolys = 32;

// Moves `count` elements into a new array of `newCount` and default-constructs
// the rest; the old array is destroyed. False (array untouched) without memory.
template <class T>
bool CrowdGrowArray(T*& array, int count, int newCount)
{
    T* grown = static_cast<T*>(navAlloc(sizeof(T) * size_t(newCount)));
    if (grown == nullptr)
        return false;
    for (int i = 0; i < count; ++i)
    {
        // Elements are moved one by one, not copied as bytes, because a dtCrowdMember holds a
        // dtCorridor that owns its path. The move leaves the source empty, so destroying it does
        // not take away the path the new element now holds.
        new (&grown[i]) T(std::move(array[i]));
        array[i].~T();
    }
    for (int i = count; i < newCount; ++i)
        new (&grown[i]) T();
    navFree(array);
    array = grown;
    return true;
}

// count must be the number of constructed elements, which is why purge zeroes the capacities only
// after its calls here. The pointer becomes null, so a second call does nothing.
template <class T>
void CrowdFreeArray(T*& array, int count)
{
    if (array == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        array[i].~T();
    navFree(array);
    array = nullptr;
}

bool CrowdFiniteParams(const dtCrowdMemberParams& p)
{
    return std::isfinite(p.radius) && std::isfinite(p.height) && std::isfinite(p.maxAcceleration) &&
           std::isfinite(p.maxSpeed);
}
} // namespace

// A maxMembers of 0 or less still gives one slot. Obstacles start with as many slots as members,
// and both grow later on demand.
bool dtCrowdSimulation::init(int maxMembers, int pathIterationBudget)
{
    purge();
    m_pathIterationBudget = pathIterationBudget;
    for (dtAvoidanceParams& set : m_avoidanceParams)
        set = dtAvoidanceParams{};
    m_pathBuffer = static_cast<dtPolyRef*>(navAlloc(sizeof(dtPolyRef) * kMaxPath));
    if (m_pathBuffer == nullptr)
        return false;
    const int slots = std::max(1, maxMembers);
    return growMembers(slots) && growObstacles(slots);
}

void dtCrowdSimulation::purge()
{
    CrowdFreeArray(m_members, m_capacity);
    CrowdFreeArray(m_traversals, m_capacity);
    CrowdFreeArray(m_filters, m_capacity);
    CrowdFreeArray(m_requests, m_capacity);
    CrowdFreeArray(m_activeMembers, m_capacity);
    CrowdFreeArray(m_obstacles, m_obstacleCapacity);
    CrowdFreeArray(m_obstacleUsed, m_obstacleCapacity);
    CrowdFreeArray(m_activeObstacles, m_obstacleCapacity);
    CrowdFreeArray(m_linksInUse, m_linksInUseCapacity);
    navFree(m_pathBuffer);
    m_pathBuffer = nullptr;
    m_grid.release();
    dtNavMeshQuery::destroy(m_query);
    m_query = nullptr;
    destroySliceQueries();
    m_capacity = m_freeHead = m_obstacleCapacity = m_obstaclesInUse = 0;
    m_activeMemberCount = m_activeObstacleCount = m_requestCount = 0;
    m_linksInUseCount = m_linksInUseCapacity = 0;
    m_mesh = nullptr;
}

void dtCrowdSimulation::destroySliceQueries()
{
    for (dtNavMeshQuery*& query : m_sliceQueries)
    {
        dtNavMeshQuery::destroy(query);
        query = nullptr;
    }
}

bool dtCrowdSimulation::growMembers(int grown)
{
    const int old = m_capacity;
    // m_freeHead is overwritten with the first new slot below, so any slots still on the free list
    // would be lost; the list has to be used up first.
    RUVOV_ASSERT(grown > old && m_freeHead == old);
    if (!CrowdGrowArray(m_members, old, grown) || !CrowdGrowArray(m_requests, old, grown) ||
        !CrowdGrowArray(m_filters, old, grown) || !CrowdGrowArray(m_traversals, old, grown) ||
        !CrowdGrowArray(m_activeMembers, old, grown))
        return false;
    for (int i = old; i < grown; ++i)
    {
        std::memset(static_cast<void*>(&m_requests[i]), 0, sizeof(dtMoveRequest));
        // With 4 new slots from 0 the links read 1, 2, 3, 4. The last one equals the capacity and
        // marks the end, so m_freeHead == m_capacity means that no slot is free.
        m_members[i].neighbourCount = i + 1; // the free list in slot order
    }
    m_capacity = grown;
    m_freeHead = old;
    return rebuildGrid();
}

bool dtCrowdSimulation::growObstacles(int grown)
{
    const int old = m_obstacleCapacity;
    if (!CrowdGrowArray(m_obstacles, old, grown) || !CrowdGrowArray(m_obstacleUsed, old, grown) ||
        !CrowdGrowArray(m_activeObstacles, old, grown))
        return false;
    m_obstacleCapacity = grown;
    return rebuildGrid();
}

bool dtCrowdSimulation::rebuildGrid()
{
    // The size follows both capacities, so either kind of growth has to come through here. 100
    // member and 100 obstacle slots give 800; from 16384 slots in total the limit of 65535
    // applies.
    return m_grid.init(std::min(65535, 4 * (m_capacity + m_obstacleCapacity)));
}

// Replaces all queries, and a null mesh leaves the crowd without any, so that addMember fails.
// False after a non-null mesh means that the queue or a query could not be set up.
bool dtCrowdSimulation::setNavMesh(const dtNavMesh* mesh, float extentBase)
{
    m_mesh = mesh;
    dtNavMeshQuery::destroy(m_query);
    m_query = nullptr;
    destroySliceQueries();
    if (mesh == nullptr)
        return false;
    if (!m_pathQueue.init(kMaxPath, kCrowdQueueNodes, mesh))
        return false;
    m_query = dtNavMeshQuery::create(mesh, kCrowdQueryNodes);
    if (m_query == nullptr)
        return false;
    for (dtNavMeshQuery*& query : m_sliceQueries)
        if ((query = dtNavMeshQuery::create(mesh, 0)) == nullptr)
            return false;
    // The search box is wider than it is high: a base of 0.5 gives 1.0 along x and z and 0.75
    // along y.
    m_queryExtents[0] = m_queryExtents[2] = 2.0f * extentBase;
    m_queryExtents[1] = 1.5f * extentBase;
    return true;
}

// Reaches only the queries that exist now. setNavMesh creates new ones, so the height query has to
// be set again after it.
void dtCrowdSimulation::setHeightQuery(const dtHeightQuery* heightQuery)
{
    if (m_query)
        m_query->setHeightQuery(heightQuery);
    for (dtNavMeshQuery* query : m_sliceQueries)
        if (query)
            query->setHeightQuery(heightQuery);
    m_pathQueue.setHeightQuery(heightQuery);
}

bool dtCrowdSimulation::addMember(int* index, const float* position, const dtCrowdMemberParams& params)
{
    *index = -1;
    if (m_query == nullptr || !dtFinite3(position) || !CrowdFiniteParams(params))
        return false;
    if (m_freeHead == m_capacity && !growMembers(std::max(1, m_capacity * 2)))
        return false;

    // The slot's own filter may still carry the mask of the member that had it before, so the
    // search uses a temporary filter with the new mask.
    dtQueryFilter placement;
    placement.includeMask = params.walkableMask;
    dtPolyRef ref = 0;
    float nearest[3];
    m_query->findNearestPoly(position, m_queryExtents, &placement, &ref, nearest);
    if (ref == 0)
        return false;

    const int slot = m_freeHead;
    dtCrowdMember& member = m_members[slot];
    // The slot leaves the free list only after this succeeds; on failure it is still the head and
    // the next call can take it.
    if (!member.corridor.init(m_mesh, kMaxPath))
        return false;
    // neighbourCount holds the next free slot until here, so it must be read before it is cleared
    // below.
    m_freeHead = member.neighbourCount;
    member.corridor.reset(ref, nearest);
    member.walls.reset();
    *index = slot;

    member.cornerCount = 0;
    member.requestPending = 0;
    // cornerCount and requestPending are cleared first, since updateMemberParams reads both and
    // would otherwise act on values left by the slot's previous member.
    updateMemberParams(slot, params);
    member.neighbourCount = 0;
    std::fill(member.displacement, member.displacement + 3, 0.0f);
    std::fill(member.desiredVelocity, member.desiredVelocity + 3, 0.0f);
    std::fill(member.velocity, member.velocity + 3, 0.0f);
    std::fill(member.newVelocity, member.newVelocity + 3, 0.0f);
    std::fill(member.actualVelocity, member.actualVelocity + 3, 0.0f);
    dtCopy(member.position, nearest);
    member.remainingDistanceCache = -1.0f;
    member.topologyTimer = 0.0f;
    member.desiredSpeed = 0.0f;
    member.state = kDtMemberIdle;
    member.active = 1;
    member.stopped = member.steeringOverridden = 0;
    return true;
}

void dtCrowdSimulation::removeMember(int* index)
{
    const int slot = *index;
    RUVOV_ASSERT(slot >= 0 && slot < m_capacity && m_members[slot].active);
    // Gives the link back while the slot still belongs to this member; otherwise the next member
    // in the slot would inherit the connectionRef.
    completeTraversal(slot);
    dtCrowdMember& member = m_members[slot];
    member.active = 0;
    member.corridor.release();
    // The slot freed last is reused first: with the head at 5, removing member 2 links 2 to 5 and
    // makes 2 the head.
    member.neighbourCount = m_freeHead;
    m_freeHead = slot;
    *index = -1;
}

void dtCrowdSimulation::updateMemberParams(int index, const dtCrowdMemberParams& params)
{
    dtCrowdMember& member = m_members[index];
    const bool maskChanged = member.params.walkableMask != params.walkableMask;
    member.params = params;
    if (!maskChanged)
        return;
    m_filters[index].includeMask = params.walkableMask;
    const dtCorridor& corridor = member.corridor;
    // A changed mask may forbid polygons the path already crosses. A member without corners on a
    // complete path of one polygon has no route to check again.
    if (member.cornerCount > 0 || corridor.pathCount > 1 || corridor.isPartial())
        member.corridor.setStale(true);
    // The queued search was asked for under the old mask, so it is marked stale as well.
    if (member.requestPending)
        if (const dtMoveRequest* request = findRequest(index))
            m_pathQueue.markStale(request->queueHandle);
}

// Costs beyond kAreaCount are ignored, and with fewer given the remaining areas keep their cost.
// Unlike a mask change, this does not mark the corridor stale.
void dtCrowdSimulation::setMemberAreaCosts(int index, const float* costs, int count)
{
    const int n = std::min(count, dtQueryFilter::kAreaCount);
    std::copy(costs, costs + n, m_filters[index].areaCost);
}

const dtMoveRequest* dtCrowdSimulation::findRequest(int member) const
{
    for (int i = 0; i < m_requestCount; ++i)
        if (m_requests[i].member == member)
            return &m_requests[i];
    return nullptr;
}

// newState applies only to a new entry; a request that already exists is returned with its state
// unchanged. Null means that the list is full.
dtMoveRequest* dtCrowdSimulation::findOrAddRequest(int member, uint8_t newState)
{
    if (const dtMoveRequest* found = findRequest(member))
        return const_cast<dtMoveRequest*>(found);
    if (m_requestCount >= m_capacity)
        return nullptr;
    dtMoveRequest* request = &m_requests[m_requestCount++];
    std::memset(static_cast<void*>(request), 0, sizeof(dtMoveRequest));
    request->member = member;
    request->state = newState;
    return request;
}

bool dtCrowdSimulation::requestMoveTarget(int index, dtPolyRef ref, const float* point)
{
    if (!dtFinite3(point))
        return false;
    dtMoveRequest* request = findOrAddRequest(index, kDtRequestPathWanted);
    if (request == nullptr)
        return false;
    request->targetRef = ref;
    dtCopy(request->target, point);
    // Cuts the request's tie to any search queued for an earlier target; the state set next asks
    // for a new path.
    request->queueHandle = 0;
    request->state = kDtRequestPathWanted;
    request->path[0] = ref;
    request->pathCount = 1;
    dtCrowdMember& member = m_members[index];
    // A member crossing a link keeps that state, since the crossing has to end through
    // completeTraversal, which also frees the link.
    if (member.state != kDtMemberTraversing)
        member.state = kDtMemberWalking;
    member.requestPending = 1;
    return true;
}

bool dtCrowdSimulation::adjustMoveTarget(int index, dtPolyRef ref, const float* point)
{
    if (!dtFinite3(point))
        return false;
    // If a full path request is already waiting, its state stays as it is and only the adjust
    // fields change, so the adjustment does not cancel the search.
    dtMoveRequest* request = findOrAddRequest(index, kDtRequestAdjustOnly);
    if (request == nullptr)
        return false;
    request->adjustRef = ref;
    dtCopy(request->adjustTarget, point);
    dtCrowdMember& member = m_members[index];
    if (member.state != kDtMemberTraversing)
        member.state = kDtMemberWalking;
    member.requestPending = 1;
    return true;
}

void dtCrowdSimulation::resetMoveTarget(int index)
{
    // Has to come first: it sets the state to walking and moves the member to the link's end, and
    // the lines below then build on that position and set the state to idle.
    completeTraversal(index);
    dtCrowdMember& member = m_members[index];
    member.cornerCount = 0;
    member.requestPending = 0;
    if (member.corridor.pathCount > 0)
        member.corridor.reset(member.corridor.path[0], member.position);
    member.state = kDtMemberIdle;
    member.remainingDistanceCache = -1.0f;
    std::fill(member.desiredVelocity, member.desiredVelocity + 3, 0.0f);
}

// A member that is not idle gets only the new position, and its corridor stays as it was. An idle
// one is also moved along the mesh and ends at the position its corridor reached, which can differ
// from the one asked for.
void dtCrowdSimulation::teleportMember(int index, const float* position)
{
    if (!dtFinite3(position))
        return;
    dtCrowdMember& member = m_members[index];
    dtCopy(member.position, position);
    member.remainingDistanceCache = -1.0f;
    if (member.state != kDtMemberIdle || member.corridor.pathCount == 0)
        return;
    member.corridor.movePosition(position, m_query, &m_filters[index]);
    // Only the polygon now under the member is kept, because an idle member has no route to
    // follow.
    member.corridor.reset(member.corridor.path[0], member.corridor.position);
    dtCopy(member.position, member.corridor.position);
    member.cornerCount = 0;
}

// A connectionRef of 0 means no crossing is under way, so the call does nothing then and can be
// repeated. Otherwise the member is put at the link's far end, however far it had come.
void dtCrowdSimulation::completeTraversal(int index)
{
    dtCrowdLinkTraversal& traversal = m_traversals[index];
    if (traversal.connectionRef == 0)
        return;
    dtPolyRef* end = m_linksInUse + m_linksInUseCount;
    dtPolyRef* found = std::find(m_linksInUse, end, traversal.connectionRef);
    // The order of the list has no meaning, so the last entry fills the gap: taking 7 out of 7, 9,
    // 4 leaves 4, 9. The link can be absent, since markLinkInUse adds nothing to a full list.
    if (found != end)
    {
        *found = m_linksInUse[--m_linksInUseCount];
    }
    traversal.connectionRef = 0;
    dtCrowdMember& member = m_members[index];
    member.state = kDtMemberWalking;
    dtCopy(member.position, traversal.linkEnd);
}

// A negative cache means unknown, and the length is then worked out without being stored. At most
// kMaxCorners corners are looked up, so a path that needs more of them gives infinity, as does a
// member on a link.
float dtCrowdSimulation::remainingDistance(int index) const
{
    const dtCrowdMember& member = m_members[index];
    if (member.remainingDistanceCache >= 0.0f)
        return member.remainingDistanceCache;
    if (member.state == kDtMemberTraversing)
        return std::numeric_limits<float>::infinity();
    float corners[dtCrowdMember::kMaxCorners * 3];
    uint8_t flags[dtCrowdMember::kMaxCorners];
    dtPolyRef polys[dtCrowdMember::kMaxCorners];
    int count = 0;
    member.corridor.findCorners(corners, flags, polys, &count, dtCrowdMember::kMaxCorners, m_query);
    return pathLength(member.position, count, flags, corners, member.corridor);
}

// Puts a member back on the mesh near its corridor's position. The corridor is left stale and
// partial on success, so the short route made here only stands in until a new one is found. False
// means no polygon was in reach, and the member loses its target.
bool dtCrowdSimulation::replaceMember(int index)
{
    dtCrowdMember& member = m_members[index];
    dtCorridor& corridor = member.corridor;
    dtPolyRef ref = 0;
    float found[3];
    m_query->findNearestPoly(corridor.position, m_queryExtents, &m_filters[index], &ref, found);
    if (ref == 0)
    {
        resetMoveTarget(index);
        corridor.setValid(false);
        member.cornerCount = 0;
        return false;
    }
    dtCopy(member.position, found);
    corridor.reset(ref, found);
    corridor.setStale(true);
    corridor.setPartial(true);
    if (member.cornerCount == 0)
        return true;

    float oldCorner[3];
    dtCopy(oldCorner, member.cornerVerts);
    dtPolyRef visited[kReplaceRayPolys];
    int visitedCount = 0;
    float t = 0.0f, hit[3], normal[3];
    // Walks from the new place towards the old first corner, so the member can keep its heading;
    // the visited polygons become its corridor.
    m_query->castRay(ref, found, oldCorner, &m_filters[index], &t, hit, normal, visited, &visitedCount,
                     kReplaceRayPolys);
    if (visitedCount > 0)
    {
        float corner[3];
        // t is the fraction of the way covered and is held to 1, so the corner never lies past the
        // old one. A t of 0.25 puts it a quarter of the way there.
        dtLerp(corner, found, oldCorner, std::min(t, 1.0f));
        corridor.setCorridor(corner, visited, visitedCount, true, m_query);
        corridor.setStale(true);
        dtCopy(member.cornerVerts, corner);
        member.cornerFlags[0] = kDtStraightPathEnd;
        member.cornerPolys[0] = visited[visitedCount - 1];
    }
    else
    {
        dtCopy(member.cornerVerts, found);
        member.cornerFlags[0] = kDtStraightPathEnd;
        member.cornerPolys[0] = ref;
    }
    // Later corners belonged to the old path, so only the one just written remains.
    member.cornerCount = 1;
    return true;
}

bool dtCrowdSimulation::isLinkInUse(dtPolyRef ref) const
{
    return std::find(m_linksInUse, m_linksInUse + m_linksInUseCount, ref) != m_linksInUse + m_linksInUseCount;
}

void dtCrowdSimulation::markLinkInUse(dtPolyRef ref)
{
    if (!isLinkInUse(ref) && m_linksInUseCount < m_linksInUseCapacity)
        m_linksInUse[m_linksInUseCount++] = ref;
}

// The traversals are the source and this list is derived from them, so old entries need not be
// carried over when it is enlarged. An active member adds at most one link, so one place for each
// is enough.
void dtCrowdSimulation::rebuildLinksInUse()
{
    if (m_linksInUseCapacity < m_activeMemberCount)
    {
        CrowdFreeArray(m_linksInUse, m_linksInUseCapacity);
        m_linksInUse = static_cast<dtPolyRef*>(navAlloc(sizeof(dtPolyRef) * size_t(m_activeMemberCount)));
        // Without memory the capacity is 0, and markLinkInUse then adds nothing instead of writing
        // through a null pointer.
        m_linksInUseCapacity = m_linksInUse ? m_activeMemberCount : 0;
    }
    m_linksInUseCount = 0;
    for (int i = 0; i < m_activeMemberCount; ++i)
        if (const dtPolyRef ref = m_traversals[m_activeMembers[i]].connectionRef)
            markLinkInUse(ref);
}

bool dtCrowdSimulation::addObstacle(int* index)
{
    *index = -1;
    // Takes the lowest free slot. If all are used, slot ends at the old capacity, which is the
    // first new slot once the array has doubled.
    int slot = 0;
    while (slot < m_obstacleCapacity && m_obstacleUsed[slot])
        ++slot;
    if (slot == m_obstacleCapacity && !growObstacles(std::max(1, m_obstacleCapacity * 2)))
        return false;
    m_obstacleUsed[slot] = 1;
    // A reused slot still holds the last obstacle's values, so a new one starts at the origin with
    // no velocity or size until the setters are called.
    std::memset(static_cast<void*>(&m_obstacles[slot]), 0, sizeof(dtCrowdObstacle));
    ++m_obstaclesInUse;
    *index = slot;
    return true;
}

void dtCrowdSimulation::removeObstacle(int* index)
{
    RUVOV_ASSERT(*index >= 0 && *index < m_obstacleCapacity && m_obstacleUsed[*index]);
    m_obstacleUsed[*index] = 0;
    --m_obstaclesInUse;
    *index = -1;
}

void dtCrowdSimulation::setObstaclePosition(int index, float x, float y, float z)
{
    float* p = m_obstacles[index].position;
    p[0] = x, p[1] = y, p[2] = z;
}

void dtCrowdSimulation::setObstacleVelocity(int index, float x, float y, float z)
{
    float* v = m_obstacles[index].velocity;
    v[0] = x, v[1] = y, v[2] = z;
}

void dtCrowdSimulation::setObstacleShape(int index, float radius, float height)
{
    m_obstacles[index].radius = radius;
    m_obstacles[index].height = height;
}

// Fewer than 50 members, or no workers, give a single slice. Rounding down keeps an average of at
// least 50 members per slice: 400 members with 2 workers give the least of 8, 12 and 16, so 8,
// while 1000 members with 1 worker give the least of 20, 8 and 16, again 8.
int dtCrowdSimulation::sliceCountFor(int activeMembers, int workerCount)
{
    if (workerCount <= 0 || activeMembers < kMembersPerSlice)
        return 1;
    return std::min({activeMembers / kMembersPerSlice, 4 + 4 * workerCount, kSliceQueries});
}
