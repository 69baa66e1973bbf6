/*
 * Carries one crowd step from neighbour search to final positions, with dtCrowdMember as the
 * shared record between stages. Neighbours and corners feed desiredVelocity, avoidance turns that
 * into newVelocity, and integration applies it to velocity after moving the position. The
 * neighbour list is built once per step and read again by separation, avoidance and collision
 * solving, so the active lists must not change in between. Its ids number the active members first
 * and the active obstacles after them. Integration parks the start position in actualVelocity, and
 * finishStep relies on finding it there.
 */
#include "Runtime/Navigation/Core/NavCrowdStages.h"

#include "Runtime/Navigation/Core/NavGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int kNeighbourQueryIds = 64;
// In seconds. It matches the two seconds swept by gridBox; a longer horizon alone would not find
// later contacts, because the boxes would not reach them.
constexpr float kNeighbourHorizon = 2.0f;
// In multiples of the member's own radius; the neighbour's radius plays no part in separation.
constexpr float kSeparationReach = 2.5f;
constexpr float kSeparationWeight = 0.7f;
// The share of an overlap that one pass removes. Two members of equal priority that list each
// other each move 0.35 of it, so 0.3 remains after one pass and about 0.008 after four.
constexpr float kCollisionPush = 0.7f;
constexpr int kCollisionPasses = 4;
// Ranks obstacles above members of a lower priority number, which then take the whole correction
// themselves.
constexpr int kObstaclePriority = 255;
constexpr int kCheckedCorners = 3;

float StageLen3(const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// A proximity id's position, velocity, radius, height and priority.
struct StageBody
{
    const float* position;
    const float* velocity;
    const float* desiredVelocity;
    float radius;
    float height;
    int priority;
    int slot; // -1 for an obstacle
};

// The share of a give-way rule: equal priorities `equal`, the other more
// important `higher`, less important 0.
float GiveWay(int own, int other, float equal, float higher)
{
    // The larger number wins. With shares 0.5 and 1.0, priority 50 against 80 gets 1.0 and the
    // other side 0; two equals get 0.5 each, so the shares of a pair add up to 1 either way.
    return other == own ? equal : (other > own ? higher : 0.0f);
}

// Keeps the list sorted by rising contact time, so the most urgent bodies survive when it is full.
// Equal times stay in arrival order: adding 0.5 to 0.2, 0.5, 0.9 puts it third.
void InsertNeighbour(dtCrowdMember& member, int id, float time)
{
    int at = member.neighbourCount;
    while (at > 0 && member.neighbours[at - 1].time > time)
        --at;
    // Reached when the list is full and no entry is later than the new one, which is then dropped.
    if (at >= dtCrowdMember::kMaxNeighbours)
        return;
    // In a full list the shift starts at the last valid index and overwrites the latest contact,
    // so nothing is written past the array.
    const int last = std::min(member.neighbourCount, dtCrowdMember::kMaxNeighbours - 1);
    for (int i = last; i > at; --i)
        member.neighbours[i] = member.neighbours[i - 1];
    member.neighbours[at] = dtCrowdNeighbour{id, time};
    member.neighbourCount = std::min(member.neighbourCount + 1, dtCrowdMember::kMaxNeighbours);
}
} // namespace

// Tells the two kinds of id apart by the active member count, so an id has meaning only while the
// active list it was built from stands.
int dtCrowdStages::memberOf(const dtCrowdSimulation& crowd, int proximityId)
{
    return proximityId < crowd.m_activeMemberCount ? crowd.m_activeMembers[proximityId] : -1;
}

namespace
{
// Hides whether an id is a member or an obstacle. The vectors are pointers into the live records,
// so a later write to a position shows through. An obstacle's actual velocity also serves as its
// desired one.
StageBody BodyOf(const dtCrowdSimulation& crowd, int activeCount, const int32_t* activeObstacles, int id)
{
    const int slot = dtCrowdStages::memberOf(crowd, id);
    if (slot >= 0)
    {
        const dtCrowdMember& m = crowd.getMember(slot);
        return StageBody{m.position, m.velocity, m.desiredVelocity, m.params.radius, m.params.height,
                         m.params.priority, slot};
    }
    const dtCrowdObstacle& o = crowd.getObstacle(activeObstacles[id - activeCount]);
    return StageBody{o.position, o.velocity, o.velocity, o.radius, o.height, kObstaclePriority, -1};
}
} // namespace

