// The funnel that turns a polygon path into corner points.
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavLinkPortal.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"

namespace
{
// Compared against squared distances, so two points closer than 2^-14, about 0.00006 units, count
// as one.
constexpr float kStraightEqualSq = 3.7252903e-9f; // 2^-28

// Gathers corners in the caller's arrays. flags and refs may be null, points may not. An append
// needs count below capacity, which the funnel keeps by stopping once corner() returns true.
struct StraightOutput
{
    float* points;
    uint8_t* flags;
    dtPolyRef* refs;
    int count;
    int capacity;

    bool sameAsLast(const float* p) const { return count > 0 && dtDistSq(&points[(count - 1) * 3], p) < kStraightEqualSq; }
    void set(int i, const float* p, uint8_t flag, dtPolyRef ref)
    {
        dtCopy(&points[i * 3], p);
        if (flags)
            flags[i] = flag;
        if (refs)
            refs[i] = ref;
    }
    // Appends a corner, or replaces the last when it is the same point.
    // True when the path must stop here.
    bool corner(const float* p, uint8_t flag, dtPolyRef ref)
    {
        if (sameAsLast(p))
            set(count - 1, p, flag, ref);
        else
            set(count++, p, flag, ref);
        return flag == kDtStraightPathEnd || count >= capacity;
    }
    // Full means count has reached capacity, so a result that fits exactly carries the detail bit
    // too.
    dtStatusCode stopStatus() const { return kDtSuccess | (count >= capacity ? kDtBufferTooSmall : 0); }
};
} // namespace

