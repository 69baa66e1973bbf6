/*
 * Drives a whole crowd step from the calling thread: it lists active members and obstacles, serves
 * path requests, improves one path, fills the proximity grid and runs the stages in order. The
 * active list is the common index: slices are ranges of it, and grid ids are positions in it
 * followed by the obstacles. Each stage finishes for all slices before the next begins, since
 * later stages read what other slices wrote. Work that touches shared link state or several
 * members at once runs between the parallel stages.
 */
#include "Runtime/Navigation/Core/NavCrowd.h"

#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Navigation/Core/NavCrowdStages.h"
#include "Runtime/Navigation/Core/NavGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// In seconds of walking since the member's last topology optimization.
constexpr float kTopologyOptimizeAfter = 0.5f;
constexpr int kAdjustSlidePolys = 16;
// Grid ids are 16 bits wide, so the largest id handed out is 65534.
constexpr int kGridQueryLimit = 65535;

// Marks a profiler span while the markers are on.
class CrowdMarker
{
public:
    CrowdMarker(dtContext* profiler, int marker) : m_profiler(profiler), m_marker(marker)
    {
        // The pointer is cleared when no timer starts, so the destructor stops exactly what was
        // started, even if the markers are switched during the span.
        if (m_profiler && m_profiler->markersEnabled)
            m_profiler->startTimer(m_marker);
        else
            m_profiler = nullptr;
    }
    ~CrowdMarker()
    {
        if (m_profiler)
            m_profiler->stopTimer(m_marker);
    }
    // A copy would stop the same timer twice.
    CrowdMarker(const CrowdMarker&) = delete;
    CrowdMarker& operator=(const CrowdMarker&) = delete;

private:
    dtContext* m_profiler;
    int m_marker;
};

using CrowdStage = void (*)(const dtCrowdSlice&);

struct CrowdStageJob
{
    CrowdStage stage;
    dtCrowdSlice slice;
};

// Adapts a stage to the scheduler's untyped job signature. The job record belongs to RunCrowdStage
// and is only read here.
void* RunCrowdStageJob(void* data)
{
    const CrowdStageJob* job = static_cast<const CrowdStageJob*>(data);
    job->stage(job->slice);
    return nullptr;
}

// Runs one stage over all slices: inline with one slice or without a free
// group, else as one job group waited for at once.
void RunCrowdStage(JobScheduler* scheduler, CrowdStage stage, const dtCrowdSlice* slices, int sliceCount)
{
    const int group = sliceCount > 1 && scheduler ? scheduler->BeginGroup(sliceCount) : -1;
    if (group < 0)
    {
        for (int i = 0; i < sliceCount; ++i)
            stage(slices[i]);
        return;
    }
    // The records live on this stack frame, which is why the function may not return before the
    // wait below. The slice count must not exceed kSliceQueries.
    CrowdStageJob jobs[dtCrowdSimulation::kSliceQueries];
    for (int i = 0; i < sliceCount; ++i)
    {
        jobs[i] = CrowdStageJob{stage, slices[i]};
        scheduler->SubmitJob(group, &RunCrowdStageJob, &jobs[i]);
    }
    // Acts as a barrier: the next stage may read any member written by this one.
    scheduler->WaitForGroup(group);
}

} // namespace

void dtCrowdSimulation::update(float dt, dtContext* profiler)
{
    // NaN, infinite and negative steps change nothing. Zero is accepted, and finishStep allows for
    // it.
    if (!std::isfinite(dt) || dt < 0.0f || m_query == nullptr)
        return;
    // Collected afresh in ascending slot order, so members added or removed since the last update
    // are accounted for before any index is used.
    m_activeMemberCount = 0;
    for (int i = 0; i < m_capacity; ++i)
        if (m_members[i].active)
            m_activeMembers[m_activeMemberCount++] = i;
    // With no active member the requests wait as well.
    if (m_activeMemberCount == 0)
        return;
    m_activeObstacleCount = 0;
    for (int i = 0; i < m_obstacleCapacity; ++i)
        if (m_obstacleUsed[i])
            m_activeObstacles[m_activeObstacleCount++] = i;
    // Must precede triggerOffMeshLinks, which asks whether a link is taken.
    rebuildLinksInUse();
    {
        CrowdMarker marker(profiler, kDtMarkerRequests);
        serveMoveRequests();
        optimizeTopology(dt);
    }
    {
        CrowdMarker marker(profiler, kDtMarkerProximityGrid);
        buildProximityGrid();
    }
    runMemberStages(dt);
}

