// World-space getters and the notifying, silent and deferred setters.
#include <cmath>

#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformMath.h"
#include "Runtime/Core/Scene/TransformPlacementEpoch.h"

using namespace TransformMath;

// Starts from the local position and applies each ancestor's scale, then rotation, then
// translation, from the parent up to the root. Local (1,0,0) under an unrotated parent with scale
// 2 at (5,0,0) gives (7,0,0). The transform's own rotation and scale play no part.
Vector3f Transform::GetPosition()
{
    Vector3f p = m_LocalPosition;
    for (Transform* a = GetParent(); a != nullptr; a = a->GetParent())
        p = RotateVectorByQuat(a->m_LocalRotation, Scale(p, a->m_LocalScale)) + a->m_LocalPosition;
    return p;
}

// Each ancestor's rotation goes on the left, so the root's ends up leftmost and is applied last.
// Scale is ignored, and the product is not normalised.
Quaternionf Transform::GetRotation()
{
    Quaternionf r = m_LocalRotation;
    for (Transform* a = GetParent(); a != nullptr; a = a->GetParent())
        r = a->m_LocalRotation * r;
    return r;
}

void Transform::GetPositionAndRotation(Vector3f& position, Quaternionf& rotation)
{
    GetPositionAndRotationWithScaleKind(position, rotation);
}

// Does the work of GetPosition and GetRotation in a single walk and folds the scale kinds together
// on the way. The outputs are written only after the walk.
uint8_t Transform::GetPositionAndRotationWithScaleKind(Vector3f& position, Quaternionf& rotation)
{
    Vector3f p = m_LocalPosition;
    Quaternionf r = m_LocalRotation;
    uint8_t kind = m_ScaleKind;
    for (Transform* a = GetParent(); a != nullptr; a = a->GetParent())
    {
        p = RotateVectorByQuat(a->m_LocalRotation, Scale(p, a->m_LocalScale)) + a->m_LocalPosition;
        r = a->m_LocalRotation * r;
        kind = CombineWithParity(kind, a->m_ScaleKind);
    }
    position = p;
    rotation = r;
    return FinishScaleKind(kind);
}

// Normalises a copy first, because some setters store the rotation as given and it may not have
// unit length.
Vector3f Transform::GetLocalEulerAngles() const
{
    return QuaternionToEuler(NormalizeRotation(m_LocalRotation)) * kRad2Deg;
}

// Recurses to the root and multiplies parent by local. A non-uniform scale above a rotated child
// produces shear, which a rotation and three scale factors could not hold, hence the matrix.
Matrix3x3f Transform::GetWorldRotationAndScale()
{
    Matrix3x3f local = Multiply(RotationMatrix(m_LocalRotation), ScaleMatrix3(m_LocalScale));
    if (Transform* parent = GetParent())
        return Multiply(parent->GetWorldRotationAndScale(), local);
    return local;
}

// Cancels the world rotation from the left of the combined matrix. For a root this leaves its
// scale on the diagonal; below a non-uniformly scaled ancestor, shear can remain off the diagonal.
Matrix3x3f Transform::GetWorldScale()
{
    return Multiply(RotationMatrix(Conjugate(GetRotation())), GetWorldRotationAndScale());
}

Vector3f Transform::GetWorldScaleLossy()
{
    // A root without rotation: both matrix products below multiply the scale
    // by exact ones and add exact zeros, so they give the local scale back.
    // A zero or non-finite component can come out otherwise (-0 as +0, an
    // infinity as NaN) and takes the products.
    const Vector3f& s = m_LocalScale;
    const Quaternionf& q = m_LocalRotation;
    const bool plainScale = std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z) && s.x != 0.0f &&
                            s.y != 0.0f && s.z != 0.0f;
    if (plainScale && q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f && GetParent() == nullptr)
        return s;
    Matrix3x3f m = GetWorldScale();
    // Elements 0, 4 and 8 are the diagonal; shear in the other six is dropped, which is the loss
    // in the name.
    return Vector3f(m.m_Data[0], m.m_Data[4], m.m_Data[8]);
}

// The same walk as GetPosition, but it starts at this transform, so its own scale and rotation
// count too. The point (0,0,0) gives the world position.
Vector3f Transform::TransformPoint(const Vector3f& point)
{
    Vector3f p = point;
    for (Transform* t = this; t != nullptr; t = t->GetParent())
        p = RotateVectorByQuat(t->m_LocalRotation, Scale(p, t->m_LocalScale)) + t->m_LocalPosition;
    return p;
}

