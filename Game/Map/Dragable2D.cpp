/*
 * Start finds the body and the camera, a press turns dragging on and fixes the height, and each
 * FixedUpdate until release pushes the body toward the pointer. Push sizes that push from the
 * distance and from whether the contact count, kept by the collision handlers, is above
 * normalCollisionCount. Start has to run before a press, since OnMouseDown uses the transform it
 * stores.
 */
#include "Game/Map/Dragable2D.h"

#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Input.h"

using DivivUvozev::Vector3;

void Dragable2D::Start()
{
    myRigidbody = GetComponent<DivivUvozev::Rigidbody2D>();
    myTransform = transform();
    if (!cam)
        cam = DivivUvozev::Camera::main();
    if (!cam)
    {
        DivivUvozev::Debug::LogError(System::String::New("Can't find camera tagged MainCamera"));
        return;
    }
    // Set only once a camera is known, so the test of camTransform in FixedUpdate covers cam as
    // well.
    camTransform = cam->transform();
    sqrMoveLimit = moveLimit * moveLimit;
}

void Dragable2D::OnMouseDown()
{
    canMove = true;
    myTransform->Translate(Vector3{0, addHeightWhenClicked, 0}, DivivUvozev::Space::World);
    // Read after the lift, so the height that FixedUpdate holds includes addHeightWhenClicked.
    yPos = myTransform->position().y;
}

Vector3 Dragable2D::Push(Vector3 target, Vector3 at, bool crowded, float limit, float crowdedFactor)
{
    Vector3 move{target.x - at.x, 0, target.z - at.z};
    // The nudge has the same length however far away the pointer is.
    if (crowded)
        return Vector3::Normalize(move) * crowdedFactor;
    // Squares are compared to spare a root. With limit 0.5, a move of (3, 0, 4) has square 25
    // against 0.25 and becomes (0.3, 0, 0.4), of which FixedUpdate uses the 0.3; a move of length
    // 0.3 passes whole.
    if (move.sqrMagnitude() > limit * limit)
        return Vector3::Normalize(move) * limit;
    return move;
}

void Dragable2D::FixedUpdate()
{
    // Without a camera or a body the object never moves.
    if (!canMove || !camTransform || !myRigidbody)
        return;
    // Clearing the speed at each step keeps successive pushes from adding up.
    myRigidbody->set_velocity(DivivUvozev::Vector2{0, 0});
    myRigidbody->set_angularVelocity(0);
    Vector3 at = myTransform->position();
    at.y = yPos;
    myTransform->set_position(at);
    const Vector3 mouse = DivivUvozev::Input::mousePosition();
    const Vector3 target = cam->ScreenToWorldPoint(Vector3{mouse.x, mouse.y, camTransform->position().y - at.y});
    const Vector3 move = Push(target, at, collisionCount > normalCollisionCount, moveLimit, collisionMoveFactor);
    myRigidbody->AddForce(DivivUvozev::Vector2{move.x, 0});
}

void Dragable2D::DescribeScriptClass(ScriptRuntime::ClassBuilder<Dragable2D>& b)
{
    using C = Dragable2D;
    b.Name("", "Dragable2D")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("normalCollisionCount", &C::normalCollisionCount)
        .Field("moveLimit", &C::moveLimit)
        .Field("collisionMoveFactor", &C::collisionMoveFactor)
        .Field("addHeightWhenClicked", &C::addHeightWhenClicked)
        .Field("cam", &C::cam)
        .Field("myRigidbody", &C::myRigidbody, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("myTransform", &C::myTransform, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("camTransform", &C::camTransform, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&C::Start>("Start")
        .Method<&C::OnMouseDown>("OnMouseDown")
        .Method<&C::OnMouseUp>("OnMouseUp")
        .Method<&C::OnCollisionEnter>("OnCollisionEnter")
        .Method<&C::OnCollisionExit>("OnCollisionExit")
        .Method<&C::FixedUpdate>("FixedUpdate");
}
