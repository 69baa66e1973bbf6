#pragma once
// DivivUvozev.RaycastHit2D: one collider a 2D ray met, filled by the engine.
// Laid out as the engine's hit record with the collider as a reference.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
struct RaycastHit2D
{
    Vector2 m_Centroid;
    Vector2 m_Point;
    Vector2 m_Normal;
    float m_Distance = 0;
    float m_Fraction = 0;
    Ref<Collider2D> m_Collider;

    Vector2 point() const { return m_Point; }
    Vector2 normal() const { return m_Normal; }
    float fraction() const { return m_Fraction; }
    Ref<Collider2D> collider() const { return m_Collider; }
    // The collider's attached rigidbody; null without a live collider.
    Ref<Rigidbody2D> rigidbody() const;
    // The rigidbody's transform, else the collider's, else null.
    Ref<Transform> transform() const;
    // True when the collider is alive.
    explicit operator bool() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RaycastHit2D>& b);
};
} // namespace DivivUvozev
