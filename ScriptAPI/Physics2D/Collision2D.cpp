/*
 * Pairs the fields of the 2D collision types with script field names and resolves a collision to a
 * game object. The rigidbody's object wins, and the collider's is used only when the rigidbody
 * test fails.
 */
#include "ScriptAPI/Physics2D/Collision2D.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace DivivUvozev
{
Ref<GameObject> Collision2D::gameObject() const
{
    if (m_Rigidbody)
        return m_Rigidbody->gameObject();
    // Checks the raw reference before it is followed, so a null collider becomes a script
    // exception instead of a native crash.
    if (!m_Collider.Get())
        ScriptRuntime::ThrowNullReference();
    return m_Collider->gameObject();
}

void Collision2D::DescribeScriptClass(ScriptRuntime::ClassBuilder<Collision2D>& b)
{
    b.Name("DivivUvozev", "Collision2D")
        .Field("m_Rigidbody", &Collision2D::m_Rigidbody)
        .Field("m_Collider", &Collision2D::m_Collider)
        .Field("m_Contacts", &Collision2D::m_Contacts)
        .Field("m_RelativeVelocity", &Collision2D::m_RelativeVelocity);
}

void ContactPoint2D::DescribeScriptClass(ScriptRuntime::ClassBuilder<ContactPoint2D>& b)
{
    b.Name("DivivUvozev", "ContactPoint2D")
        .Field("m_Point", &ContactPoint2D::m_Point)
        .Field("m_Normal", &ContactPoint2D::m_Normal)
        .Field("m_Collider", &ContactPoint2D::m_Collider)
        .Field("m_OtherCollider", &ContactPoint2D::m_OtherCollider);
}
} // namespace DivivUvozev
