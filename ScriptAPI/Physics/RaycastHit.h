#pragma once
// DivivUvozev.RaycastHit: one collider a 3D query met, filled by the engine.
// Laid out as the engine's hit record with the collider as a reference.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
struct RaycastHit
{
    Vector3 m_Point;
    Vector3 m_Normal;
    uint32_t m_FaceID = 0;
    float m_Distance = 0;
    Vector2 m_UV;
    Ref<Collider> m_Collider;

    Vector3 point() const { return m_Point; }
    void set_point(Vector3 value) { m_Point = value; }
    Vector3 normal() const { return m_Normal; }
    float distance() const { return m_Distance; }
    void set_distance(float value) { m_Distance = value; }
    Ref<Collider> collider() const { return m_Collider; }
    // The collider's attached rigidbody; null without a live collider.
    Ref<Rigidbody> rigidbody() const;
    // The rigidbody's transform, else the collider's, else null.
    Ref<Transform> transform() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RaycastHit>& b);
};
} // namespace DivivUvozev