// Covers the start and end of the sweep on both axes, whatever the sign of the velocity. At x = 10
// with velocity -3 and radius 0.5 the box runs from 3.5 to 10.5.
void dtCrowdStages::gridBox(const float* position, const float* velocity, float radius, float* box)
{
    box[0] = std::min(position[0], position[0] + 2.0f * velocity[0]) - radius;
    box[1] = std::min(position[2], position[2] + 2.0f * velocity[2]) - radius;
    box[2] = std::max(position[0], position[0] + 2.0f * velocity[0]) + radius;
    box[3] = std::max(position[2], position[2] + 2.0f * velocity[2]) + radius;
}

namespace
{
void ComputeCorners(dtCrowdMember& member, dtNavMeshQuery* query, int max)
{
    int count = 0;
    member.corridor.findCorners(member.cornerVerts, member.cornerFlags, member.cornerPolys, &count, max, query);
    member.cornerCount = count;
}

// Rebuilds the member's list from the bodies whose swept boxes meet its own, then filters by
// priority, height and time to contact. It writes to this member alone and only reads the others.
void FindNeighbours(dtCrowdSimulation& crowd, const dtProximityGrid& grid, int activeCount,
                    const int32_t* activeObstacles, int slot)
{
    dtCrowdMember& member = crowd.getMember(slot);
    member.neighbourCount = 0;
    float box[4];
    dtCrowdStages::gridBox(member.position, member.velocity, member.params.radius, box);
    uint16_t ids[kNeighbourQueryIds];
    // A member moving toward negative x or z sits at the high end of its box. Scanning downward
    // starts near it, so the id limit cuts off far bodies rather than close ones.
    const int flags = (member.velocity[0] < 0.0f ? dtProximityGrid::kScanXDescending : 0) |
                      (member.velocity[2] < 0.0f ? dtProximityGrid::kScanZDescending : 0);
    const int n = grid.queryItems(box[0], box[1], box[2], box[3], ids, kNeighbourQueryIds, flags);
    for (int i = 0; i < n; ++i)
    {
        const StageBody other = BodyOf(crowd, activeCount, activeObstacles, ids[i]);
        // Less important members never enter the list, so a member neither steers around them nor
        // is pushed by them; they do all the yielding. Equal priorities stay, and so do obstacles
        // of any rank.
        if (other.slot == slot || (other.slot >= 0 && other.priority < member.params.priority))
            continue;
        // Bodies whose height ranges do not meet are ignored, such as members on two floors above
        // each other. Ranges that just touch still count.
        if (other.position[1] > member.position[1] + member.params.height ||
            other.position[1] + other.height < member.position[1])
            continue;
        const float dx = other.position[0] - member.position[0], dz = other.position[2] - member.position[2];
        const float d = std::sqrt(dx * dx + dz * dz);
        const float gap = d - other.radius - member.params.radius;
        float time = 0.0f;
        // Touching or overlapping bodies keep time 0 even when they move apart, which puts them at
        // the front of the list.
        if (gap > 1e-5f)
        {
            // This is the closing speed multiplied by d, which the next step cancels. With d = 5,
            // a gap of 4 and a closing speed of 4 it is 20, and 5 * 4 / 20 gives 1 second.
            const float closing = dx * (member.velocity[0] - other.velocity[0]) +
                                  dz * (member.velocity[2] - other.velocity[2]);
            time = d * gap / closing;
            // Written as a negation so that NaN fails too. Bodies moving apart give a negative
            // time and bodies without closing speed an infinite one; both are skipped.
            if (!(time >= 0.0f && time <= kNeighbourHorizon))
                continue;
        }
        InsertNeighbour(member, ids[i], time);
    }
}

// Runs before the shortcut check, so the corner flags it reads are those left by the previous
// step.
void UpdateWalls(dtCrowdMember& member, dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    const dtCorridor& corridor = member.corridor;
    // Walls are dropped when there is no path, when the path ends in the polygon it starts in, or
    // when the next corner is the goal or a link entry. The member then heads there without wall
    // segments in avoidance.
    if (corridor.pathCount == 0 || corridor.path[0] == corridor.path[corridor.pathCount - 1] ||
        (member.cornerCount > 0 && (member.cornerFlags[0] & (kDtStraightPathEnd | kDtStraightPathOffMesh))))
    {
        member.walls.reset();
        return;
    }
    const float range = member.params.radius + 2.0f * StageLen3(member.velocity);
    // Walls are gathered again only after moving a quarter of the range, compared in squares to
    // avoid a root. Radius 0.5 and speed 3.5 give a range of 7.5 and a refresh after 1.875.
    if (dtDistSq2D(member.position, member.walls.center) >= (range * 0.25f) * (range * 0.25f))
        member.walls.update(corridor.path[0], member.position, range, query, filter);
}

// Refreshes the corners and tries to straighten the path, either to the only corner or past the
// first corner to the second.
void CheckCorridorShortcuts(dtCrowdMember& member, dtNavMeshQuery* query, const dtQueryFilter* filter)
{
    dtCorridor& corridor = member.corridor;
    int count = 0;
    const dtStatusCode status = corridor.findCorners(member.cornerVerts, member.cornerFlags, member.cornerPolys,
                                                     &count, kCheckedCorners, query);
    member.cornerCount = count;
    if (count == 1)
    {
        // With a single corner left, a partial result marks the corridor invalid. Otherwise the
        // path is straightened toward the corner, unless the member already stands on it.
        if (status & kDtPartialResult)
            corridor.setValid(false);
        else if (dtDistSq2D(member.cornerVerts, corridor.position) >= 1e-4f)
            corridor.optimizeVisibility(member.cornerVerts, query, filter);
        return;
    }
    if (count < 2 || corridor.pathCount == 0)
        return;
    const float* corner0 = &member.cornerVerts[0];
    const float* corner1 = &member.cornerVerts[3];
    if (dtDistSq2D(corner1, corridor.position) < 1e-4f)
        return;
    float t = 0.0f, normal[3], direct = 0.0f, height = 0.0f;
    uint32_t lastFlags = 0;
    query->castRayWithCost(corridor.path[0], corridor.position, corner1, filter, &t, normal, &lastFlags, &direct,
                           &height);
    // Something blocks the straight line to the second corner, so the first one is still needed.
    if (t < 1.0f)
        return;
    // A clear line is not enough, since areas may differ in cost. If the direct ray costs 12 and
    // the two legs cost 4 and 5, the detour over the first corner stays.
    float first = 0.0f, second = 0.0f;
    query->castRayWithCost(corridor.path[0], corridor.position, corner0, filter, &t, normal, &lastFlags, &first,
                           &height);
    query->castRayWithCost(member.cornerPolys[0], corner0, corner1, filter, &t, normal, &lastFlags, &second,
                           &height);
    if (direct < first + second)
        corridor.optimizeVisibility(corner1, query, filter);
}

// Checks only the part of the path about to be walked. For a path A, B, C, D with the next corner
// in C, the filter is asked about A, B and C and the mesh about the link from B to C; D is left
// for later.
void CheckPathValidity(dtCrowdMember& member, const dtNavMesh* mesh, dtNavMeshQuery* query,
                       const dtQueryFilter* filter)
{
    dtCorridor& corridor = member.corridor;
    if (!corridor.isValid() || corridor.pathCount == 0)
        return;
    dtPolyRef until = member.cornerCount > 0 ? member.cornerPolys[0] : 0;
    // Without a corner, or with a corner that has no polygon, the check reaches to the second
    // polygon, or to the first in a path of one.
    if (until == 0)
        until = corridor.pathCount > 1 ? corridor.path[1] : corridor.path[0];
    for (int i = 0; i < corridor.pathCount; ++i)
    {
        if (!query->passesFilter(corridor.path[i], filter))
        {
            corridor.setValid(false);
            return;
        }
        if (corridor.path[i] != until)
            continue;
        // The first polygon has no predecessor, so no link is asked for when the check ends there.
        if (i > 0)
            corridor.setValid(mesh->hasDynamicLinkTo(corridor.path[i - 1], corridor.path[i]));
        return;
    }
}
} // namespace