// Moves each request from wanted to queued to done, possibly over several updates. New searches
// are submitted first, then the queue runs, then finished paths are joined to the corridors, so a
// short search can complete within one update.
void dtCrowdSimulation::serveMoveRequests()
{
    for (int i = 0; i < m_requestCount; ++i)
    {
        dtMoveRequest& request = m_requests[i];
        dtCrowdMember& member = m_members[request.member];
        // The member has left or no longer waits for this request, so it is marked for removal
        // below.
        if (!member.active || !member.requestPending)
        {
            request.state = kDtRequestNone;
            continue;
        }
        dtCorridor& corridor = member.corridor;
        const dtQueryFilter* filter = &m_filters[request.member];
        if (request.adjustRef)
        {
            if (request.state == kDtRequestAdjustOnly)
            {
                corridor.moveTargetPosition(request.adjustTarget, m_query, filter);
                request.state = kDtRequestDone;
            }
            else if (request.state == kDtRequestPathWanted || request.state == kDtRequestQueued)
            {
                // The target moved while its path is still wanted or being searched. The search
                // goal stays, and the polygons crossed from the old target to the new one are
                // recorded for joining to the result. If the slide fails, the target stays where
                // it was.
                dtPolyRef visited[kAdjustSlidePolys];
                int visitedCount = 0;
                float result[3];
                if (!dtStatusFailed(m_query->slideAlongSurface(request.path[request.pathCount - 1], request.target,
                                                               request.adjustTarget, filter, result, visited,
                                                               &visitedCount, kAdjustSlidePolys)))
                {
                    request.pathCount = mergeEndMoved(request.path, request.pathCount, dtMoveRequest::kMaxPath,
                                                      visited, visitedCount);
                    dtCopy(request.target, result);
                }
                // Cleared so that the next update does not apply the same adjustment again.
                request.adjustRef = 0;
                std::fill(request.adjustTarget, request.adjustTarget + 3, 0.0f);
            }
        }
        if (request.state == kDtRequestPathWanted && corridor.pathCount > 0)
        {
            request.queueHandle =
                m_pathQueue.request(corridor.path[0], request.targetRef, corridor.position, request.target, filter);
            // A zero handle means the queue did not take the search. The state stays unchanged, so
            // the request survives the cleanup and is tried again in the next update.
            if (request.queueHandle != 0)
            {
                // The corridor shrinks to the polygon where the search starts. Polygons the member
                // crosses meanwhile gather in front of it, and the result can later be joined at
                // this one. The reference is copied first because the corridor's own path is being
                // replaced.
                const dtPolyRef first = corridor.path[0];
                corridor.setCorridor(corridor.position, &first, 1, false, m_query);
                request.state = kDtRequestQueued;
            }
        }
    }

    // The budget is shared by all queued searches, so long ones spread over several updates.
    m_pathQueue.update(m_pathIterationBudget);

    for (int i = 0; i < m_requestCount; ++i)
    {
        dtMoveRequest& request = m_requests[i];
        if (request.state != kDtRequestQueued)
            continue;
        dtCorridor& corridor = m_members[request.member].corridor;
        const dtStatusCode status = m_pathQueue.getRequestStatus(request.queueHandle);
        if (dtStatusFailed(status))
        {
            request.queueHandle = 0;
            request.state = kDtRequestNone;
            corridor.setValid(false);
            continue;
        }
        // Still searching; the request stays queued.
        if (!dtStatusSucceeded(status))
            continue;
        int count = 0;
        int32_t meshVersion = 0;
        m_pathQueue.getPathResult(request.queueHandle, m_pathBuffer, &count, &meshVersion, kMaxPath);
        request.queueHandle = 0;
        corridor.meshVersion = meshVersion;
        // More than one polygon here means the target was moved during the search, so the result
        // is extended to the new place.
        if (request.pathCount > 1)
            count = mergeEndMoved(m_pathBuffer, count, kMaxPath, request.path, request.pathCount);
        // Set before the checks so that each early exit below drops the request; only a path that
        // is taken over turns it into done.
        request.state = kDtRequestNone;
        // The result must begin where the corridor ends, or the two cannot be joined.
        if (count == 0 || corridor.pathCount == 0 || m_pathBuffer[0] != corridor.path[corridor.pathCount - 1])
            continue;
        // The member may have moved on while the search ran: keep the
        // polygons it crossed in front.
        const int prefix = std::min(corridor.pathCount - 1, kMaxPath);
        // The joined path must fit the buffer, so an overlong one loses its far end. Corridor C,
        // B, A with result A, D, E has a prefix of 2 and becomes C, B, A, D, E.
        const int kept = std::min(count, kMaxPath - prefix);
        // The ranges overlap, hence memmove. The result must shift before the prefix is copied
        // over its old place.
        std::memmove(m_pathBuffer + prefix, m_pathBuffer, sizeof(dtPolyRef) * size_t(kept));
        std::copy(corridor.path, corridor.path + prefix, m_pathBuffer);
        count = prefix + kept;
        float target[3];
        dtCopy(target, request.target);
        // A partial, shortened or extended path may end in another polygon than the requested one.
        // The closest point on that last polygon then becomes the target, so target and path
        // agree.
        if (m_pathBuffer[count - 1] != request.targetRef &&
            dtStatusFailed(m_query->closestPointOnPolyByRef(m_pathBuffer[count - 1], request.target, target)))
            continue;
        corridor.setCorridor(target, m_pathBuffer, count, (status & kDtPartialResult) != 0, m_query);
        request.state = kDtRequestDone;
    }

    // Compacts the array in place and keeps the order of the open requests. Completed and dropped
    // ones both release their member for a new request.
    int kept = 0;
    for (int i = 0; i < m_requestCount; ++i)
    {
        dtMoveRequest& request = m_requests[i];
        if (request.state == kDtRequestNone || request.state == kDtRequestDone)
        {
            m_members[request.member].requestPending = 0;
            continue;
        }
        // Here kept is below i, so source and target are different records and memcpy is enough.
        if (kept != i)
            std::memcpy(static_cast<void*>(&m_requests[kept]), &request, sizeof(dtMoveRequest));
        ++kept;
    }
    m_requestCount = kept;
}

