#pragma once
// DivivUvozev.ControllerColliderHit: what "OnControllerColliderHit" hands a
// script behaviour for each collider a character controller's move touched.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Physics/CharacterController.h"

namespace DivivUvozev
{
class ControllerColliderHit : public System::Object
{
public:
    Ref<CharacterController> m_Controller;
    Ref<Collider> m_Collider;
    Vector3 m_Point;
    Vector3 m_Normal;
    Vector3 m_MoveDirection;
    float m_MoveLength = 0.0f;
    int32_t m_Push = 0;

    Ref<Collider> collider() const { return m_Collider; }
    Vector3 point() const { return m_Point; }
    Vector3 normal() const { return m_Normal; }
    Vector3 moveDirection() const { return m_MoveDirection; }
    float moveLength() const { return m_MoveLength; }
    // The collider's game object; NullReferenceException without a collider.
    Ref<GameObject> gameObject() const;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ControllerColliderHit>& b);
};
} // namespace DivivUvozev
