/*
 * Pairs the fields of the two collision types with script field names and works out which game
 * object a collision belongs to. A rigidbody takes precedence over the collider, so a hit on one
 * part of a compound body leads to the object holding the body.
 */
#include "ScriptAPI/Physics/Collision.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace DivivUvozev
{
Ref<GameObject> Collision::gameObject() const
{
    if (m_Rigidbody)
        return m_Rigidbody->gameObject();
    // Tests the raw reference, not the Ref's own truth test used above.
    if (!m_Collider.Get())
        ScriptRuntime::ThrowNullReference();
    return m_Collider->gameObject();
}

void ContactPoint::DescribeScriptClass(ScriptRuntime::ClassBuilder<ContactPoint>& b)
{
    b.Name("DivivUvozev", "ContactPoint")
        .Field("m_Point", &ContactPoint::m_Point)
        .Field("m_Normal", &ContactPoint::m_Normal)
        .Field("m_ThisCollider", &ContactPoint::m_ThisCollider)
        .Field("m_OtherCollider", &ContactPoint::m_OtherCollider);
}

void Collision::DescribeScriptClass(ScriptRuntime::ClassBuilder<Collision>& b)
{
    b.Name("DivivUvozev", "Collision")
        .Field("m_RelativeVelocity", &Collision::m_RelativeVelocity)
        .Field("m_Rigidbody", &Collision::m_Rigidbody)
        .Field("m_Collider", &Collision::m_Collider)
        .Field("m_Contacts", &Collision::m_Contacts);
}
} // namespace DivivUvozev