// Improves at most one member per update to bound the cost. The longest wait wins and is reset:
// with timers of 0.6 and 0.9 the second goes now, and the first keeps counting toward a later
// turn.
void dtCrowdSimulation::optimizeTopology(float dt)
{
    int best = -1;
    float bestTime = kTopologyOptimizeAfter;
    for (int i = 0; i < m_activeMemberCount; ++i)
    {
        dtCrowdMember& member = m_members[m_activeMembers[i]];
        // Paths of one or two polygons are left out, and their timers stand still.
        if (member.state != kDtMemberWalking || member.corridor.pathCount <= 2)
            continue;
        member.topologyTimer += dt;
        if (member.topologyTimer > bestTime)
        {
            bestTime = member.topologyTimer;
            best = m_activeMembers[i];
        }
    }
    if (best < 0)
        return;
    m_members[best].corridor.optimizeTopology(m_query, &m_filters[best]);
    m_members[best].topologyTimer = 0.0f;
}

void dtCrowdSimulation::buildProximityGrid()
{
    // A cell is as large as the widest swept box, 2 * radius + 2 * speed on each axis, the same
    // extent gridBox yields. No box is wider than a cell, so each touches few cells; a single fast
    // body enlarges them all.
    float cellX = 0.0f, cellZ = 0.0f;
    for (int i = 0; i < m_activeMemberCount; ++i)
    {
        const dtCrowdMember& m = m_members[m_activeMembers[i]];
        cellX = std::max(cellX, 2.0f * m.params.radius + 2.0f * std::fabs(m.velocity[0]));
        cellZ = std::max(cellZ, 2.0f * m.params.radius + 2.0f * std::fabs(m.velocity[2]));
    }
    for (int i = 0; i < m_activeObstacleCount; ++i)
    {
        const dtCrowdObstacle& o = m_obstacles[m_activeObstacles[i]];
        cellX = std::max(cellX, 2.0f * o.radius + 2.0f * std::fabs(o.velocity[0]));
        cellZ = std::max(cellZ, 2.0f * o.radius + 2.0f * std::fabs(o.velocity[2]));
    }
    // A crowd of points without motion still needs cells of some size.
    m_grid.clear(cellX > 0.0f ? cellX : 1.0f, cellZ > 0.0f ? cellZ : 1.0f);
    float box[4];
    for (int i = 0; i < m_activeMemberCount && i < kGridQueryLimit; ++i)
    {
        const dtCrowdMember& m = m_members[m_activeMembers[i]];
        dtCrowdStages::gridBox(m.position, m.velocity, m.params.radius, box);
        m_grid.addItem(uint16_t(i), box[0], box[1], box[2], box[3]);
    }
    // Obstacle ids continue after the members, as memberOf and BodyOf expect: with 10 active
    // members, the obstacle at index 2 gets id 12.
    for (int i = 0; i < m_activeObstacleCount && m_activeMemberCount + i < kGridQueryLimit; ++i)
    {
        const dtCrowdObstacle& o = m_obstacles[m_activeObstacles[i]];
        dtCrowdStages::gridBox(o.position, o.velocity, o.radius, box);
        m_grid.addItem(uint16_t(m_activeMemberCount + i), box[0], box[1], box[2], box[3]);
    }
}