void dtCrowdStages::neighboursAndCorridors(const dtCrowdSlice& slice)
{
    dtCrowdSimulation& crowd = *slice.crowd;
    for (int i = slice.first; i < slice.first + slice.count; ++i)
    {
        const int slot = crowd.m_activeMembers[i];
        dtCrowdMember& member = crowd.m_members[slot];
        const dtQueryFilter* filter = &crowd.m_filters[slot];
        // An empty list also switches off separation and collision pushes for this member, since
        // both work from it.
        if (member.state == kDtMemberTraversing || !(member.params.updateFlags & kDtCrowdAvoidance))
            member.neighbourCount = 0;
        else
        {
            FindNeighbours(crowd, crowd.m_grid, crowd.m_activeMemberCount, crowd.m_activeObstacles, slot);
            UpdateWalls(member, slice.query, filter);
        }
        // Members in other states keep the corners of the last finishStep.
        if (member.state == kDtMemberWalking)
            CheckCorridorShortcuts(member, slice.query, filter);
    }
    // Runs after the loop above because the range to check depends on the corners found there.
    // Unlike the shortcuts, it covers members of every state.
    for (int i = slice.first; i < slice.first + slice.count; ++i)
    {
        const int slot = crowd.m_activeMembers[i];
        CheckPathValidity(crowd.m_members[slot], crowd.m_mesh, slice.query, &crowd.m_filters[slot]);
    }
}

