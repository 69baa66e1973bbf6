/*
 * Ties a game object's transform to a member of the crowd simulation. Settings flow from the
 * fields through CheckConsistency and FillCrowdParameters to the member; positions flow back in
 * WriteBackTransform, while outside moves of the transform reach the member through
 * OnTransformChanged. m_MemberIndex is the link: it is -1 outside the crowd, and the methods that
 * touch the member check it first. m_TargetRef remembers the target polygon, with -1 forcing a new
 * path request, and an infinite m_Yaw means the heading must be read from the transform again.
 */
#include "Runtime/Navigation/NavMeshAgent.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformTypes.h"
#include "Runtime/Navigation/Core/NavCrowd.h"
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Physics/RendererOrMeshBounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kAgentTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kAgentPi = std::numbers::pi_v<float>;
constexpr float kAgentMaxSpeed = 1e15f;
// This is a squared speed, so turning stops below roughly 0.03 units per second.
constexpr float kAgentTurnSpeedSqr = 0.001f;

dtCrowdSimulation* AgentCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager ? manager->GetCrowd() : nullptr;
}

bool FiniteVector(const Vector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

// Turns a heading, in radians about y, towards the direction of travel and returns the new
// heading. With yaw 0, velocity (1, 0), 120 degrees per second and dt 0.1, the target is 1.571,
// the rate is capped at 2.094 and the result is 0.209.
float StepAgentYaw(float yaw, float vx, float vz, float angularSpeed, float dt)
{
    const float speedSqr = vx * vx + vz * vz;
    // Nearly still agents keep their heading, as the direction of a tiny velocity is mostly noise.
    // The negated test also catches NaN.
    if (!(speedSqr > kAgentTurnSpeedSqr))
        return yaw;
    const float target = std::atan2(vx, vz);
    float delta = target - yaw;
    // Wraps the difference into one turn and then picks the shorter way round. From yaw 3 to
    // target -3 the difference of -6 becomes about 0.28, a small turn forward.
    delta -= std::floor(delta / kAgentTwoPi) * kAgentTwoPi;
    if (delta > kAgentPi)
        delta -= kAgentTwoPi;
    const float maxRate = angularSpeed * kAgentTwoPi / 360.0f;
    // The rate falls with the remaining angle, so the turn eases out, and faster agents ease less.
    // The step is then limited to the remaining angle so that a long dt cannot overshoot.
    const float rate = std::min(maxRate, std::fabs(delta) * (std::sqrt(speedSqr) + 1.0f));
    const float step = std::min(rate * dt, std::fabs(delta));
    return yaw + (delta < 0.0f ? -step : step);
}

// Leaves the crowd before giving up the manager slot, in the same order as RemoveFromManager.
NavMeshAgent::~NavMeshAgent()
{
    RemoveFromCrowd();
    if (NavMeshManager* manager = GetNavMeshManager(); manager && m_ManagerIndex != -1)
        manager->UnregisterAgent(m_ManagerIndex);
}

void NavMeshAgent::RegisterClass() { RegisterObjectClass<NavMeshAgent>("NavMeshAgent", false); }

void NavMeshAgent::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<NavMeshAgent*>(receiver)->OnTransformChanged(data.GetInt()); },
        kIntParameter);
}

// The order of these calls is the stored layout, and Align closes the run of flags before the next
// float.
template<class TransferFunction> void NavMeshAgent::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Speed, "m_Speed");
    transfer.Transfer(m_Acceleration, "m_Acceleration");
    transfer.Transfer(avoidancePriority, "avoidancePriority");
    transfer.Transfer(m_AngularSpeed, "m_AngularSpeed");
    transfer.Transfer(m_StoppingDistance, "m_StoppingDistance");
    transfer.Transfer(m_AutoTraverseOffMeshLink, "m_AutoTraverseOffMeshLink");
    transfer.Transfer(m_AutoBraking, "m_AutoBraking");
    transfer.Transfer(m_AutoRepath, "m_AutoRepath");
    transfer.Align();
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_BaseOffset, "m_BaseOffset");
    transfer.Transfer(m_WalkableMask, "m_WalkableMask");
    transfer.Transfer(m_ObstacleAvoidanceType, "m_ObstacleAvoidanceType");
}

void NavMeshAgent::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void NavMeshAgent::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void NavMeshAgent::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void NavMeshAgent::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void NavMeshAgent::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    UpdateCrowdParameters();
}

