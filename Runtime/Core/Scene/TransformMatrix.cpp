// Local-to-world matrices: the per-transform cache and the uncached forms.
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformMath.h"

using namespace TransformMath;

namespace
{
// A cache miss rebuilds at most this many transforms top-down; a deeper chain
// first caches the next ancestor bottom-up.
const int kMaxCachedChain = 31;
}

// The scale is left out when the kind is None, so m_ScaleKind must be kept in step with
// m_LocalScale; a stale None would drop the scale from the matrix.
uint8_t Transform::CalculateLocalMatrix(Matrix4x4f& out) const
{
    if (m_ScaleKind != ScaleKind::None)
        out.SetTRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
    else
        out.SetTR(m_LocalPosition, m_LocalRotation);
    return m_ScaleKind;
}

// ORed kinds can tell that something is mirrored, but not how often. If the flag is set, it is
// cleared and recounted over the whole chain: a mirrored child under a mirrored parent ORs to set,
// while the recount gives 0, then 1, then 0, so not mirrored. With the flag clear no recount is
// needed.
uint8_t Transform::CombineScaleKind(uint8_t kind)
{
    if (kind & ScaleKind::OddNegative)
    {
        kind &= ~ScaleKind::OddNegative;
        for (Transform* t = this; t != nullptr; t = t->GetParent())
            kind = CombineWithParity(kind, t->m_ScaleKind);
    }
    return FinishScaleKind(kind);
}

uint8_t Transform::CalculateTransformMatrix(Matrix4x4f& out)
{
    // A valid cache is used without looking at the ancestors, so whatever moves a transform has to
    // invalidate its whole subtree.
    if (m_CacheValid)
    {
        out = m_CachedLocalToWorld;
        return m_CachedScaleKind;
    }

    Transform* stack[kMaxCachedChain];
    int count = 0;
    Transform* base = nullptr;
    uint8_t accumulated = 0;
    for (Transform* t = this; t != nullptr; t = t->GetParent())
    {
        if (t->m_CacheValid)
        {
            base = t;
            break;
        }
        // In a chain of 40 without caches, the first 31 fill the stack and the 32nd is cached by
        // the iterative form. That gives the loop below a valid base to start from.
        if (count == kMaxCachedChain)
        {
            Matrix4x4f unused;
            accumulated = t->CalculateTransformMatrixIterative(unused);
            base = t;
            break;
        }
        stack[count++] = t;
    }

    Transform* above = base;
    // Runs from the topmost collected transform down, since each step reads the cached matrix that
    // the step before has just filled.
    for (int i = count - 1; i >= 0; --i)
    {
        Transform* x = stack[i];
        Matrix4x4f local;
        uint8_t kind = x->CalculateLocalMatrix(local) | accumulated;
        if (above != nullptr)
        {
            MultiplyMatrices4x4(&above->m_CachedLocalToWorld, &local, &x->m_CachedLocalToWorld);
            kind |= above->m_CachedScaleKind;
        }
        else
        {
            x->m_CachedLocalToWorld = local;
        }
        // The raw OR is carried on, while the cache gets the finished kind with the mirror parity
        // resolved.
        accumulated = kind;
        x->m_CachedScaleKind = x->CombineScaleKind(kind);
        x->m_CacheValid = true;
        above = x;
    }
    out = m_CachedLocalToWorld;
    return m_CachedScaleKind;
}

// Works from this transform upwards with no fixed-size stack, so any depth will do. Only this
// transform is cached; the ancestors it passes stay uncached.
uint8_t Transform::CalculateTransformMatrixIterative(Matrix4x4f& out)
{
    if (m_CacheValid)
    {
        out = m_CachedLocalToWorld;
        return m_CachedScaleKind;
    }
    Matrix4x4f m;
    uint8_t kind = CalculateLocalMatrix(m);
    for (Transform* b = GetParent(); b != nullptr; b = b->GetParent())
    {
        Matrix4x4f product;
        // A cached ancestor already holds everything above it, so the walk can end there.
        if (b->m_CacheValid)
        {
            MultiplyMatrices4x4(&b->m_CachedLocalToWorld, &m, &product);
            m = product;
            kind |= b->m_CachedScaleKind;
            break;
        }
        Matrix4x4f local;
        kind |= b->CalculateLocalMatrix(local);
        MultiplyMatrices4x4(&local, &m, &product);
        m = product;
    }
    m_CachedLocalToWorld = m;
    m_CachedScaleKind = CombineScaleKind(kind);
    m_CacheValid = true;
    out = m;
    return kind;
}

