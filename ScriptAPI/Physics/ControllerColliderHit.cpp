/*
 * Ties the controller hit record to its script class and finds the object that was touched. No
 * rigidbody is consulted, unlike in Collision, so the answer is the object holding the collider
 * itself.
 */
#include "ScriptAPI/Physics/ControllerColliderHit.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace DivivUvozev
{
Ref<GameObject> ControllerColliderHit::gameObject() const
{
    if (!m_Collider.Get())
        ScriptRuntime::ThrowNullReference();
    return m_Collider->gameObject();
}

void ControllerColliderHit::DescribeScriptClass(ScriptRuntime::ClassBuilder<ControllerColliderHit>& b)
{
    // Each string pairs a script field with its C++ storage, so a renamed member needs both sides
    // kept in step.
    b.Name("DivivUvozev", "ControllerColliderHit")
        .Field("m_Controller", &ControllerColliderHit::m_Controller)
        .Field("m_Collider", &ControllerColliderHit::m_Collider)
        .Field("m_Point", &ControllerColliderHit::m_Point)
        .Field("m_Normal", &ControllerColliderHit::m_Normal)
        .Field("m_MoveDirection", &ControllerColliderHit::m_MoveDirection)
        .Field("m_MoveLength", &ControllerColliderHit::m_MoveLength)
        .Field("m_Push", &ControllerColliderHit::m_Push);
}
} // namespace DivivUvozev