// Brings the settings into the ranges the crowd is given. The lower limits are written as negated
// comparisons so that NaN fails them too and is replaced by the limit.
void NavMeshAgent::CheckConsistency()
{
    Super::CheckConsistency();
    avoidancePriority = std::clamp(avoidancePriority, 0, 99);
    m_Speed = std::clamp(m_Speed, 0.0f, kAgentMaxSpeed);
    if (!(m_Speed >= 0.0f))
        m_Speed = 0.0f;
    if (!(m_StoppingDistance > 0.0f))
        m_StoppingDistance = 0.0f;
    if (!(m_Acceleration > 0.0f))
        m_Acceleration = 0.0f;
    if (!(m_AngularSpeed > 0.0f))
        m_AngularSpeed = 0.0f;
    if (!(m_Height > kMinSize))
        m_Height = kMinSize;
    if (!(m_Radius > kMinSize))
        m_Radius = kMinSize;
}

// Sets the fields only; a live member sees them at the next UpdateCrowdParameters.
void NavMeshAgent::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Speed = 3.5f;
    m_Acceleration = 8.0f;
    avoidancePriority = 50;
    m_AngularSpeed = 120.0f;
    m_StoppingDistance = 0.0f;
    m_AutoTraverseOffMeshLink = true;
    m_AutoBraking = true;
    m_AutoRepath = true;
    m_Height = 2.0f;
    m_BaseOffset = 0.0f;
    m_WalkableMask = 0xFFFFFFFFu;
    m_ObstacleAvoidanceType = 4;
}

// Sizes the agent from its collider bounds, measured from the object's origin. Bounds centred on
// the origin with extents (0.5, 1, 0.5) give radius 0.5, height 2 and base offset 1. Without
// usable bounds it takes the same sizes as Reset.
void NavMeshAgent::ResetToDefaultSetup()
{
    AABB bounds;
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject && GetColliderSizingBounds(*gameObject, bounds))
    {
        const Vector3f& c = bounds.m_Center;
        const Vector3f& e = bounds.m_Extent;
        SetRadius(std::max(std::max(c.x + e.x, c.z + e.z), kMinSize));
        SetHeight(std::max(2.0f * (c.y + e.y), kMinSize));
        SetBaseOffset(c.y + e.y);
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
    SetBaseOffset(0.0f);
}

// The write-back must reach the transform's own listeners, and the
// agent's handler needs the transform messages too.
uint32_t NavMeshAgent::CalculateSupportedMessages() { return Ruvov::kTransformChangedMessage; }

Transform* NavMeshAgent::GetTransformPtr() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? gameObject->GetTransform() : nullptr;
}

// The crowd tracks the point on the ground, while the transform's origin sits m_BaseOffset above
// it. The offset is in local units, so scale and rotation apply to it.
Vector3f NavMeshAgent::FootPoint(Transform& transform) const
{
    return transform.TransformPoint(Vector3f(0.0f, -m_BaseOffset, 0.0f));
}

void NavMeshAgent::FillCrowdParameters(dtCrowdMemberParams& params)
{
    Vector3f scale(1.0f, 1.0f, 1.0f);
    if (Transform* transform = GetTransformPtr())
        scale = transform->GetWorldScaleLossy();
    // The crowd's agents are upright cylinders, so the wider horizontal axis decides: radius 0.5
    // under scale (2, 1, 3) becomes 1.5. Absolute values keep mirrored objects from getting a
    // negative size.
    const float horizontal = std::max(std::fabs(scale.x), std::fabs(scale.z));
    params.radius = std::max(m_Radius * horizontal, kMinSize);
    params.height = std::max(m_Height * std::fabs(scale.y), kMinSize);
    params.maxAcceleration = m_Acceleration;
    params.maxSpeed = m_Speed;
    // The scale is reversed for the crowd: 0 becomes 99 and 99 becomes 0. CheckConsistency's range
    // keeps the result from going negative.
    params.priority = 99 - avoidancePriority;
    params.updateFlags = uint8_t((m_ObstacleAvoidanceType != 0 ? kDtCrowdAvoidance : 0) |
                                 (m_AutoTraverseOffMeshLink ? kDtCrowdAutoTraverse : 0) |
                                 (m_AutoBraking ? kDtCrowdAutoBraking : 0));
    params.avoidanceType = uint8_t(m_ObstacleAvoidanceType & 0xFF);
    params.walkableMask = m_WalkableMask;
}

