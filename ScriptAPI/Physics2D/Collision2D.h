#pragma once
// DivivUvozev.Collision2D and its contact points: what a collision message
// hands a script behaviour, as seen from the receiving collider.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
struct ContactPoint2D
{
    Vector2 m_Point;
    Vector2 m_Normal;
    Ref<Collider2D> m_Collider;
    Ref<Collider2D> m_OtherCollider;

    Vector2 point() const { return m_Point; }
    Vector2 normal() const { return m_Normal; }
    Ref<Collider2D> collider() const { return m_Collider; }
    Ref<Collider2D> otherCollider() const { return m_OtherCollider; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ContactPoint2D>& b);
};

class Collision2D : public System::Object
{
public:
    Ref<Rigidbody2D> m_Rigidbody;
    Ref<Collider2D> m_Collider;
    System::ArrayOf<ContactPoint2D> m_Contacts;
    Vector2 m_RelativeVelocity;

    Ref<Rigidbody2D> rigidbody() const { return m_Rigidbody; }
    Ref<Collider2D> collider() const { return m_Collider; }
    System::ArrayOf<ContactPoint2D> contacts() const { return m_Contacts; }
    Vector2 relativeVelocity() const { return m_RelativeVelocity; }
    // The live rigidbody's game object, else the collider's; raises
    // NullReferenceException when neither is there.
    Ref<GameObject> gameObject() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Collision2D>& b);
};
} // namespace DivivUvozev