namespace
{
// Slows down near the path's end or stops exactly on it.
void BrakeAtGoal(dtCrowdMember& member, float dt)
{
    // Braking begins within two radii of the goal.
    const float r2 = 2.0f * member.params.radius;
    const int last = member.cornerCount - 1;
    // Stays infinite when the last known corner is not the path's end, so a member does not brake
    // for a mere bend. With no corners at all, the corridor's target is the goal.
    float goal = std::numeric_limits<float>::infinity();
    if (last >= 0 && (member.cornerFlags[last] & kDtStraightPathEnd))
        goal = std::sqrt(dtDistSq2D(member.position, &member.cornerVerts[last * 3]));
    else if (last < 0)
        goal = std::sqrt(dtDistSq2D(member.position, member.corridor.target));
    const float g = std::min(goal, r2);
    const float s = StageLen3(member.velocity);
    const float step = s * dt;
    // The member would reach the goal within this step. The second half covers steps longer than
    // the braking zone: with a zone of 1, a step of 1.5 and the goal 1.2 away, the first half
    // fails but the member must still stop.
    if ((g < step + 1e-4f && g < r2) || (r2 < step && goal < step))
    {
        member.desiredSpeed = 0.0f;
        // The corridor is collapsed first, because the member then takes its position from it.
        // With velocity zeroed, Integrate leaves the member on the spot.
        member.corridor.collapseToTarget();
        dtCopy(member.position, member.corridor.position);
        std::fill(member.velocity, member.velocity + 3, 0.0f);
        member.walls.reset();
        member.steeringOverridden = 1;
    }
    else if (g < r2 && member.params.maxSpeed * g < r2 * s)
    {
        // The test above lets the permitted speed fall in a straight line to zero at the goal.
        // This line applies the constant deceleration that stops after g: speed 4 at distance 0.8
        // needs 10, so a step of 0.05 leaves 3.5. As g is at least one step here, the result is
        // never below half of s.
        member.desiredSpeed = s - s * s * dt / (2.0f * g);
        member.walls.reset();
        member.steeringOverridden = 1;
    }
}

// Adds the average push away from nearby members to the desired velocity. Obstacles are passed
// over here and left to avoidance and collision solving.
void Separate(const dtCrowdSimulation& crowd, dtCrowdMember& member)
{
    const float reach = kSeparationReach * member.params.radius;
    float sum[2] = {0.0f, 0.0f};
    float count = 0.0f;
    for (int i = 0; i < member.neighbourCount; ++i)
    {
        const int slot = dtCrowdStages::memberOf(crowd, member.neighbours[i].id);
        if (slot < 0)
            continue;
        const dtCrowdMember& other = crowd.getMember(slot);
        const float d2 = dtDistSq2D(member.position, other.position);
        // Nearly coincident members give no usable direction and would divide by almost zero;
        // resolveCollisions handles them.
        if (d2 < 1e-5f || d2 > reach * reach)
            continue;
        const float d = std::sqrt(d2);
        // The weight fades with the square of the distance. With a reach of 1.5 and a distance of
        // 0.75 between equals it is 0.75 * 0.7 = 0.525, and at full reach it is 0.
        const float w = (1.0f - (d / reach) * (d / reach)) * kSeparationWeight *
                        GiveWay(member.params.priority, other.params.priority, 1.0f, 2.0f);
        sum[0] += (member.position[0] - other.position[0]) * w / d;
        sum[1] += (member.position[2] - other.position[2]) * w / d;
        count += 1.0f;
    }
    if (count <= 1e-4f)
        return;
    float* dv = member.desiredVelocity;
    dv[0] += sum[0] / count;
    dv[2] += sum[1] / count;
    const float lengthSq = dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2];
    const float speedSq = member.desiredSpeed * member.desiredSpeed;
    // Keeps the push from driving a member beyond its desired speed. A desired speed of 0 gives a
    // scale of 0, so a halted member does not drift; length 5 at speed 4 comes out as 3.2.
    if (lengthSq > speedSq)
    {
        const float scale = speedSq / lengthSq;
        dv[0] *= scale, dv[1] *= scale, dv[2] *= scale;
    }
}
} // namespace