void NavMeshAgent::UpdateCrowdParameters()
{
    // The fields are put in range even when there is no member to update, so values set before
    // joining the crowd are corrected as well.
    CheckConsistency();
    dtCrowdSimulation* crowd = AgentCrowd();
    if (crowd == nullptr || !InCrowd())
        return;
    dtCrowdMemberParams params;
    FillCrowdParameters(params);
    crowd->updateMemberParams(m_MemberIndex, params);
}

void NavMeshAgent::SetRadius(float value)
{
    m_Radius = value;
    UpdateCrowdParameters();
}

void NavMeshAgent::SetHeight(float value)
{
    m_Height = value;
    UpdateCrowdParameters();
}

// The member stays where it is and the transform is moved to suit the new offset.
void NavMeshAgent::SetBaseOffset(float value)
{
    m_BaseOffset = value;
    dtCrowdSimulation* crowd = AgentCrowd();
    Transform* transform = GetTransformPtr();
    if (crowd == nullptr || !InCrowd() || transform == nullptr)
        return;
    const float* p = crowd->getMember(m_MemberIndex).position;
    transform->SetPositionWithLocalOffset(Vector3f(p[0], p[1], p[2]), Vector3f(0.0f, -value, 0.0f));
}

// Registration stands even if joining the crowd fails, and OnNavMeshChanged tries the join again.
void NavMeshAgent::AddToManager()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterAgent(*this, m_ManagerIndex);
    AddToCrowd();
}

void NavMeshAgent::RemoveFromManager()
{
    RemoveFromCrowd();
    if (NavMeshManager* manager = GetNavMeshManager(); manager && m_ManagerIndex != -1)
        manager->UnregisterAgent(m_ManagerIndex);
}

// Joins the crowd at the agent's foot point. It does nothing outside play or when already a
// member, so repeated calls do not create a second member.
void NavMeshAgent::AddToCrowd()
{
    if (!IsWorldPlaying() || InCrowd())
        return;
    NavMeshManager* manager = GetNavMeshManager();
    dtCrowdSimulation* crowd = manager ? manager->GetCrowd() : nullptr;
    if (crowd == nullptr || manager->GetCrowdQuery() == nullptr)
    {
        WarningString("Failed to create agent because there is no valid NavMesh");
        return;
    }
    Transform* transform = GetTransformPtr();
    if (transform == nullptr)
        return;
    dtCrowdMemberParams params;
    FillCrowdParameters(params);
    const Vector3f foot = FootPoint(*transform);
    if (!crowd->addMember(&m_MemberIndex, &foot.x, params))
    {
        // Puts the index back to -1 so that InCrowd cannot take the failed attempt for a member.
        m_MemberIndex = -1;
        WarningString("Failed to create agent because it is not close enough to the NavMesh", GetInstanceID());
        return;
    }
    const dtCrowdMember& member = crowd->getMember(m_MemberIndex);
    // The agent starts with its own position as destination and the first corridor polygon as
    // target, or 0 if the corridor is empty.
    m_TargetRef = member.corridor.pathCount > 0 ? int32_t(member.corridor.path[0]) : 0;
    m_Destination = m_RequestedDestination =
        Vector3f(member.corridor.position[0], member.corridor.position[1], member.corridor.position[2]);
    // Makes the first write-back read the heading from the transform.
    m_Yaw = kInfinity;
    float costs[NavMeshLayers::kLayerCount];
    NavMeshLayers* layers = GetNavMeshLayersPtr();
    // Without layer settings each area costs 1, so no area is preferred.
    for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
        costs[i] = layers ? layers->GetLayerCost(unsigned(i)) : 1.0f;
    crowd->setMemberAreaCosts(m_MemberIndex, costs, NavMeshLayers::kLayerCount);
}

void NavMeshAgent::RemoveFromCrowd()
{
    if (!InCrowd())
        return;
    if (dtCrowdSimulation* crowd = AgentCrowd())
        crowd->removeMember(&m_MemberIndex);
    // Cleared here as well, because the crowd may already be gone and the index would then point
    // at nothing.
    m_MemberIndex = -1;
    m_TargetRef = -1;
}

// Moves the agent over to a changed mesh: an agent outside the crowd tries to join, and a member
// is placed again or, if that fails, dropped.
void NavMeshAgent::OnNavMeshChanged()
{
    if (!InCrowd())
    {
        AddToCrowd();
        return;
    }
    // Polygon references belong to the mesh that issued them, so the old target must not be
    // compared with a new one.
    m_TargetRef = -1;
    dtCrowdSimulation* crowd = AgentCrowd();
    if (crowd == nullptr || !crowd->replaceMember(m_MemberIndex))
    {
        RemoveFromCrowd();
        return;
    }
    // Uses the point originally asked for, since m_Destination was snapped to the earlier mesh.
    if (m_AutoRepath && m_HasDestination)
        SetDestination(m_RequestedDestination);
}

