/*
 * Moves an upright capsule by sweeping it through the scene and sliding it along what it hits.
 * Move makes a try with MoveOnce, which splits the displacement into an up, a side and a down
 * pass, each run by Pass as a few sweeps. An Attempt carries the position, flags and contacts
 * through the passes, so a try can be thrown away before the controller changes. Once a try is
 * kept, Move updates the double-precision position, places the actor from it and only then runs
 * the callbacks.
 */
#include "Platform/PhysicsKit/CapsuleController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/ControllerManager.h"
#include "Platform/PhysicsKit/Scene.h"

namespace PhysicsKit
{
namespace
{
// Sweeps stop this far (along the surface normal) from what they hit, so
// the next sweep does not start in contact.
constexpr float kControllerContactOffset = 0.001f;
// Limits the slides around corners; motion still left after the third sweep is dropped.
constexpr int kControllerSweepsPerPass = 3;
constexpr float kControllerShortest = 1e-6f;

bool FiniteNonNegative(float v) { return std::isfinite(v) && v >= 0.0f; }

btVector3 ControllerPoint(const double (&p)[3]) { return btVector3(btScalar(p[0]), btScalar(p[1]), btScalar(p[2])); }
} // namespace

bool CapsuleControllerDesc::IsValid() const
{
    for (double p : position)
        if (!std::isfinite(p))
            return false;
    return upDirection == 1 && std::isfinite(radius) && radius > 0.0f && FiniteNonNegative(height) &&
           FiniteNonNegative(skinWidth) && FiniteNonNegative(stepOffset) && slopeLimit >= 0.0f && slopeLimit <= 1.0f;
}

// What one try of a move gathered: where it is, its flags and the shapes it
// touched, reported only when the try is kept.
struct CapsuleController::Attempt
{
    btVector3 position{0.0f, 0.0f, 0.0f};
    float startY = 0.0f;
    uint32_t flags = 0;
    bool steepWhileLifted = false;
    bool lifted = false;
    std::vector<ControllerShapeHit> hits;
    std::vector<CapsuleController*> controllers;
};

CapsuleController::CapsuleController(ControllerManager& manager, Scene& scene, Actor& actor,
                                     const CapsuleControllerDesc& desc)
    : m_Manager(manager), m_Scene(scene), m_Actor(actor), m_Desc(desc)
{
    std::copy(desc.position, desc.position + 3, m_Position);
}

void CapsuleController::GetPosition(double out[3]) const { std::copy(m_Position, m_Position + 3, out); }

// Places the capsule directly, without a sweep. A position that is not finite is refused and
// changes nothing.
bool CapsuleController::SetPosition(const double position[3])
{
    if (!std::isfinite(position[0]) || !std::isfinite(position[1]) || !std::isfinite(position[2]))
        return false;
    std::copy(position, position + 3, m_Position);
    PlaceActor();
    return true;
}

void CapsuleController::SetRadius(float radius)
{
    // Written as a negated comparison so that NaN is refused too.
    if (!(radius > 0.0f) || !std::isfinite(radius))
        return;
    m_Desc.radius = radius;
    m_Actor.GetShapes().front()->SetRadius(radius);
}

void CapsuleController::SetHeight(float height)
{
    if (!FiniteNonNegative(height))
        return;
    // The description and the actor's first shape must change together, because Pass sweeps with
    // the description's sizes. The position is the capsule's centre, so going from height 1 to 2
    // moves each end by 0.5.
    m_Desc.height = height;
    m_Actor.GetShapes().front()->SetHeight(height);
}

void CapsuleController::PlaceActor()
{
    m_Actor.MoveGlobalPosition({float(m_Position[0]), float(m_Position[1]), float(m_Position[2])});
}

uint32_t CapsuleController::Move(const Vec3& displacement, uint32_t activeGroups, float minDistance, float)
{
    const btVector3 start = ControllerPoint(m_Position);
    const btVector3 d = ToBullet(displacement);
    if (!m_Collision)
    {
        for (int i = 0; i < 3; ++i)
            m_Position[i] += double(d[i]);
        PlaceActor();
        return 0;
    }
    // The step lift is used only with horizontal motion; a capsule that stands or falls straight
    // down is not raised.
    const bool walking = d.x() != 0.0f || d.z() != 0.0f;
    Attempt attempt;
    uint32_t flags = MoveOnce(displacement, walking ? m_Desc.stepOffset : 0.0f, activeGroups, minDistance, attempt);
    // Raised by the step offset, the capsule must not climb a slope too
    // steep to walk: such a move is made again without the lift.
    if (attempt.lifted && attempt.steepWhileLifted)
    {
        // A fresh Attempt also drops the contacts of the discarded try, so the callbacks never
        // hear of them.
        attempt = Attempt();
        flags = MoveOnce(displacement, 0.0f, activeGroups, minDistance, attempt);
    }
    // Adds the distance moved instead of storing the swept position, so precision lost in
    // narrowing the start to btScalar is not lost from the stored doubles.
    for (int i = 0; i < 3; ++i)
        m_Position[i] += double(attempt.position[i] - start[i]);
    PlaceActor();
    if (m_Desc.callback != nullptr)
    {
        for (const ControllerShapeHit& hit : attempt.hits)
            m_Desc.callback->OnShapeHit(hit);
        for (CapsuleController* other : attempt.controllers)
            m_Desc.callback->OnControllerHit(*this, *other);
    }
    return flags;
}

uint32_t CapsuleController::MoveOnce(const Vec3& displacement, float lift, uint32_t groups, float minDistance,
                                     Attempt& attempt)
{
    attempt.position = ControllerPoint(m_Position);
    attempt.startY = attempt.position.y();
    const float up = std::max(displacement.y, 0.0f);
    const float down = std::min(displacement.y, 0.0f);
    // Up: the upward part and the lift; only the upward part reports a ceiling.
    const btVector3 low = attempt.position;
    // Pass must stay first in the condition: it performs the lift even when there is no upward
    // motion.
    if (Pass({0.0f, up + lift, 0.0f}, groups, minDistance, false, attempt) && up > 0.0f)
        attempt.flags |= kControllerCollisionUp;
    // The lift really gained, which a ceiling may cut short. With up 0 and lift 0.3, a stop after
    // 0.2 gives 0.2, and the down pass takes back just that much.
    const float raised = std::max(0.0f, attempt.position.y() - low.y() - up);
    attempt.lifted = raised > 0.0f;
    // Side: sliding along walls and walkable slopes.
    if (Pass({displacement.x, 0.0f, displacement.z}, groups, minDistance, true, attempt))
        attempt.flags |= kControllerCollisionSides;
    // Down: the lift back and the downward part.
    if (Pass({0.0f, down - raised, 0.0f}, groups, minDistance, false, attempt))
        attempt.flags |= kControllerCollisionDown;
    return attempt.flags;
}

bool CapsuleController::Pass(const Vec3& motion, uint32_t groups, float minDistance, bool side, Attempt& attempt)
{
    btVector3 remaining = ToBullet(motion);
    // Motion this short is skipped and counts as no touch, so a move with zero displacement does
    // not report the ground below.
    if (remaining.length() < std::max(minDistance, kControllerShortest))
        return false;
    bool touched = false;
    const float half = m_Desc.height * 0.5f;
    const float sweepRadius = m_Desc.radius + m_Desc.skinWidth;
    for (int sweep = 0; sweep < kControllerSweepsPerPass; ++sweep)
    {
        const float length = remaining.length();
        if (length < kControllerShortest)
            break;
        // Height is the length between the centres of the two end spheres; the swept capsule is
        // height + 2 * sweepRadius tall.
        const btVector3 p0 = attempt.position - btVector3(0, half, 0), p1 = attempt.position + btVector3(0, half, 0);
        SweepHit hit;
        if (!m_Scene.LinearCapsuleSweep(FromBullet(p0), FromBullet(p1), sweepRadius, FromBullet(remaining), kAllShapes,
                                        groups, hit, &m_Actor, 0.0f))
        {
            attempt.position += remaining;
            break;
        }
        btVector3 normal = ToBullet(hit.normal);
        if (normal.dot(remaining) > 0.0f)
            normal = -normal; // the surface faces the capsule
        // With 1 unit left along +X, a hit at fraction 0.4 and normal (-1, 0, 0), the capsule
        // advances 0.4 - 0.001 = 0.399.
        attempt.position += remaining * hit.fraction + normal * kControllerContactOffset;
        touched = true;
        const btVector3 direction = remaining / length;
        CapsuleController* other = hit.shape ? m_Manager.FindController(hit.shape->GetActor()) : nullptr;
        if (other != nullptr)
        {
            // Controllers and shapes are listed once per try, however many sweeps touch them; a
            // shape's report keeps its first contact.
            if (std::find(attempt.controllers.begin(), attempt.controllers.end(), other) == attempt.controllers.end())
                attempt.controllers.push_back(other);
        }
        else if (std::none_of(attempt.hits.begin(), attempt.hits.end(),
                              [&](const ControllerShapeHit& h) { return h.shape == hit.shape; }))
        {
            ControllerShapeHit report;
            report.controller = this;
            report.shape = hit.shape;
            report.worldPos[0] = hit.point.x, report.worldPos[1] = hit.point.y, report.worldPos[2] = hit.point.z;
            report.worldNormal = FromBullet(normal);
            report.dir = FromBullet(direction);
            report.length = length;
            attempt.hits.push_back(report);
        }
        const bool steep = m_Desc.slopeLimit > 0.0f && normal.y() < m_Desc.slopeLimit;
        // Vertical passes stop at the first hit and never slide, so a capsule pressed onto a slope
        // does not creep down it.
        if (!side)
        {
            // Landing higher than it started on ground too steep to walk: the
            // lift carried it up a slope.
            if (steep && normal.y() > 1e-3f && attempt.lifted && attempt.position.y() > attempt.startY + 1e-4f)
                attempt.steepWhileLifted = true;
            break;
        }
        // Too steep to walk, or touched above the step offset: a wall, slid
        // along horizontally.
        const float bottom = attempt.startY - half - sweepRadius;
        if (steep || (normal.y() > 0.0f && hit.point.y > bottom + m_Desc.stepOffset))
        {
            normal.setY(0.0f);
            // A normal with almost no horizontal part gives no direction to slide in and could not
            // be normalized.
            if (normal.length2() < 1e-12f)
                break;
            normal.normalize();
        }
        // Removes the part used, then the part going into the surface. From (1, 0, 1) at fraction
        // 0.25 against normal (-1, 0, 0), (0.75, 0, 0.75) becomes (0, 0, 0.75). A walkable slope
        // keeps its normal's Y, so the same projection carries the capsule uphill.
        remaining *= 1.0f - hit.fraction;
        remaining -= normal * remaining.dot(normal);
    }
    // True for any contact, so a walkable slope met in the side pass raises the sides flag as a
    // wall does.
    return touched;
}
} // namespace PhysicsKit