void dtCrowdStages::steer(const dtCrowdSlice& slice)
{
    dtCrowdSimulation& crowd = *slice.crowd;
    for (int i = slice.first; i < slice.first + slice.count; ++i)
    {
        dtCrowdMember& member = crowd.m_members[crowd.m_activeMembers[i]];
        member.steeringOverridden = 0;
        if (member.state == kDtMemberIdle || member.state == kDtMemberTraversing)
        {
            member.desiredSpeed = 0.0f;
            std::fill(member.desiredVelocity, member.desiredVelocity + 3, 0.0f);
            continue;
        }
        float dir[3] = {0.0f, 0.0f, 0.0f};
        if (member.state == kDtMemberWalking)
        {
            // Falls back from the first corner to the corridor's target and then to the member
            // itself, which yields a zero direction. Height is ignored, so the desired velocity
            // lies flat.
            const float* aim = member.cornerCount > 0       ? member.cornerVerts
                               : member.corridor.pathCount > 0 ? member.corridor.target
                                                               : member.position;
            dir[0] = aim[0] - member.position[0];
            dir[2] = aim[2] - member.position[2];
            const float length = std::sqrt(dir[0] * dir[0] + dir[2] * dir[2]);
            if (length > 0.0f)
                dir[0] /= length, dir[2] /= length;
        }
        const bool waiting = member.state == kDtMemberWaitingAtLink;
        member.desiredSpeed = member.stopped || waiting ? 0.0f : member.params.maxSpeed;
        // Must come after the speed is chosen, because braking replaces it, and before the
        // velocity is built from it.
        if (member.params.updateFlags & kDtCrowdAutoBraking)
            BrakeAtGoal(member, slice.dt);
        for (int k = 0; k < 3; ++k)
            member.desiredVelocity[k] = dir[k] * member.desiredSpeed;
    }
}

void dtCrowdStages::separate(const dtCrowdSlice& slice)
{
    dtCrowdSimulation& crowd = *slice.crowd;
    for (int i = slice.first; i < slice.first + slice.count; ++i)
    {
        dtCrowdMember& member = crowd.m_members[crowd.m_activeMembers[i]];
        const bool steered = member.state == kDtMemberWalking || member.state == kDtMemberWaitingAtLink;
        if (steered && member.neighbourCount > 0)
            Separate(crowd, member);
    }
}

