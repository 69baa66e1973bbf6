#pragma once
// The natives of the 3D physics script classes (Physics, Rigidbody,
// Collider) over the physics manager and components, and the conversion of
// a contact record into the script Collision a collision message hands on.
#include "Runtime/Scripting/ScriptingTypes.h"

struct ContactRecord;

void RegisterPhysicsBindings();
// Joins the natives and their self-test to the internal-call registration
// and installs the collision conversion.
void InstallPhysicsBindings();
// The record as its current receiver side sees it.
ScriptingObjectRef ConvertContactToScriptCollision(const ContactRecord& record);
