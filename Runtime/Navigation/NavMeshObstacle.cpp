/*
 * Makes a game object block navigation in one of two ways: as a moving obstacle that crowd members
 * avoid, or as a shape cut out of the mesh. UpdateCarvingRegistration switches between the two and
 * keeps a carving obstacle out of the crowd. Transform and velocity messages go straight to the
 * crowd, while for carving they only set change flags, which the carving update reads through
 * NeedsCarveUpdate and GetCarveShape. Crowd, manager and carving each give the component an index,
 * with -1 meaning not registered.
 */
#include "Runtime/Navigation/NavMeshObstacle.h"

#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformTypes.h"
#include "Runtime/Navigation/Core/NavCrowd.h"
#include "Runtime/Navigation/NavMeshCarving.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Physics/RendererOrMeshBounds.h"

#include <algorithm>
#include <cmath>

namespace
{
// A crowd without a query has no mesh to work on and counts as absent.
dtCrowdSimulation* ObstacleCrowd()
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager && manager->GetCrowdQuery() ? manager->GetCrowd() : nullptr;
}

float LengthSqr(const Vector3f& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

// One NaN or infinite element would spoil the bounds and the sort order of carve shapes, so
// GetCarveShape refuses such a matrix.
bool FiniteMatrix(const Matrix4x4f& m)
{
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m[i]))
            return false;
    return true;
}
} // namespace

// Catches a component destroyed while still registered, so no list keeps a pointer to it. The call
// resolves to this class's own RemoveFromManager, as virtual calls in a destructor do.
NavMeshObstacle::~NavMeshObstacle()
{
    if (m_ManagerIndex != -1 || m_CarveEntryIndex != -1 || InCrowd())
        RemoveFromManager();
}

void NavMeshObstacle::RegisterClass() { RegisterObjectClass<NavMeshObstacle>("NavMeshObstacle", false); }

void NavMeshObstacle::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<NavMeshObstacle*>(receiver)->OnTransformChanged(data.GetInt()); },
        kIntParameter);
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnDidVelocityChange,
        [](Object* receiver, int, MessageData& data) {
            // The message carries a pointer, and a null one is ignored.
            if (const Vector3f* velocity = data.GetPointer<const Vector3f>())
                static_cast<NavMeshObstacle*>(receiver)->OnVelocityChanged(*velocity);
        },
        kVelocityParameter);
}

template<class TransferFunction> void NavMeshObstacle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_MoveThreshold, "m_MoveThreshold");
    transfer.Transfer(m_Carve, "m_Carve");
}

void NavMeshObstacle::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void NavMeshObstacle::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void NavMeshObstacle::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void NavMeshObstacle::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

// The obstacle mark alone: moves still arrive, because the transform asks
// for its change message whenever a component handles "OnTransformChanged".
uint32_t NavMeshObstacle::CalculateSupportedMessages()
{
    return Ruvov::kHasNavMeshObstacle;
}

// Raises sizes and threshold to their lower limits, for values that did not pass through the
// setters: a radius of -1 becomes kMinSize, a threshold of -1 becomes 0.
void NavMeshObstacle::CheckConsistency()
{
    Super::CheckConsistency();
    m_Radius = std::max(m_Radius, kMinSize);
    m_Height = std::max(m_Height, kMinSize);
    m_MoveThreshold = std::max(m_MoveThreshold, 0.0f);
}

void NavMeshObstacle::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Height = 2.0f;
    m_MoveThreshold = 0.0f;
    m_Carve = false;
}

void NavMeshObstacle::ResetToDefaultSetup()
{
    AABB bounds;
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject && GetColliderSizingBounds(*gameObject, bounds))
    {
        const Vector3f& c = bounds.m_Center;
        const Vector3f& e = bounds.m_Extent;
        // The size reaches from the object's origin to the far side of the bounds: centre (0, 0,
        // 0) with extent (0.5, 1, 0.3) gives radius 0.5 and height 2.
        SetRadius(std::max(c.x + e.x, c.z + e.z));
        SetHeight(2.0f * (c.y + e.y));
        return;
    }
    SetRadius(0.5f);
    SetHeight(2.0f);
}

Transform* NavMeshObstacle::GetTransformPtr() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? gameObject->GetTransform() : nullptr;
}

