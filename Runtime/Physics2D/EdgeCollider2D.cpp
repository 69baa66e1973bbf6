#include "Runtime/Physics2D/EdgeCollider2D.h"

#include <cmath>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/ColliderTransfer.h"

namespace
{
// Points on the stack up to this many, on the heap above.
constexpr int kStackPoints = 250;
} // namespace

void EdgeCollider2D::RegisterClass() { RegisterObjectClass<EdgeCollider2D>("EdgeCollider2D", false); }

template<class TransferFunction> void EdgeCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Points, "m_Points");
}

void EdgeCollider2D::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void EdgeCollider2D::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void EdgeCollider2D::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void EdgeCollider2D::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void EdgeCollider2D::Reset()
{
    Super::Reset();
    m_Points = {Vector2f(-0.5f, 0.0f), Vector2f(0.5f, 0.0f)};
}

void EdgeCollider2D::ResetToDefaultSetup()
{
    LocalBounds2D bounds;
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !GetRendererOrMeshBounds(*gameObject, bounds))
        return;
    if (bounds.extent.x < kMergeDistanceSquared)
    {
        m_Points = {Vector2f(-0.5f, 0.0f), Vector2f(0.5f, 0.0f)};
        return;
    }
    const Vector2f points[2] = {Vector2f(bounds.center.x - bounds.extent.x, bounds.center.y),
                                Vector2f(bounds.center.x + bounds.extent.x, bounds.center.y)};
    SetPoints(points, 2);
}

bool EdgeCollider2D::SetPoints(const Vector2f* points, int count)
{
    if (points == nullptr || count < 2)
        return false;
    m_Points.assign(points, points + count);
    ReCreate(true, nullptr);
    return true;
}

void EdgeCollider2D::Create(Rigidbody2D* ignore)
{
    if (!IsGameObjectActive() || m_Points.size() < 2)
        return;
    Matrix4x4f matrix;
    b2Body* body = GetAttachedBody(matrix, ignore);

    b2Vec2 stackPoints[kStackPoints];
    std::vector<b2Vec2> heapPoints;
    b2Vec2* kept = stackPoints;
    if (m_Points.size() > size_t(kStackPoints))
    {
        heapPoints.resize(m_Points.size());
        kept = heapPoints.data();
    }
    int keptCount = 0;
    for (const Vector2f& point : m_Points)
    {
        Vector3f p = matrix.MultiplyPoint3(Vector3f(point.x, point.y, 0.0f));
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        b2Vec2 v(p.x, p.y);
        if (keptCount > 0 && (v - kept[keptCount - 1]).LengthSquared() <= kMergeDistanceSquared)
            continue;
        kept[keptCount++] = v;
    }
    if (keptCount < 2)
        return;

    const int segmentCount = keptCount - 1;
    std::vector<b2EdgeShape> edges(static_cast<size_t>(segmentCount));
    std::vector<const b2Shape*> shapes(static_cast<size_t>(segmentCount));
    for (int i = 0; i < segmentCount; ++i)
    {
        edges[size_t(i)].SetTwoSided(kept[i], kept[i + 1]);
        edges[size_t(i)].m_radius = GetShapeSkinRadius();
        shapes[size_t(i)] = &edges[size_t(i)];
    }
    b2FixtureDef definition;
    FinalizeCreate(definition, body, shapes.data(), segmentCount);
}
