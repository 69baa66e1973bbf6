/*
 * Turns a size and centre into one four-cornered polygon fixture. Create takes the corners through
 * the matrix from GetAttachedBody, asks the kept shape for a polygon of them, and hands a copy to
 * FinalizeCreate. Loading, resetting and default set-up only change the fields; SetSize also
 * rebuilds the fixtures.
 */
#include "Runtime/Physics2D/BoxCollider2D.h"

#include <cmath>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/ColliderTransfer.h"

namespace
{
bool IsFinite(const Vector2f& v) { return std::isfinite(v.x) && std::isfinite(v.y); }
// Zero and negative sizes become the minimum too: -2 gives 0.0001, not 2.
float AtLeastMinSize(float v) { return v <= BoxCollider2D::kMinSize ? BoxCollider2D::kMinSize : v; }
} // namespace

void BoxCollider2D::RegisterClass() { RegisterObjectClass<BoxCollider2D>("BoxCollider2D", false); }

template<class TransferFunction> void BoxCollider2D::Transfer(TransferFunction& transfer)
{
    // Base fields come first. Reading and writing share this one template, so the order of the
    // fields cannot differ between them.
    Super::Transfer(transfer);
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_Center, "m_Center");
}

void BoxCollider2D::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void BoxCollider2D::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void BoxCollider2D::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void BoxCollider2D::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void BoxCollider2D::Reset()
{
    Super::Reset();
    m_Size = Vector2f(1.0f, 1.0f);
    m_Center = Vector2f(0.0f, 0.0f);
}

void BoxCollider2D::ResetToDefaultSetup()
{
    LocalBounds2D bounds;
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && GetRendererOrMeshBounds(*gameObject, bounds))
    {
        // Extents are half sizes: an extent of (1.5, 0.5) gives a size of (3, 1).
        m_Size = Vector2f(2.0f * bounds.extent.x, 2.0f * bounds.extent.y);
        m_Center = Vector2f(bounds.center.x, bounds.center.y);
        return;
    }
    m_Size = Vector2f(1.0f, 1.0f);
    m_Center = Vector2f(0.0f, 0.0f);
}

void BoxCollider2D::CheckConsistency()
{
    Super::CheckConsistency();
    // One bad component resets both: (infinity, 3) becomes (1, 1), while (-2, 3) becomes (0.0001,
    // 3).
    if (!IsFinite(m_Size))
        m_Size = Vector2f(1.0f, 1.0f);
    else
        m_Size = Vector2f(AtLeastMinSize(m_Size.x), AtLeastMinSize(m_Size.y));
    if (!IsFinite(m_Center))
        m_Center = Vector2f(0.0f, 0.0f);
}

void BoxCollider2D::Create(Rigidbody2D* ignore)
{
    if (!IsGameObjectActive())
        return;
    Matrix4x4f matrix;
    b2Body* body = GetAttachedBody(matrix, ignore);
    const float hw = m_Size.x * 0.5f, hh = m_Size.y * 0.5f;
    const float cx = m_Center.x, cy = m_Center.y;
    // Counter-clockwise from the lower left. Size (2, 1) with centre (0.5, 0) spans (-0.5, -0.5)
    // to (1.5, 0.5) before the matrix is applied.
    const Vector3f local[4] = {{cx - hw, cy - hh, 0}, {cx + hw, cy - hh, 0}, {cx + hw, cy + hh, 0}, {cx - hw, cy + hh, 0}};
    Vector2f corners[4];
    for (int i = 0; i < 4; ++i)
    {
        Vector3f p = matrix.MultiplyPoint3(local[i]);
        corners[i] = Vector2f(p.x, p.y);
    }
    // Without a polygon for these corners the collider stays without fixtures.
    const b2PolygonShape* kept = m_KeptShape.ShapeOf(corners);
    if (kept == nullptr)
        return;
    // The radius is set on a copy, so the kept polygon is not altered and each build reads the
    // current request.
    b2PolygonShape shape = *kept;
    shape.m_radius = GetShapeSkinRadius();
    b2FixtureDef definition;
    const b2Shape* shapes[] = {&shape};
    FinalizeCreate(definition, body, shapes, 1);
}

void BoxCollider2D::SetSize(Vector2f size)
{
    if (size == m_Size)
        return;
    m_Size = Vector2f(AtLeastMinSize(size.x), AtLeastMinSize(size.y));
    // Contacts are kept across the rebuild. On an inactive object nothing is built and the next
    // Create uses the new size.
    ReCreate(true, nullptr);
}