// The crowd shape has a single radius, so the larger horizontal scale wins, and absolute values
// keep mirrored objects positive. Radius 0.5 and height 2 under scale (2, 3, -4) give radius 2 and
// height 6.
Vector3f NavMeshObstacle::GetScaledSize()
{
    Vector3f scale(1.0f, 1.0f, 1.0f);
    if (Transform* transform = GetTransformPtr())
        scale = transform->GetWorldScaleLossy();
    const float radius = std::max(std::fabs(scale.x), std::fabs(scale.z)) * m_Radius;
    return Vector3f(radius, std::fabs(scale.y) * m_Height, radius);
}

// Does nothing outside the crowd; the fields keep the new size, and AddToCrowd writes it on
// joining.
void NavMeshObstacle::WriteCrowdShape()
{
    dtCrowdSimulation* crowd = ObstacleCrowd();
    if (crowd == nullptr || !InCrowd())
        return;
    const Vector3f size = GetScaledSize();
    crowd->setObstacleShape(m_CrowdObstacleIndex, size.x, size.y);
}

void NavMeshObstacle::WriteCrowdPosition()
{
    dtCrowdSimulation* crowd = ObstacleCrowd();
    Transform* transform = GetTransformPtr();
    if (crowd == nullptr || !InCrowd() || transform == nullptr)
        return;
    const Vector3f p = transform->GetPosition();
    crowd->setObstaclePosition(m_CrowdObstacleIndex, p.x, p.y, p.z);
}

void NavMeshObstacle::SetRadius(float value)
{
    m_Radius = std::max(value, kMinSize);
    WriteCrowdShape();
}

void NavMeshObstacle::SetHeight(float value)
{
    m_Height = std::max(value, kMinSize);
    WriteCrowdShape();
}

void NavMeshObstacle::SetCarving(bool carve)
{
    m_Carve = carve;
    // An unregistered component only stores the choice, and AddToManager applies it later.
    if (m_ManagerIndex != -1)
        UpdateCarvingRegistration();
}

void NavMeshObstacle::AddToManager()
{
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->RegisterObstacle(*this, m_ManagerIndex);
    // Joining the crowd comes first, because the carving step may take the obstacle out again. If
    // there is no carving state yet, the obstacle stays in the crowd until ReregisterAll runs.
    AddToCrowd();
    UpdateCarvingRegistration();
}

void NavMeshObstacle::RemoveFromManager()
{
    RemoveFromCrowd();
    NavMeshManager* manager = GetNavMeshManager();
    if (manager && m_ManagerIndex != -1)
        manager->UnregisterObstacle(m_ManagerIndex);
    // RemoveObstacle queues the old box, so the hole is closed by the next carving update.
    if (NavMeshCarving* carving = manager ? manager->GetCarving() : nullptr; carving && m_CarveEntryIndex != -1)
        carving->RemoveObstacle(m_CarveEntryIndex);
    // Both are reset here as well, for the case that the manager or its carving state is already
    // gone.
    m_ManagerIndex = -1;
    m_CarveEntryIndex = -1;
}

void NavMeshObstacle::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Loading may have changed m_Carve, so the registration is brought in line before the crowd
    // values are written.
    if (m_ManagerIndex != -1)
        UpdateCarvingRegistration();
    WriteCrowdPosition();
    WriteCrowdShape();
}

void NavMeshObstacle::AddToCrowd()
{
    if (!IsWorldPlaying() || InCrowd())
        return;
    dtCrowdSimulation* crowd = ObstacleCrowd();
    // On failure the index goes back to -1, so a later call can try again.
    if (crowd == nullptr || !crowd->addObstacle(&m_CrowdObstacleIndex))
    {
        m_CrowdObstacleIndex = -1;
        return;
    }
    // Both writers need the index from addObstacle and would do nothing before it. The obstacle
    // starts at rest until a velocity message arrives.
    WriteCrowdPosition();
    WriteCrowdShape();
    crowd->setObstacleVelocity(m_CrowdObstacleIndex, 0.0f, 0.0f, 0.0f);
}

void NavMeshObstacle::RemoveFromCrowd()
{
    if (!InCrowd())
        return;
    if (NavMeshManager* manager = GetNavMeshManager(); manager && manager->GetCrowd())
        manager->GetCrowd()->removeObstacle(&m_CrowdObstacleIndex);
    // Cleared even when the crowd no longer exists, so no stale index is used on the next one.
    m_CrowdObstacleIndex = -1;
}

