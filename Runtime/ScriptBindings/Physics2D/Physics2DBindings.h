#pragma once
// The natives of the 2D physics script classes, and the script object a
// 2D collision message hands its receiver.
#include "Runtime/Scripting/ScriptingTypes.h"

struct ContactPair2D;

void RegisterPhysics2DBindings();
// Joins the natives and their self-test to the internal-call registration
// and installs the 2D collision conversion of message arguments.
void InstallPhysics2DBindings();

// A new DivivUvozev.Collision2D of the record as its current receiver sees it:
// the other party's rigidbody and collider, contacts at the record's points
// with the normal towards the receiver, and the receiver's velocity minus the other's.
ScriptingObjectRef Collision2DToScripting(const ContactPair2D& record);