void dtCrowdSimulation::runMemberStages(float dt)
{
    JobScheduler* scheduler = m_scheduler ? m_scheduler : GetJobScheduler();
    const int workers = scheduler ? scheduler->GetWorkerCount() : 0;
    const int sliceCount = sliceCountFor(m_activeMemberCount, workers);
    dtCrowdSlice slices[kSliceQueries];
    int first = 0;
    for (int k = 0; k < sliceCount; ++k)
    {
        // Dividing the rest by the slices still open covers every member with sizes that differ by
        // at most one: 10 members in 4 slices give 2, 2, 3 and 3.
        const int count = (m_activeMemberCount - first) / (sliceCount - k);
        slices[k] = dtCrowdSlice{this, first, count, m_sliceQueries[k], dt};
        first += count;
    }

    RunCrowdStage(scheduler, &dtCrowdStages::neighboursAndCorridors, slices, sliceCount);
    // Runs between stages on one thread because members compete for links. It needs the fresh
    // corners and must settle who traverses before steering reads the states.
    triggerOffMeshLinks();
    RunCrowdStage(scheduler, &dtCrowdStages::steer, slices, sliceCount);
    RunCrowdStage(scheduler, &dtCrowdStages::separate, slices, sliceCount);
    RunCrowdStage(scheduler, &dtCrowdStages::avoid, slices, sliceCount);
    RunCrowdStage(scheduler, &dtCrowdStages::integrate, slices, sliceCount);
    // Pushes depend on the current positions of members in other slices, so this is not split.
    dtCrowdStages::resolveCollisions(*this);
    // Comes after the collision passes, which skip traversing members, and before finishStep, so
    // that link motion counts in the actual velocity.
    traverseLinks(dt);
    RunCrowdStage(scheduler, &dtCrowdStages::finishStep, slices, sliceCount);
}