namespace
{
void Avoid(const dtCrowdSimulation& crowd, dtCrowdMember& member, dtAvoidanceQuery& query,
           const dtAvoidanceParams& params, const int32_t* activeObstacles)
{
    // Without avoidance the desired velocity passes straight through, so Integrate finds a valid
    // newVelocity in either case.
    if (!(member.params.updateFlags & kDtCrowdAvoidance))
    {
        dtCopy(member.newVelocity, member.desiredVelocity);
        return;
    }
    // One query serves the whole slice, so the previous member's circles and segments must go
    // first.
    query.reset();
    const int activeCount = crowd.activeMemberCount();
    for (int i = 0; i < member.neighbourCount; ++i)
    {
        const StageBody other = BodyOf(crowd, activeCount, activeObstacles, member.neighbours[i].id);
        // The weight is the share of the dodge this member takes: half among equals, all of it
        // against obstacles and more important members.
        const float weight = other.slot < 0 ? 1.0f : GiveWay(member.params.priority, other.priority, 0.5f, 1.0f);
        query.addCircle(other.position, other.radius, weight, other.velocity, other.desiredVelocity);
    }
    const float* c = member.position;
    for (int i = 0; i < member.walls.segmentCount; ++i)
    {
        const float* p = member.walls.segments[i].p;
        const float* q = member.walls.segments[i].q;
        // Keeps segments by the side on which the member stands. Seen from the origin, a wall from
        // (-1, 1) to (1, 1) in x and z gives 2 and stays; run the other way it gives -2 and is
        // skipped.
        if ((q[0] - c[0]) * (p[2] - c[2]) - (q[2] - c[2]) * (p[0] - c[0]) >= 0.0f)
            query.addSegment(p, q);
    }
    query.sampleVelocityAdaptive(member.position, member.params.radius, member.desiredSpeed, member.velocity,
                                 member.desiredVelocity, member.newVelocity, params);
}

// velocity moves toward `goal` by at most `maxChange`.
void Accelerate(float* velocity, const float* goal, float maxChange)
{
    float change[3] = {goal[0] - velocity[0], goal[1] - velocity[1], goal[2] - velocity[2]};
    const float length = StageLen3(change);
    // Scales the whole vector, so the direction of the change is kept. From speed 1 toward 4 with
    // a limit of 0.5 the result is 1.5.
    if (length > maxChange && length > 0.0f)
        for (float& c : change)
            c *= maxChange / length;
    for (int k = 0; k < 3; ++k)
        velocity[k] += change[k];
}

void Integrate(dtCrowdMember& member, float dt)
{
    // Holds the start position until finishStep turns it into a velocity. It is stored before the
    // early return because traverseLinks moves traversing members later in the same step.
    dtCopy(member.actualVelocity, member.position);
    if (member.state == kDtMemberTraversing)
        return;
    // The position advances with the velocity from before this step; the one chosen below takes
    // effect in the next.
    for (int k = 0; k < 3; ++k)
        member.position[k] += member.velocity[k] * dt;
    const float maxChange = member.params.maxAcceleration * dt;
    if (!member.steeringOverridden)
    {
        Accelerate(member.velocity, member.newVelocity, maxChange);
        return;
    }
    const float* dv = member.desiredVelocity;
    const float* v = member.velocity;
    // After a braking override, speeding up still obeys the acceleration limit, while slowing down
    // applies at once so that the member can stop at the goal.
    if (dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2] > v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
        Accelerate(member.velocity, member.desiredVelocity, maxChange);
    else
        dtCopy(member.velocity, member.desiredVelocity);
    // Both are set to what was really applied, so the unused avoidance result does not linger.
    dtCopy(member.desiredVelocity, member.velocity);
    dtCopy(member.newVelocity, member.velocity);
}
} // namespace

void dtCrowdStages::avoid(const dtCrowdSlice& slice)
{
    dtCrowdSimulation& crowd = *slice.crowd;
    dtAvoidanceQuery query;
    for (int i = slice.first; i < slice.first + slice.count; ++i)
    {
        dtCrowdMember& member = crowd.m_members[crowd.m_activeMembers[i]];
        if (member.state == kDtMemberTraversing)
            continue;
        // A type beyond the last set uses the last set instead of reading past the array.
        const int set = std::min(int(member.params.avoidanceType), dtCrowdSimulation::kAvoidanceSets - 1);
        Avoid(crowd, member, query, crowd.m_avoidanceParams[set], crowd.m_activeObstacles);
    }
}

void dtCrowdStages::integrate(const dtCrowdSlice& slice)
{
    dtCrowdSimulation& crowd = *slice.crowd;
    for (int i = slice.first; i < slice.first + slice.count; ++i)
        Integrate(crowd.m_members[crowd.m_activeMembers[i]], slice.dt);
}