// Snaps the target to the nearest polygon and sends the member there. False means no move was
// issued; m_Destination then keeps its previous value.
bool NavMeshAgent::SetDestination(const Vector3f& target)
{
    dtCrowdSimulation* crowd = AgentCrowd();
    if (crowd == nullptr || !InCrowd())
    {
        ErrorString("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.",
                    GetInstanceID());
        return false;
    }
    if (!FiniteVector(target))
        return false;
    // Recorded before the search, so that a later Repath can retry a target that has no polygon
    // nearby yet.
    m_RequestedDestination = target;
    m_HasDestination = true;
    dtPolyRef ref = 0;
    float nearest[3];
    crowd->query()->findNearestPoly(&target.x, crowd->queryExtents(), &crowd->getMemberFilter(m_MemberIndex), &ref,
                                    nearest);
    if (ref == 0)
        return false;
    const dtCorridor& corridor = crowd->getMember(m_MemberIndex).corridor;
    // A full path request is needed for a different polygon or an outdated corridor. A target that
    // only shifts within the same polygon just adjusts the end of the existing path, which suits
    // callers that follow a moving object.
    if (m_TargetRef == -1 || dtPolyRef(m_TargetRef) != ref || corridor.navMesh == nullptr || corridor.isStale())
    {
        if (!crowd->requestMoveTarget(m_MemberIndex, ref, nearest))
            return false;
        m_TargetRef = int32_t(ref);
    }
    else if (!crowd->adjustMoveTarget(m_MemberIndex, ref, nearest))
        return false;
    m_Destination = Vector3f(nearest[0], nearest[1], nearest[2]);
    return true;
}

float NavMeshAgent::GetRemainingDistance()
{
    dtCrowdSimulation* crowd = AgentCrowd();
    if (crowd == nullptr || !InCrowd())
    {
        ErrorString("\"GetRemainingDistance\" can only be called on an active agent that has been placed on a NavMesh.",
                    GetInstanceID());
        return kInfinity;
    }
    return crowd->remainingDistance(m_MemberIndex);
}

void NavMeshAgent::Repath()
{
    // Forces SetDestination into a full request even when the target polygon is unchanged.
    m_TargetRef = -1;
    SetDestination(m_RequestedDestination);
}

// Runs after the crowd has moved its members: it first decides whether the agent should stand or
// go, then whether its path must be requested again.
void NavMeshAgent::PostCrowdUpdate()
{
    dtCrowdSimulation* crowd = AgentCrowd();
    if (crowd == nullptr || !InCrowd())
        return;
    const float distance = GetRemainingDistance();
    const dtCrowdMember& member = crowd->getMember(m_MemberIndex);
    // A short distance alone is not enough to stop; there must also be a target and a path under
    // way. With stopping distance 2, a walking member with a corner ahead stops at 1.5.
    const bool hasPathToStopOn =
        m_TargetRef != -1 && (member.state == kDtMemberTraversing || member.state == kDtMemberWaitingAtLink ||
                              (member.state == kDtMemberWalking && member.cornerCount > 0));
    m_InsideStoppingDistance = distance < m_StoppingDistance && hasPathToStopOn;
    // Decided afresh on each call, so an agent halted by distance moves on once its target is
    // farther away, while one halted by Stop stays put.
    if (m_InsideStoppingDistance || m_StoppedByScript)
        crowd->stopMember(m_MemberIndex);
    else
        crowd->resumeMember(m_MemberIndex);

    if (!m_AutoRepath || !m_HasDestination)
        return;
    const dtCorridor& corridor = member.corridor;
    const bool stale = corridor.navMesh == nullptr || corridor.isStale();
    // An invalid corridor is replaced at once. A partial one is retried only when it is also
    // stale, the member is not on a link and it has come within its radius of the path's end;
    // until then the partial path is still worth walking.
    if (!corridor.isValid() ||
        (member.state != kDtMemberTraversing && corridor.isPartial() && stale && distance <= member.params.radius))
        Repath();
}