// Undoes TransformPoint from the root downwards: the recursion first brings the point into the
// parent's space, then translation, rotation and scale are removed in that order. With a root at
// (5,0,0), unrotated and scaled by 2, x = 7 becomes 2 and then 1. The conjugate is an inverse only
// for unit rotations.
Vector3f Transform::InverseTransformPoint(const Vector3f& point)
{
    Transform* parent = GetParent();
    Vector3f p = parent ? parent->InverseTransformPoint(point) : point;
    p = RotateVectorByQuat(Conjugate(m_LocalRotation), p - m_LocalPosition);
    // The division depends on m_ScaleKind and not on the scale itself, so the two have to stay in
    // step.
    if (m_ScaleKind != ScaleKind::None)
        p = Scale(p, InverseScale(m_LocalScale));
    return p;
}

Vector3f Transform::TransformDirection(const Vector3f& direction)
{
    return RotateVectorByQuat(GetRotation(), direction);
}

Vector3f Transform::InverseTransformDirection(const Vector3f& direction)
{
    return RotateVectorByQuat(Conjugate(GetRotation()), direction);
}

// Finds where the transform must stand for its local point localOffset to land on position, by
// subtracting the world vector from the transform to that point. Unrotated with world scale 2,
// offset (1,0,0) and position (10,0,0) give (8,0,0).
Vector3f Transform::TransformPointWithLocalOffset(const Vector3f& position, const Vector3f& localOffset)
{
    return position - TransformPoint(localOffset) + GetPosition();
}

// ---- Setters that notify ----

void Transform::SetLocalPosition(const Vector3f& position)
{
    m_LocalPosition = position;
    SendTransformChanged(TransformChangeMask::PositionChanged);
}

void Transform::SetLocalRotation(const Quaternionf& rotation)
{
    m_LocalRotation = NormalizeRotation(rotation);
    SendTransformChanged(TransformChangeMask::RotationChanged);
}

void Transform::SetLocalEulerAngles(const Vector3f& degrees)
{
    SetLocalRotation(EulerToQuaternion(degrees * kDeg2Rad));
}

void Transform::SetLocalScale(const Vector3f& scale)
{
    m_LocalScale = scale;
    RecalculateTransformType();
    SendTransformChanged(TransformChangeMask::LocalScaleChange);
}

// Sends one message for three changes: LocalScaleChange already holds the position and rotation
// bits.
void Transform::SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    m_LocalPosition = position;
    m_LocalRotation = NormalizeRotation(rotation);
    m_LocalScale = scale;
    RecalculateTransformType();
    SendTransformChanged(TransformChangeMask::LocalScaleChange);
}

void Transform::SetPosition(const Vector3f& position)
{
    SetPositionWithoutNotification(position);
    SendTransformChanged(TransformChangeMask::PositionChanged);
}

void Transform::SetRotation(const Quaternionf& rotation)
{
    Transform* parent = GetParent();
    // World rotation is parent times local, so the parent's conjugate on the left leaves the local
    // part.
    Quaternionf local = parent ? Conjugate(parent->GetRotation()) * rotation : rotation;
    m_LocalRotation = NormalizeRotation(local);
    SendTransformChanged(TransformChangeMask::RotationChanged);
}

// Unlike SetRotation, keeps whatever length the product has.
void Transform::SetRotationUnnormalized(const Quaternionf& rotation)
{
    SetRotationWithoutNotification(rotation);
    SendTransformChanged(TransformChangeMask::RotationChanged);
}

void Transform::SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionAndRotationWithoutNotification(position, rotation);
    SendTransformChanged(TransformChangeMask::PositionChanged | TransformChangeMask::RotationChanged);
}

void Transform::SetPositionWithLocalOffset(const Vector3f& position, const Vector3f& localOffset)
{
    SetPosition(TransformPointWithLocalOffset(position, localOffset));
}

// Turns the transform on the spot about a world axis; its position is untouched. The axis is first
// taken into local space, so multiplying the turn on the right of the local rotation equals
// turning about the world axis.
void Transform::RotateAround(const Vector3f& worldAxis, float radians)
{
    Vector3f axis = InverseTransformDirection(worldAxis);
    float lengthSq = Dot(axis, axis);
    // Written as a negated comparison so that a NaN length returns here too, as do axes shorter
    // than about 0.003.
    if (!(lengthSq > 1e-5f))
        return;
    axis = axis * (1.0f / std::sqrt(lengthSq));
    // A quaternion holds half the angle: a turn by pi about y gives s = 1 and w = 0, so (0,1,0,0).
    float s = std::sin(radians * 0.5f);
    Quaternionf r(axis.x * s, axis.y * s, axis.z * s, std::cos(radians * 0.5f));
    Quaternionf q = m_LocalRotation * r;
    float length = std::sqrt(Dot(q, q));
    m_LocalRotation = Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
    SendTransformChanged(TransformChangeMask::RotationChanged);
}