// Each pass computes all displacements from unchanged positions and applies them afterwards, so
// the result does not depend on member order. The neighbour lists stay as they are, but distances
// are measured anew in each pass.
void dtCrowdStages::resolveCollisions(dtCrowdSimulation& crowd)
{
    const int activeCount = crowd.m_activeMemberCount;
    for (int pass = 0; pass < kCollisionPasses; ++pass)
    {
        for (int i = 0; i < activeCount; ++i)
        {
            const int slot = crowd.m_activeMembers[i];
            dtCrowdMember& member = crowd.m_members[slot];
            if (member.state == kDtMemberTraversing)
                continue;
            float push[3] = {0.0f, 0.0f, 0.0f};
            float count = 0.0f;
            for (int k = 0; k < member.neighbourCount; ++k)
            {
                const StageBody other = BodyOf(crowd, activeCount, crowd.m_activeObstacles, member.neighbours[k].id);
                const float dx = member.position[0] - other.position[0];
                const float dz = member.position[2] - other.position[2];
                const float d = std::sqrt(dx * dx + dz * dz);
                const float reach = member.params.radius + other.radius;
                if (d > reach)
                    continue;
                // With no direction to part along, the pair is nudged sideways to the desired
                // velocity, with signs set by slot order. For slots 3 and 7, both heading along +x
                // at speed 1, slot 7 moves +0.01 in z and slot 3 moves -0.01.
                if (d < 1e-4f)
                {
                    const float* dv = member.desiredVelocity;
                    const int otherIndex = other.slot >= 0 ? other.slot : activeCount;
                    const float sign = otherIndex < slot ? 1.0f : -1.0f;
                    push[0] += -dv[2] * 0.01f * sign;
                    push[2] += dv[0] * 0.01f * sign;
                }
                else
                {
                    const float f = GiveWay(member.params.priority, other.priority, 0.5f, 1.0f);
                    const float scale = (reach - d) * f * kCollisionPush / d;
                    push[0] += dx * scale;
                    push[2] += dz * scale;
                }
                count += 1.0f;
            }
            // The average keeps a member among many others from being thrown by the sum of their
            // pushes.
            if (count > 1e-4f)
                for (float& p : push)
                    p /= count;
            // Written even when nothing overlaps, so a displacement from the previous pass is not
            // applied again.
            dtCopy(member.displacement, push);
        }
        for (int i = 0; i < activeCount; ++i)
        {
            dtCrowdMember& member = crowd.m_members[crowd.m_activeMembers[i]];
            if (member.state == kDtMemberTraversing)
                continue;
            for (int k = 0; k < 3; ++k)
                member.position[k] += member.displacement[k];
        }
    }
}

void dtCrowdStages::finishStep(const dtCrowdSlice& slice)
{
    dtCrowdSimulation& crowd = *slice.crowd;
    // A step of zero length reports zero velocity instead of dividing by zero.
    const float invDt = slice.dt > 0.0f ? 1.0f / slice.dt : 0.0f;
    for (int i = slice.first; i < slice.first + slice.count; ++i)
    {
        dtCrowdMember& member = crowd.m_members[crowd.m_activeMembers[i]];
        // The stored start position becomes the real velocity: from 2.0 to 2.1 in 0.05 seconds is
        // 2. It includes collision pushes and link motion, but not the corridor correction in the
        // next loop.
        for (int k = 0; k < 3; ++k)
            member.actualVelocity[k] = (member.position[k] - member.actualVelocity[k]) * invDt;
    }
    for (int i = slice.first; i < slice.first + slice.count; ++i)
    {
        const int slot = crowd.m_activeMembers[i];
        dtCrowdMember& member = crowd.m_members[slot];
        // A member on a link is off its corridor, so neither is moved to the other and its
        // remaining distance is unknown.
        if (member.state == kDtMemberTraversing)
        {
            member.remainingDistanceCache = std::numeric_limits<float>::infinity();
            continue;
        }
        // The corridor follows the member under its filter, and the member then takes the
        // resulting position, so both agree before the corners are computed.
        member.corridor.movePosition(member.position, slice.query, &crowd.m_filters[slot]);
        dtCopy(member.position, member.corridor.position);
        ComputeCorners(member, slice.query, dtCrowdMember::kMaxCorners);
        member.remainingDistanceCache =
            pathLength(member.position, member.cornerCount, member.cornerFlags, member.cornerVerts, member.corridor);
    }
}