void dtCrowdSimulation::triggerOffMeshLinks()
{
    for (int i = 0; i < m_activeMemberCount; ++i)
    {
        const int slot = m_activeMembers[i];
        dtCrowdMember& member = m_members[slot];
        if (member.state == kDtMemberTraversing)
            continue;
        const int last = member.cornerCount - 1;
        // The link is taken within 2.25 radii of its entry, so a member of radius 0.4 starts at
        // less than 0.9.
        const float reach = 2.25f * member.params.radius;
        const bool triggered = last >= 0 && (member.cornerFlags[last] & kDtStraightPathOffMesh) &&
                               dtDistSq2D(&member.cornerVerts[last * 3], member.position) < reach * reach;
        if (!triggered)
        {
            // A waiting member that is no longer near a link goes back to walking.
            if (member.state == kDtMemberWaitingAtLink)
                member.state = kDtMemberWalking;
            continue;
        }
        // Waiting is set first, so a member that finds the link taken or fails to enter it stays
        // in this state and tries again in a later update.
        member.state = kDtMemberWaitingAtLink;
        const dtPolyRef connection = member.cornerPolys[last];
        if (isLinkInUse(connection))
            continue;
        dtCrowdLinkTraversal& traversal = m_traversals[slot];
        if (!member.corridor.moveOverOffMeshConnection(connection, traversal.linkStart, traversal.linkEnd, m_query))
        {
            member.corridor.setValid(false);
            continue;
        }
        // Marked at once, so a member later in this loop already finds the link taken and waits.
        markLinkInUse(connection);
        dtCopy(traversal.initialPosition, member.position);
        traversal.connectionRef = connection;
        traversal.t = 0.0f;
        // Progress is measured against the horizontal length of the link; height does not count.
        traversal.tMax = std::sqrt(dtDistSq2D(traversal.linkStart, traversal.linkEnd));
        member.state = kDtMemberTraversing;
        // Both were gathered for walking earlier in this step and no longer apply on the link.
        member.cornerCount = 0;
        member.neighbourCount = 0;
    }
}

void dtCrowdSimulation::traverseLinks(float dt)
{
    for (int i = 0; i < m_activeMemberCount; ++i)
    {
        const int slot = m_activeMembers[i];
        dtCrowdMember& member = m_members[slot];
        dtCrowdLinkTraversal& traversal = m_traversals[slot];
        // A stopped member pauses on the link and resumes from the same t. Without automatic
        // traversal the position is left alone here.
        if (member.stopped || traversal.connectionRef == 0 || !(member.params.updateFlags & kDtCrowdAutoTraverse))
            continue;
        traversal.t += dt * 2.0f * member.params.maxSpeed;
        const float t = traversal.t;
        if (t > traversal.tMax)
            completeTraversal(slot);
        // Progress up to ta leads from where the member stood to the link's start, the rest across
        // the link. With a tMax of 4 and radius 0.5, ta is the smaller of 1.125 and 0.6; at t =
        // 2.3 the member is (2.3 - 0.6) / 3.4 = half way across.
        const float ta = std::min(2.25f * member.params.radius, 0.15f * traversal.tMax);
        const float* from = traversal.initialPosition;
        const float* to = traversal.linkStart;
        // A link without length has no approach part, and 1 stands in for the division by zero.
        float u = ta > 0.0f ? t / ta : 1.0f;
        if (t >= ta)
        {
            from = traversal.linkStart;
            to = traversal.linkEnd;
            const float span = traversal.tMax - ta;
            u = span > 0.0f ? (t - ta) / span : 1.0f;
        }
        dtLerp(member.position, from, to, u);
        float dx = to[0] - from[0], dz = to[2] - from[2];
        const float length = std::sqrt(dx * dx + dz * dz);
        if (length > 0.0f)
            dx /= length, dz /= length;
        // Integrate does not apply this to a traversing member. It gives other members a heading
        // to avoid and is the velocity the member carries when it leaves the link.
        member.velocity[0] = dx * member.params.maxSpeed;
        member.velocity[1] = 0.0f;
        member.velocity[2] = dz * member.params.maxSpeed;
    }
}