// Copies the member's position and heading to the transform. Both are set silently and announced
// once at the end, so listeners see the finished pose.
void NavMeshAgent::WriteBackTransform(float dt)
{
    dtCrowdSimulation* crowd = AgentCrowd();
    Transform* transform = GetTransformPtr();
    if (crowd == nullptr || !InCrowd() || transform == nullptr)
        return;
    const dtCrowdMember& member = crowd->getMember(m_MemberIndex);
    const Vector3f position(member.position[0], member.position[1], member.position[2]);
    transform->SetPositionWithoutNotification(
        transform->TransformPointWithLocalOffset(position, Vector3f(0.0f, -m_BaseOffset, 0.0f)));

    if (std::isinf(m_Yaw))
        m_Yaw = QuaternionToEuler(transform->GetRotation()).y;
    m_Yaw = StepAgentYaw(m_Yaw, member.velocity[0], member.velocity[2], m_AngularSpeed, dt);
    // A rotation about y takes the sine and cosine of half the angle: a yaw of 1.571 gives 0.707
    // for both. Pitch and roll are dropped, so the agent stays upright.
    const float half = m_Yaw * 0.5f;
    transform->SetRotationWithoutNotification(Quaternionf(0.0f, std::sin(half), 0.0f, std::cos(half)));

    MessageHandler& handler = Ruvov::GameObject::GetMessageHandler();
    // The agent's own handler is off during the send; otherwise OnTransformChanged would teleport
    // the member and reset the yaw after each write-back. The switch covers the whole class, so it
    // must be turned back on or no agent would notice outside moves.
    handler.SetMessageSupported(kClassID, kOnTransformChanged.messageID, false);
    transform->SendTransformChanged(TransformChangeMask::PositionChanged | TransformChangeMask::RotationChanged);
    handler.SetMessageSupported(kClassID, kOnTransformChanged.messageID, true);
}

// Handles transform changes made from outside the write-back.
void NavMeshAgent::OnTransformChanged(int mask)
{
    dtCrowdSimulation* crowd = AgentCrowd();
    Transform* transform = GetTransformPtr();
    if (crowd == nullptr || !InCrowd() || transform == nullptr)
        return;
    if (mask & TransformChangeMask::PositionChanged)
    {
        const Vector3f foot = FootPoint(*transform);
        crowd->teleportMember(m_MemberIndex, &foot.x);
    }
    // The next write-back starts turning from the rotation just set instead of the remembered one.
    if (mask & TransformChangeMask::RotationChanged)
        m_Yaw = kInfinity;
    // The member's radius and height depend on world scale.
    if (mask & TransformChangeMask::ScaleChanged)
        UpdateCrowdParameters();
}

// Zero means the agent is not on a link, or not in the crowd.
dtPolyRef NavMeshAgent::GetCurrentOffMeshConnection() const
{
    dtCrowdSimulation* crowd = AgentCrowd();
    return crowd && InCrowd() ? crowd->getMemberTraversal(m_MemberIndex).connectionRef : 0;
}

void NavMeshAgent::SetCurrentOffMeshConnection(dtPolyRef ref)
{
    if (dtCrowdSimulation* crowd = AgentCrowd(); crowd && InCrowd())
        crowd->setMemberTraversalRef(m_MemberIndex, ref);
}

// Ends the current link traversal; false means there was none to end.
bool NavMeshAgent::CompleteOffMeshLink()
{
    dtCrowdSimulation* crowd = AgentCrowd();
    if (crowd == nullptr || !InCrowd() || crowd->getMemberTraversal(m_MemberIndex).connectionRef == 0)
        return false;
    crowd->completeTraversal(m_MemberIndex);
    return true;
}

void NavMeshAgent::Stop()
{
    // The flag outlives this call: PostCrowdUpdate reads it and keeps the member stopped, even if
    // the agent joins the crowd later.
    m_StoppedByScript = true;
    if (dtCrowdSimulation* crowd = AgentCrowd(); crowd && InCrowd())
        crowd->stopMember(m_MemberIndex);
}

// Lifts only the script's stop; the next PostCrowdUpdate halts the member again if it is within
// stopping distance.
void NavMeshAgent::Resume()
{
    m_StoppedByScript = false;
    if (dtCrowdSimulation* crowd = AgentCrowd(); crowd && InCrowd())
        crowd->resumeMember(m_MemberIndex);
}

Vector3f NavMeshAgent::GetVelocity() const
{
    dtCrowdSimulation* crowd = AgentCrowd();
    if (crowd == nullptr || !InCrowd())
        return Vector3f(0.0f, 0.0f, 0.0f);
    const float* v = crowd->getMember(m_MemberIndex).velocity;
    return Vector3f(v[0], v[1], v[2]);
}
