#pragma once
// The kit's own wheel: before each step every wheel shape of a moving actor
// casts a ray down its suspension (shape -y) over travel plus radius. On a
// hit the spring pushes the actor up along the suspension with
// spring x (compression - target x travel) + damper x compression speed, never
// pulling; the tire curves give the force along the rolling direction (from
// the slip of the wheel's spin against the ground) and across it (from the
// sideways speed against the rolling speed). Friction never reverses the
// contact's speed within one step. The wheel's spin follows from the
// rolling force and the wheel's mass.
namespace PhysicsKit
{
class Scene;

void ApplyWheelForces(Scene& scene, float elapsedTime);
} // namespace PhysicsKit