// Walks the portals between consecutive polygons with a funnel: an apex plus a left and a right
// side point. When one side crosses the other, the point of the crossed side becomes the next
// corner and the new apex. On invalid input count stays 0.
dtStatusCode dtNavMeshQuery::buildStraightPath(const float* startPos, const float* endPos, const dtPolyRef* path,
                                               int pathCount, float* points, uint8_t* flags, dtPolyRef* refs,
                                               int* count, int capacity) const
{
    *count = 0;
    if (pathCount <= 0 || path[0] == 0 || capacity <= 0 || !dtFinite3(startPos) || !dtFinite3(endPos))
        return kDtFailure | kDtInvalidParam;
    StraightOutput out{points, flags, refs, 0, capacity};
    out.set(out.count++, startPos, kDtStraightPathStart, path[0]);
    float ce[3];
    dtCopy(ce, endPos);
    if (pathCount >= 2 && out.count < capacity)
    {
        float apex[3], left[3], right[3];
        // All three points begin at the start, so the funnel is closed and the first portal used
        // sets both sides, whatever its direction.
        dtCopy(apex, startPos), dtCopy(left, startPos), dtCopy(right, startPos);
        int leftIndex = 0, rightIndex = 0;
        dtPolyRef leftRef = path[0], rightRef = path[0];
        uint8_t leftType = kDtPolyTypeGround, rightType = kDtPolyTypeGround;
        // path[resolvedAt] resolves to (fromTile, fromPoly): each portal's far
        // polygon is the next one's near polygon unless the funnel restarts.
        const dtMeshTile* fromTile = nullptr;
        const dtPolygon* fromPoly = nullptr;
        int resolvedAt = -1;
        for (int i = 0; i < pathCount; ++i)
        {
            float l[3], r[3];
            uint8_t toType = kDtPolyTypeGround;
            // The last round has no portal ahead: both sides take the end point, which brings out
            // the corners still due.
            if (i + 1 < pathCount)
            {
                if (resolvedAt != i)
                {
                    fromTile = nullptr, fromPoly = nullptr;
                    m_navMesh->resolvePolyRef(path[i], &fromTile, &fromPoly);
                }
                const dtMeshTile* toTile = nullptr;
                const dtPolygon* toPoly = nullptr;
                m_navMesh->resolvePolyRef(path[i + 1], &toTile, &toPoly);
                // Two ground polygons joined by a link: the common case, in place.
                const bool ground = fromPoly != nullptr && toPoly != nullptr &&
                                    fromPoly->type() == kDtPolyTypeGround && toPoly->type() == kDtPolyTypeGround;
                const dtStatusCode portal =
                    ground && dtGroundPortal(fromTile, *fromPoly, path[i + 1], l, r)
                        ? kDtSuccess
                        : portalPoints(path[i], fromTile, fromPoly, path[i + 1], toTile, toPoly, l, r, nullptr, &toType);
                fromTile = toTile, fromPoly = toPoly, resolvedAt = i + 1;
                if (dtStatusFailed(portal))
                {
                    // The path breaks here, so the end is pulled to the outline of the last
                    // polygon reached and stored with flag 0, not as an end. A slot is free
                    // because the loop returns as soon as the buffer fills.
                    if (dtStatusFailed(closestPointOnPolyOutline(path[i], endPos, ce)))
                        return kDtFailure | kDtInvalidParam;
                    out.corner(ce, 0, path[i]);
                    *count = out.count;
                    return kDtSuccess | kDtPartialResult | (out.count >= capacity ? kDtBufferTooSmall : 0);
                }
                float t;
                // A start within about 0.001 units of the first portal gives its sides no
                // dependable direction, so that portal is skipped.
                if (i == 0 && distanceToSegmentSq2D(apex, l, r, t) < 1.0000001e-6f)
                    continue;
            }
            else
                dtCopy(l, ce), dtCopy(r, ce);
            // 0 stands for the path end; a side point carrying it becomes a corner with the end
            // flag.
            const dtPolyRef nextRef = i + 1 < pathCount ? path[i + 1] : 0;

            if (dtTriArea2D(apex, right, r) <= 0.0f)
            {
                // The right side tightens if it still sits on the apex or if the new point has not
                // crossed the left side.
                if (dtDistSq(apex, right) < kStraightEqualSq || dtTriArea2D(apex, left, r) > 0.0f)
                {
                    dtCopy(right, r), rightRef = nextRef, rightType = toType, rightIndex = i;
                }
                else
                {
                    dtCopy(apex, left);
                    const uint8_t flag = leftRef == 0 ? kDtStraightPathEnd
                                                      : (leftType == kDtPolyTypeOffMesh ? kDtStraightPathOffMesh : 0);
                    if (out.corner(apex, flag, leftRef))
                    {
                        *count = out.count;
                        return out.stopStatus();
                    }
                    // Closing the funnel on the new apex makes the next portal replace both sides,
                    // so their old refs and types are not used again.
                    dtCopy(left, apex), dtCopy(right, apex);
                    rightIndex = leftIndex;
                    // The loop increment follows: if the left point was set at portal 2 and the
                    // crossing shows at portal 5, scanning resumes at portal 3.
                    i = leftIndex;
                    continue;
                }
            }
            // Mirror of the right side, tested against the right point as just tightened.
            if (dtTriArea2D(apex, left, l) >= 0.0f)
            {
                if (dtDistSq(apex, left) < kStraightEqualSq || dtTriArea2D(apex, right, l) < 0.0f)
                {
                    dtCopy(left, l), leftRef = nextRef, leftType = toType, leftIndex = i;
                }
                else
                {
                    dtCopy(apex, right);
                    const uint8_t flag = rightRef == 0 ? kDtStraightPathEnd
                                                       : (rightType == kDtPolyTypeOffMesh ? kDtStraightPathOffMesh : 0);
                    if (out.corner(apex, flag, rightRef))
                    {
                        *count = out.count;
                        return out.stopStatus();
                    }
                    dtCopy(left, apex), dtCopy(right, apex);
                    leftIndex = rightIndex;
                    i = rightIndex;
                    continue;
                }
            }
        }
    }
    // An end on top of the last corner replaces it: a start equal to the end gives one point with
    // the end flag and ref 0.
    if (out.sameAsLast(ce))
        out.set(out.count - 1, ce, kDtStraightPathEnd, 0);
    else if (out.count < capacity)
        out.set(out.count++, ce, kDtStraightPathEnd, 0);
    *count = out.count;
    return kDtSuccess | (out.count >= capacity ? kDtBufferTooSmall : 0);
}
