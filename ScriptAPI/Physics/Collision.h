#pragma once
// What 3D collision messages hand a script behaviour, as seen from the
// receiver: DivivUvozev.Collision with its contact points.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
struct ContactPoint
{
    Vector3 m_Point;
    Vector3 m_Normal;
    Ref<Collider> m_ThisCollider;
    Ref<Collider> m_OtherCollider;

    Vector3 point() const { return m_Point; }
    Vector3 normal() const { return m_Normal; }
    Ref<Collider> thisCollider() const { return m_ThisCollider; }
    Ref<Collider> otherCollider() const { return m_OtherCollider; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ContactPoint>& b);
};

class Collision : public System::Object
{
public:
    Vector3 m_RelativeVelocity;
    Ref<Rigidbody> m_Rigidbody;
    Ref<Collider> m_Collider;
    System::ArrayOf<ContactPoint> m_Contacts;

    Vector3 relativeVelocity() const { return m_RelativeVelocity; }
    Ref<Rigidbody> rigidbody() const { return m_Rigidbody; }
    Ref<Collider> collider() const { return m_Collider; }
    System::ArrayOf<ContactPoint> contacts() const { return m_Contacts; }
    // The live rigidbody's game object, else the collider's; raises
    // NullReferenceException when neither is there.
    Ref<GameObject> gameObject() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Collision>& b);
};
} // namespace DivivUvozev
