/*
 * Turns a radius and centre into one circle fixture. Create maps the centre through the matrix
 * from GetAttachedBody, but scales the radius separately from the transform's world scale, then
 * passes the circle to FinalizeCreate. The other methods only fill or repair the two fields and
 * leave existing fixtures alone.
 */
#include "Runtime/Physics2D/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/ColliderTransfer.h"

namespace
{
// Infinity becomes the maximum, but NaN passes through std::clamp unchanged, so callers test for
// it themselves.
float ClampRadius(float r) { return std::clamp(r, CircleCollider2D::kMinRadius, CircleCollider2D::kMaxRadius); }
} // namespace

void CircleCollider2D::RegisterClass() { RegisterObjectClass<CircleCollider2D>("CircleCollider2D", false); }

template<class TransferFunction> void CircleCollider2D::Transfer(TransferFunction& transfer)
{
    // The base fields go first, and one template serves reading and writing, which keeps their
    // order the same.
    Super::Transfer(transfer);
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_Center, "m_Center");
}

void CircleCollider2D::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void CircleCollider2D::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void CircleCollider2D::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void CircleCollider2D::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void CircleCollider2D::Reset()
{
    Super::Reset();
    m_Radius = 0.5f;
    m_Center = Vector2f(0.0f, 0.0f);
}

void CircleCollider2D::ResetToDefaultSetup()
{
    LocalBounds2D bounds;
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && GetRendererOrMeshBounds(*gameObject, bounds))
    {
        // The larger half size is used: extents of (2, 0.5) give radius 2, so the circle reaches
        // the longer side's ends.
        m_Radius = ClampRadius(std::max(bounds.extent.x, bounds.extent.y));
        m_Center = Vector2f(bounds.center.x, bounds.center.y);
        return;
    }
    m_Radius = 0.5f;
    m_Center = Vector2f(0.0f, 0.0f);
}

void CircleCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    // A NaN radius compares false both ways; it becomes the minimum.
    m_Radius = std::isnan(m_Radius) ? kMinRadius : ClampRadius(m_Radius);
    if (!std::isfinite(m_Center.x) || !std::isfinite(m_Center.y))
        m_Center = Vector2f(0.0f, 0.0f);
}

void CircleCollider2D::Create(Rigidbody2D* ignore)
{
    if (!IsGameObjectActive())
        return;
    Matrix4x4f matrix;
    b2Body* body = GetAttachedBody(matrix, ignore);
    Vector3f center = matrix.MultiplyPoint3(Vector3f(m_Center.x, m_Center.y, 0.0f));
    Vector3f scale = GetTransformPtr()->GetWorldScaleLossy();
    // Absolute values keep a mirrored object's radius positive: radius 0.5 under scale (2, -3)
    // gives 0.5 * 3 = 1.5.
    float radius = m_Radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    // Tested before clamping, which cannot remove a NaN. An infinite radius is let through and
    // becomes kMaxRadius below.
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || std::isnan(radius))
        return;
    b2CircleShape shape;
    shape.m_p = b2Vec2(center.x, center.y);
    // Clamped again because scale can take a radius that was in range out of it.
    shape.m_radius = ClampRadius(radius);
    b2FixtureDef definition;
    const b2Shape* shapes[] = {&shape};
    FinalizeCreate(definition, body, shapes, 1);
}