// Can be called repeatedly: the entry index prevents a second carve entry, and AddToCrowd and
// RemoveFromCrowd return early when there is nothing to do.
void NavMeshObstacle::UpdateCarvingRegistration()
{
    NavMeshManager* manager = GetNavMeshManager();
    NavMeshCarving* carving = manager ? manager->GetCarving() : nullptr;
    if (carving == nullptr)
        return;
    // A carving obstacle cuts the mesh and stays out of the crowd.
    if (m_Carve)
    {
        if (m_CarveEntryIndex == -1)
            carving->AddObstacle(*this, m_CarveEntryIndex);
        RemoveFromCrowd();
    }
    else if (!m_Carve && m_CarveEntryIndex != -1)
    {
        // The entry goes first, which queues the hole for restoring, and the obstacle then returns
        // to the crowd.
        carving->RemoveObstacle(m_CarveEntryIndex);
        AddToCrowd();
    }
    // Forces the next carve check to succeed whatever the move threshold is.
    m_ChangeFlags |= kFullUpdate;
}

// Rotation sets a flag only, as the crowd shape is a radius and a height and does not turn.
void NavMeshObstacle::OnTransformChanged(int mask)
{
    if (mask & TransformChangeMask::PositionChanged)
        m_ChangeFlags |= kMoved;
    if (mask & TransformChangeMask::RotationChanged)
        m_ChangeFlags |= kRotated;
    if (mask & TransformChangeMask::ScaleChanged)
        m_ChangeFlags |= kScaled;
    if (mask & TransformChangeMask::PositionChanged)
        WriteCrowdPosition();
    if (mask & TransformChangeMask::ScaleChanged)
        WriteCrowdShape();
}

void NavMeshObstacle::OnVelocityChanged(const Vector3f& velocity)
{
    m_Velocity = velocity;
    if (dtCrowdSimulation* crowd = ObstacleCrowd(); crowd && InCrowd())
        crowd->setObstacleVelocity(m_CrowdObstacleIndex, velocity.x, velocity.y, velocity.z);
}

// Compares against the pose of the last carve and leaves the flags set when the change is too
// small, so small steps add up. With threshold 0.5 and steps of 0.2, the squared distances are
// 0.04, 0.16 and 0.36, and the third step passes 0.25. With threshold 0 a real difference is still
// needed, as the comparison is strict.
bool NavMeshObstacle::NeedsCarveUpdate()
{
    if (m_ChangeFlags == 0)
        return false;
    if (m_ChangeFlags & kFullUpdate)
        return true;
    Transform* transform = GetTransformPtr();
    if (transform == nullptr)
        return false;
    const float thresholdSqr = m_MoveThreshold * m_MoveThreshold;
    if ((m_ChangeFlags & kMoved) && LengthSqr(transform->GetPosition() - m_LastCarvePosition) > thresholdSqr)
        return true;
    if (m_ChangeFlags & kRotated)
    {
        // Estimates how far the shape's outer points travel as angle times size, in squares to
        // avoid roots: angle 0.1, squared extents 4 and scale (1, 1, 1) give 0.01 * 4 * 3 = 0.12.
        const float angle = AngularDistance(m_LastCarveRotation, transform->GetRotation());
        if (angle * angle * m_CarveExtentsSqr * LengthSqr(m_LastCarveScale) > thresholdSqr)
            return true;
    }
    if ((m_ChangeFlags & kScaled) &&
        m_CarveExtentsSqr * LengthSqr(m_LastCarveScale - transform->GetWorldScaleLossy()) > thresholdSqr)
        return true;
    return false;
}

bool NavMeshObstacle::GetCarveShape(CarveEntry& entry)
{
    Transform* transform = GetTransformPtr();
    if (transform == nullptr)
        return false;
    const Matrix4x4f matrix = transform->GetLocalToWorldMatrix();
    AABB bounds;
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    // The fallback size is unscaled, because the matrix already carries the object's scale.
    const Vector3f halfExtents = gameObject && GetColliderSizingBounds(*gameObject, bounds)
                                     ? bounds.m_Extent
                                     : Vector3f(m_Radius, m_Height, m_Radius);
    // This pose becomes the baseline for NeedsCarveUpdate, and clearing the flags marks the
    // pending change as handled.
    m_LastCarvePosition = transform->GetPosition();
    m_LastCarveRotation = transform->GetRotation();
    m_LastCarveScale = transform->GetWorldScaleLossy();
    m_CarveExtentsSqr = LengthSqr(halfExtents);
    m_ChangeFlags = 0;
    // Returning false makes the caller store an empty shape, so the obstacle cuts nothing.
    if (!FiniteMatrix(matrix))
        return false;
    entry.transform = matrix;
    entry.halfExtents = halfExtents;
    return true;
}