Matrix4x4f Transform::GetLocalToWorldMatrix()
{
    Matrix4x4f m;
    CalculateTransformMatrix(m);
    return m;
}

// Inverts level by level, the inverse of parent·local being inverse local · inverse parent. For a
// root at x = 10 with scale 2, world 14 becomes (14 - 10) / 2 = 2. An axis scaled to nearly zero
// gets the factor 0 instead of a huge one. Nothing is cached, so each call climbs the whole chain.
Matrix4x4f Transform::GetWorldToLocalMatrix()
{
    Matrix4x4f w;
    w.SetTRInverse(m_LocalPosition, m_LocalRotation);
    if (m_ScaleKind != ScaleKind::None)
    {
        Matrix4x4f scale, scaled;
        scale.SetScale(InverseScale(m_LocalScale));
        MultiplyMatrices4x4(&scale, &w, &scaled);
        w = scaled;
    }
    if (Transform* parent = GetParent())
    {
        Matrix4x4f parentW = parent->GetWorldToLocalMatrix(), product;
        MultiplyMatrices4x4(&w, &parentW, &product);
        w = product;
    }
    return w;
}

Matrix4x4f Transform::GetLocalToWorldMatrixNoScale()
{
    Vector3f p;
    Quaternionf q;
    GetPositionAndRotation(p, q);
    Matrix4x4f m;
    m.SetTR(p, q);
    return m;
}

Matrix4x4f Transform::GetWorldToLocalMatrixNoScale()
{
    Vector3f p;
    Quaternionf q;
    GetPositionAndRotation(p, q);
    Matrix4x4f m;
    m.SetTRInverse(p, q);
    return m;
}

uint8_t Transform::GetWorldScaleMatrix(Matrix4x4f& out)
{
    Matrix4x4f localToWorld;
    uint8_t kind = CalculateTransformMatrix(localToWorld);
    if (kind & (ScaleKind::Uniform | ScaleKind::NonUniform))
    {
        Vector3f p;
        Quaternionf q;
        GetPositionAndRotation(p, q);
        Matrix4x4f inverse;
        inverse.SetTRInverse(p, q);
        // Taking world position and rotation out of the full matrix leaves the scale, including
        // any skew from rotated, unevenly scaled parents.
        MultiplyMatrices4x4(&inverse, &localToWorld, &out);
        out.m_Data[12] = out.m_Data[13] = out.m_Data[14] = 0.0f;
    }
    else
    {
        out.SetIdentity();
    }
    return kind;
}

// Splits the result by scale kind. Without non-uniform scale, the matrix keeps its scale, the
// scale matrix is identity and uniformScale is the product of the x scales: 2 under 3 gives 6.
// With non-uniform scale anywhere in the chain, the matrix holds only position and rotation, the
// scale matrix the rest, and uniformScale is 1.
uint8_t Transform::CalculateTransformMatrixAndScale(Matrix4x4f& matrix, Matrix4x4f& scale, float& uniformScale)
{
    uniformScale = m_LocalScale.x;
    uint8_t kind = CalculateLocalMatrix(matrix);
    for (Transform* b = GetParent(); b != nullptr; b = b->GetParent())
    {
        kind = CombineWithParity(kind, b->m_ScaleKind);
        uniformScale *= b->m_LocalScale.x;
        Matrix4x4f local, product;
        b->CalculateLocalMatrix(local);
        MultiplyMatrices4x4(&local, &matrix, &product);
        matrix = product;
    }
    kind = FinishScaleKind(kind);
    if (kind & ScaleKind::NonUniform)
    {
        Vector3f p;
        Quaternionf q;
        GetPositionAndRotation(p, q);
        Matrix4x4f inverse;
        inverse.SetTRInverse(p, q);
        // Needs the full matrix, so it must come before the matrix is overwritten without scale.
        MultiplyMatrices4x4(&inverse, &matrix, &scale);
        scale.m_Data[12] = scale.m_Data[13] = scale.m_Data[14] = 0.0f;
        matrix.SetTR(p, q);
        uniformScale = 1.0f;
    }
    else
    {
        scale.SetIdentity();
    }
    return kind;
}
