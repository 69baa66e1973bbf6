#pragma once
// The natives of the 3D physics script classes (Physics, Rigidbody,
// Collider, CharacterController) over the physics manager and components,
// and the conversions of a contact record into the script Collision and of
// a controller's hit into the ControllerColliderHit the messages hand on.
#include "Runtime/Scripting/ScriptingTypes.h"

struct ContactRecord;

void RegisterPhysicsBindings();
// Joins the natives and their self-test to the internal-call registration
// and installs the two conversions.
void InstallPhysicsBindings();
// The record as its current receiver side sees it.
ScriptingObjectRef ConvertContactToScriptCollision(const ContactRecord& record);