// ---- Silent setters ----

void Transform::SetPositionWithoutNotification(const Vector3f& position)
{
    Transform* parent = GetParent();
    m_LocalPosition = parent ? parent->InverseTransformPoint(position) : position;
    // No message is sent and no pending bit is set, so the epoch is the only trace this setter
    // leaves of the move.
    AdvanceTransformPlacementEpoch();
}

void Transform::SetRotationWithoutNotification(const Quaternionf& rotation)
{
    Transform* parent = GetParent();
    m_LocalRotation = parent ? Conjugate(parent->GetRotation()) * rotation : rotation;
    AdvanceTransformPlacementEpoch();
}

// The two calls could be swapped, since the local position depends on the ancestors and not on
// this rotation. Normalising comes last because the silent rotation setter stores the raw product.
void Transform::SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation)
{
    SetPositionWithoutNotification(position);
    SetRotationWithoutNotification(rotation);
    m_LocalRotation = NormalizeRotation(m_LocalRotation);
}

// Solves for the local scale alone and leaves the rotation as it is, so the rotation has to be set
// beforehand.
void Transform::SetWorldRotationAndScale(const Matrix3x3f& target)
{
    // With unit scale the matrix read next holds only the ancestors and this rotation. Its inverse
    // times the target leaves the local scale: under an unrotated parent with scale 2, a target
    // diagonal of 6 gives 3.
    m_LocalScale = Vector3f(1.0f, 1.0f, 1.0f);
    Matrix3x3f inverse = GetWorldRotationAndScale();
    inverse.Invert();
    Matrix3x3f local = Multiply(inverse, target);
    m_LocalScale = Vector3f(local.m_Data[0], local.m_Data[4], local.m_Data[8]);
    RecalculateTransformType();
    AdvanceTransformPlacementEpoch();
}

void Transform::SetLocalValuesRaw(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    m_LocalPosition = position;
    m_LocalRotation = rotation;
    m_LocalScale = scale;
    AdvanceTransformPlacementEpoch();
}

// ---- Deferred setters ----

namespace
{
// Compared with squared distances, so no root is needed. A step of 0.000005 squares to 2.5e-11,
// below 1e-10, and is ignored; 0.00002 squares to 4e-10 and is stored.
const float kDeferredEpsilonSq = 1e-5f * 1e-5f;
}

void Transform::SetLocalPositionDeferred(const Vector3f& position)
{
    // Measured against the stored value, so a slow drift is taken once its total reaches the
    // threshold.
    Vector3f d = position - m_LocalPosition;
    if (Dot(d, d) < kDeferredEpsilonSq)
        return;
    m_LocalPosition = position;
    // Bits are added with OR, so those left by earlier deferred setters stay pending.
    m_PendingChangeMask |= TransformChangeMask::PositionChanged;
    AdvanceTransformPlacementEpoch();
}

void Transform::SetLocalRotationDeferred(const Quaternionf& rotation)
{
    // A quaternion and its negative describe the same rotation, so closeness to either one means
    // no change.
    if (QuaternionDistanceSq(rotation, m_LocalRotation) < kDeferredEpsilonSq ||
        QuaternionDistanceSq(rotation, -m_LocalRotation) < kDeferredEpsilonSq)
        return;
    m_LocalRotation = rotation;
    m_PendingChangeMask |= TransformChangeMask::RotationChanged;
    if (m_CachedScaleKind & ScaleKind::OddNegative)
        m_PendingChangeMask |= TransformChangeMask::ScaleChanged;
    AdvanceTransformPlacementEpoch();
}

void Transform::SetLocalScaleDeferred(const Vector3f& scale)
{
    Vector3f d = scale - m_LocalScale;
    if (Dot(d, d) < kDeferredEpsilonSq)
        return;
    m_LocalScale = scale;
    m_PendingChangeMask |= TransformChangeMask::ScaleChanged;
    RecalculateTransformType();
    AdvanceTransformPlacementEpoch();
}
