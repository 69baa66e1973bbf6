#pragma once
// The one seam between the engine and the installed 2D library (2.4.1).
// That build compiles its solver tolerances in; the settings still ask for
// all thirteen, and the adapter records what was asked next to what is in
// force. Two of them reach the library per object: the velocity threshold
// through each fixture and the skin radius (2 x slop) through each shape.
//
// The library resets a body's mass from its fixtures on CreateFixture,
// DestroyFixture, SetType and SetFixedRotation; the engine's mass rule is
// re-applied after each (colliders once after a batch of fixtures).
#include <box2d/box2d.h>

#include "Runtime/Physics2D/SolverTunables.h"

// The request is kept by the 2D manager; without one it is not kept and
// the initial values are answered.
void SetRequestedSolverTunables(const SolverTunables& tunables);
const SolverTunables& GetRequestedSolverTunables();
// What the library actually uses: its compiled constants, except the two
// per-object values, which follow the request.
SolverTunables GetSolverTunablesInForce();

// Per-object values taken from the request.
float GetFixtureVelocityThreshold();
float GetShapeSkinRadius();

// Mass-keeping wrappers of the two body calls that reset mass.
void SetBodyTypeKeepingMass(b2Body* body, b2BodyType type);
void SetFixedRotationKeepingMass(b2Body* body, bool fixed);

// The engine's mass rule (Rigidbody2D.cpp): mass m_Mass; shapes weigh in at
// density 1 (fixtures hold density 0 in the library), triggers and edges
// contribute nothing; inertia 1 when nothing contributes, 0 with a fixed
// angle. Bodies without owner (the ground)
// and non-dynamic bodies keep the library's mass.
void ApplyMassRule(b2Body* body);
