/*
 * Stores a joint's two anchor points and scales them for the joint types built on it. The setters
 * and CheckConsistency let only finite points into the fields, and a setter rebuilds a joint that
 * already exists. Scaling happens when an anchor is asked for, so the fields stay unscaled.
 */
#include "Runtime/Physics2D/AnchoredJoint2D.h"

#include <cmath>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics2D/Joint2DTransfer.h"

namespace
{
// One bad component discards the whole point: (NaN, 3) becomes (0, 0).
Vector2f FiniteOrZero(const Vector2f& v) { return std::isfinite(v.x) && std::isfinite(v.y) ? v : Vector2f(0.0f, 0.0f); }

Vector2f Scaled(const Vector2f& v, Ruvov::GameObject* gameObject)
{
    Transform* transform = gameObject ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return v;
    // Anchor (1, 2) under a world scale of (2, 3) gives (2, 6).
    const Vector3f s = transform->GetWorldScaleLossy();
    return Vector2f(v.x * s.x, v.y * s.y);
}
} // namespace

void AnchoredJoint2D::RegisterClass() { RegisterObjectClass<AnchoredJoint2D>("AnchoredJoint2D", true); }

void AnchoredJoint2D::Reset()
{
    Super::Reset();
    m_Anchor = Vector2f(0.0f, 0.0f);
    m_ConnectedAnchor = Vector2f(0.0f, 0.0f);
}

void AnchoredJoint2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Anchor = FiniteOrZero(m_Anchor);
    m_ConnectedAnchor = FiniteOrZero(m_ConnectedAnchor);
}

void AnchoredJoint2D::SetAnchor(const Vector2f& anchor)
{
    m_Anchor = FiniteOrZero(anchor);
    // Without a joint the point just waits for the next creation.
    if (m_Joint != nullptr)
        ReCreate(false);
}

void AnchoredJoint2D::SetConnectedAnchor(const Vector2f& anchor)
{
    m_ConnectedAnchor = FiniteOrZero(anchor);
    if (m_Joint != nullptr)
        ReCreate(false);
}

Vector2f AnchoredJoint2D::ScaledAnchor() const { return Scaled(m_Anchor, GetGameObjectPtr()); }

Vector2f AnchoredJoint2D::ScaledConnectedAnchor() const
{
    Rigidbody2D* connected = GetConnectedRigidbody();
    return connected ? Scaled(m_ConnectedAnchor, connected->GetGameObjectPtr()) : m_ConnectedAnchor;
}
